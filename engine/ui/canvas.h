#pragma once
// Canvas: the root of a UI tree. The main canvas is 1080 × 1920 canvas units with its origin at
// the centre, y up; its RectTransform holds that size, and the renderer scales it to the screen.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};
  /// Canvases draw in ascending order; pointer events try the highest first.
  int sortingOrder = 0;

 protected:
  void OnLoad() override;
  void OnDestroy() override;
};

/// Every canvas of a scene that has been loaded and not destroyed, in the order they loaded (a
/// scene service the first canvas adds), so that per-frame passes find the UI without looking
/// at every object of the scene.
class CanvasRegistry {
 public:
  /// The scene's registry, added if it has none yet.
  [[nodiscard]] static CanvasRegistry& Of(Scene& scene);

  [[nodiscard]] const std::vector<Ref<Canvas>>& Canvases() const noexcept { return canvases_; }

  /// Engine-internal, for the layout pass: the layout version (Scene::LayoutVersion) and the
  /// labels' revision (LabelText::Revision) that the last pass which changed nothing saw.
  mutable std::uint64_t settledLayout = 0;
  mutable std::uint64_t settledTexts = 0;

 private:
  friend class Canvas;
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine::ui
