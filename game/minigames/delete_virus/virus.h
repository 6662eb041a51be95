#pragma once
// Virus: one virus piece of Delete the virus, a dynamic body with a collider the player presses.
// It is a slingshot: the player presses it, pulls the finger away and lets go; the virus flies
// the opposite way. It reaches its controller through Minigame_Deletevirus::instance.
//
//   event (of a press that began on it)  what it does
//   each frame while held (moved or not) shows the arrow at the virus; direction := virus −
//                                        pointer (world units, through the main camera); the
//                                        arrow turns to direction's angle from +X and grows
//                                        with the pull up to a pull of 1 unit
//   release                              hides the arrow; one force for one fixed step (not an
//                                        impulse): direction × 500, or its unit vector × 500
//                                        once it is 1 unit long or more. A release in the
//                                        frame the press began uses the last direction
//   entering a trigger tagged "Finish"   deactivates itself, then the controller counts it,
//                                        restarts the effect and tests for the win; any other
//                                        trigger is ignored
//
// The start pose is taken when the virus loads; ResetToStart (each Play) brings it back.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics2d/handlers.h"
#include "engine/physics2d/rigidbody2d.h"

namespace game::minigames {

class Virus : public engine::Component,
              public engine::physics2d::ColliderPointerHandler,
              public engine::physics2d::TriggerHandler2D {
 public:
  /// The tag of the target zone's object.
  static constexpr const char* kFinishTag = "Finish";
  /// The force of a full shot, newtons; a shorter pull scales it down.
  static constexpr float kForce = 500;
  /// The pull (world units) from which a shot has its full force.
  static constexpr float kFullPull = 1;

  void OnColliderPointerHeld(const engine::physics2d::ColliderPointerEvent& event) override;
  void OnColliderPointerUp(const engine::physics2d::ColliderPointerEvent& event) override;
  void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

  /// Active again at its start position and rotation, still, and with no aim.
  void ResetToStart();

  [[nodiscard]] engine::Vec2 Direction() const noexcept { return direction; }
  [[nodiscard]] engine::physics2d::Rigidbody2D* Body() const { return body_.Get(); }

 protected:
  void OnLoad() override;

 private:
  engine::Vec2 direction{0, 0};
  engine::Ref<engine::physics2d::Rigidbody2D> body_;
  engine::Vec3 startPosition_{0, 0, 0};
  engine::Quat startRotation_{1, 0, 0, 0};
};

}  // namespace game::minigames
