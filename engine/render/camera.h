#pragma once
// Camera: looks at the world (y up, scene units) along its transform's +Z, orthographically (the
// 2D minigames) or in perspective (the 3D ones), and converts between the world and the screen.
// Orthographic: the visible rectangle is centred on the camera's position, 2 × orthographicSize
// high and Aspect() times that wide. Perspective: fieldOfView degrees from the bottom of the
// screen to its top, the camera's position the eye; the screen's centre lies on its +Z axis.
//
//   screen → world   ScreenToWorldPoint({x, y, z}): x, y in screen px (origin bottom-left, y up),
//                    z the distance in front of the camera along its view axis
//   world → screen   WorldToScreenPoint(p): screen px, and z the distance in front of the camera
//   picking          ScreenPointToRay / ViewportPointToRay: the ray from the near plane through a
//                    screen point (viewport: 0..1 across the screen, origin bottom-left)
//
// The main camera is the active, enabled camera of the highest depth whose object is tagged
// "MainCamera" (of any active camera if none is), the first loaded among equals; Camera::Main
// finds it among the cameras that have loaded.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class Scene;
}

namespace engine::render {

/// A half line: the points origin + direction × t for t ≥ 0; direction has unit length.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  [[nodiscard]] Vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  /// Half the visible height, in scene units.
  float orthographicSize = 5.0f;
  /// false: perspective, through fieldOfView.
  bool orthographic = true;
  /// The vertical angle of view in degrees, for perspective (kept within 1..179).
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Where the world is drawn among the canvases: after every canvas whose sortingOrder is at or
  /// below this, before those above it. With the main canvas at 0, world objects draw over it.
  int sortingOrder = 0;
  /// Of the cameras that could be main, the one of the highest depth is (the first loaded among
  /// equals): a minigame's own camera takes over the screen while its object is active.
  int depth = 0;
  /// What the main camera clears the screen to before anything is drawn; none: the runtime's own
  /// clear colour. A plain far wall costs nothing drawn this way.
  std::optional<Color> backgroundColor;

  /// The main camera of `scene`, or nullptr when it has none.
  [[nodiscard]] static Camera* Main(const Scene& scene);

  /// Screen width over height, from the render target's size.
  [[nodiscard]] float Aspect() const;
  /// The screen size in pixels this camera maps to (the render target's).
  [[nodiscard]] Vec2 ScreenSize() const;
  [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// World to the pixels of a `screen`-sized target, as one matrix; the visible rectangle keeps
  /// the camera's aspect. The result is homogeneous: pixels are x / w and y / w, z is the
  /// distance in front of the camera, w is 1 (orthographic) or that distance (perspective).
  [[nodiscard]] Mat4 WorldToScreenMatrix(Vec2 screen) const;
  [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;
  [[nodiscard]] Ray ViewportPointToRay(Vec2 viewport) const;

 protected:
  void OnLoad() override;
  void OnDestroy() override;

 private:
  /// The camera's frame in the world: position and rotation, without scale.
  [[nodiscard]] Mat4 CameraToWorld() const;
};

/// The scene's loaded cameras (a scene service the first camera adds).
class CameraRegistry {
 public:
  [[nodiscard]] const std::vector<Ref<Camera>>& Cameras() const noexcept { return cameras_; }

 private:
  friend class Camera;
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace engine::render
