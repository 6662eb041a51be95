#pragma once
// Canvas: the root of a UI tree. The main canvas is 1080 × 1920 canvas units with its origin at
// the centre, y up; its RectTransform holds that size, and the renderer scales it to the screen.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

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
  [[nodiscard]] const std::vector<Ref<Canvas>>& Canvases() const noexcept { return canvases_; }

 private:
  friend class Canvas;
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine::ui
