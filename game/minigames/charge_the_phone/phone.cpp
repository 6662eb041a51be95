/*
 * Turns pointer events on a piece's collider into a cable start, a win or a loss, chosen by
 * `type`, and ignores them while no controller is registered.
 */
#include "game/minigames/charge_the_phone/phone.h"

#include "game/minigames/charge_the_phone/minigame_charge_the_phone.h"

namespace game::minigames {

void Phone::OnColliderPointerDown(const engine::physics2d::ColliderPointerEvent& /*event*/) {
  if (type != kPlug) return;
  if (auto* minigame = Minigame_ChargeThePhone::instance.Get()) minigame->StartCable();
}

void Phone::OnColliderPointerEnter(const engine::physics2d::ColliderPointerEvent& /*event*/) {
  auto* minigame = Minigame_ChargeThePhone::instance.Get();
  if (minigame == nullptr || !minigame->isPlaying) return;
  if (type == kPhone) {
    // Win ignores the call once the run has an outcome, so entering again is harmless.
    minigame->Win();
  } else if (type == kObstacle) {
    minigame->Lose();
  }
}

}  // namespace game::minigames
