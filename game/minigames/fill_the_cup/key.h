#pragma once
// Key: a pin of a world-space puzzle, dragged along one axis of its parent's space (which must
// have unit scale and no rotation relative to the world). It cannot be pushed back past its
// start limit `min`; once it is pulled past its release threshold `max` it flies on, 15 scene
// units over 1 s (linear), out of the way. Its object needs a collider to receive the presses
// (ColliderPointerHandler); the pin reports nothing to anyone.
//
//   event / moment        what the pin does
//   loaded                originPos := local position
//   enabled               the fly-off (if any) is killed, then local position := originPos; not
//                         held; its colliders on again
//   press on it           held; previous := pointer (screen px)
//   each held frame       A, B := world points of previous and of the pointer (main camera, depth
//                         0); the pin's coordinate on its axis moves by B − A along that axis:
//                           type 2   x += B.x − A.x, then x := max(x, min); past: x > max, to x + 15
//                           type 1   y += B.y − A.y, then y := max(y, min); past: y > max, to y + 15
//                           type 0   y += B.y − A.y, then y := min(y, min); past: y < max, to y − 15
//                           other    nothing moves
//                         past the threshold the fly-off starts, the pin is out of the finger's
//                         hands and its colliders are switched off; previous := pointer
//   release               not held
//
// One fly-off per pull: the pin does not start another in later held frames, and the drag no
// longer moves it. It comes to rest 15 units beyond where it crossed its threshold, 1 s later.
// A flying pin knocks nothing: pieces falling across its way out are not swept aside.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics2d/handlers.h"
#include "engine/tween/tween.h"

namespace game::minigames {

class Key : public engine::Component, public engine::physics2d::ColliderPointerHandler {
 public:
  static constexpr int kAlongX = 2;
  static constexpr int kUp = 1;
  static constexpr int kDown = 0;
  /// How far a released pin flies on, scene units, and over how long, seconds.
  static constexpr float kFlyDistance = 15;
  static constexpr double kFlyDuration = 1;

  /// Movement kind: 2 along +X, 1 along +Y, 0 along −Y; any other value does not move.
  int type = kAlongX;
  /// Start limit on the pin's axis, local units: never below it (kinds 2, 1) or above (kind 0).
  float min = 0;
  /// Release threshold on the pin's axis, local units: past it (above for kinds 2 and 1, below
  /// for kind 0) the pin flies off.
  float max = 1;

  /// Whether a press that began on the pin is held.
  [[nodiscard]] bool Held() const noexcept { return isDrag; }
  /// Whether the pin has been pulled past its threshold since it was last enabled.
  [[nodiscard]] bool Released() const noexcept { return released_; }
  [[nodiscard]] engine::Vec3 OriginPos() const noexcept { return originPos; }

  void OnColliderPointerDown(const engine::physics2d::ColliderPointerEvent& event) override;
  void OnColliderPointerHeld(const engine::physics2d::ColliderPointerEvent& event) override;
  void OnColliderPointerUp(const engine::physics2d::ColliderPointerEvent& event) override;

 protected:
  void OnLoad() override;
  void OnEnable() override;

 private:
  /// Moves the pin's coordinate on its axis by `delta`, clamps it and tests the threshold.
  void Slide(engine::Vec2 delta);
  void FlyOff(bool alongX, float to);
  void SetCollidersEnabled(bool enabled);

  engine::Vec2 previous{0, 0};
  bool isDrag = false;
  engine::Vec3 originPos{0, 0, 0};
  bool released_ = false;
  engine::tween::Tween flyOff_;
};

}  // namespace game::minigames
