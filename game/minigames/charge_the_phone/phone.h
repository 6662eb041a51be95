#pragma once
// Phone: a piece of Charge the phone that hears the pointer through its collider(s): the plug,
// the phone to charge, or an obstacle on the way. It reaches the controller through
// Minigame_ChargeThePhone::instance.
//
//   event on its collider          type 1 (plug)              type 2 (phone)    type 0 (obstacle)
//   press lands on it              StartCable                 nothing           nothing
//   a pressed pointer comes over   nothing                    Win, if drawing   Lose, if drawing
//
// "Drawing" is the controller's isPlaying; before the plug is pressed, passing over a piece does
// nothing at all.
#include "engine/core/component.h"
#include "engine/physics2d/handlers.h"

namespace game::minigames {

class Phone : public engine::Component, public engine::physics2d::ColliderPointerHandler {
 public:
  static constexpr int kObstacle = 0;
  static constexpr int kPlug = 1;
  static constexpr int kPhone = 2;

  /// Which piece this is: kObstacle, kPlug or kPhone.
  int type = kObstacle;

  void OnColliderPointerDown(const engine::physics2d::ColliderPointerEvent& event) override;
  void OnColliderPointerEnter(const engine::physics2d::ColliderPointerEvent& event) override;
};

}  // namespace game::minigames
