#pragma once
// WorldDrawable: what the main camera draws in the world (sprites, bursts, later lines). Each
// registers itself with the scene's WorldRegistry when it loads and leaves it when destroyed;
// the world renderer draws the active, enabled ones in ascending sortingOrder, registration
// order among equals, later ones over earlier ones.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/renderer.h"

namespace engine::render {

class Sprite;
class SpriteRegistry;

/// What a drawable is given to draw with.
struct WorldDrawContext {
  Renderer& renderer;
  const SpriteRegistry& sprites;
  /// World (scene units) to screen pixels, through the main camera: homogeneous, pixels are x / w
  /// and y / w, z the distance in front of the camera (Camera::WorldToScreenMatrix).
  Mat4 worldToScreen;

  /// Draws `sprite` as a `size` rectangle centred on the origin of `localToWorld`, tinted.
  void DrawSprite(const Sprite& sprite, const Mat4& localToWorld, Vec2 size, Color tint, bool flipX = false,
                  bool flipY = false) const;
};

class WorldDrawable : public Component {
 public:
  WorldDrawable() = default;
  WorldDrawable(const WorldDrawable&) = default;
  ~WorldDrawable() override = default;

  /// Draw order among world drawables: higher draws later, over lower.
  int sortingOrder = 0;

  virtual void DrawWorld(const WorldDrawContext& context) const = 0;

 protected:
  void OnLoad() final;
  void OnDestroy() final;
};

/// The scene's loaded world drawables (a scene service the first one adds).
class WorldRegistry {
 public:
  [[nodiscard]] const std::vector<Ref<WorldDrawable>>& Drawables() const noexcept { return drawables_; }

 private:
  friend class WorldDrawable;
  std::vector<Ref<WorldDrawable>> drawables_;
};

/// Draws every active world drawable of `scene` through `worldToScreen`.
void DrawWorld(const Scene& scene, Renderer& renderer, const SpriteRegistry& sprites, const Mat4& worldToScreen);

}  // namespace engine::render
