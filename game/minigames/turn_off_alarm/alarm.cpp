/*
 * Turns each press on the clock into one NextPlay call, if the minigame instance exists.
 */
#include "game/minigames/turn_off_alarm/alarm.h"

#include "game/minigames/turn_off_alarm/minigame_turnoffalarm.h"

namespace game::minigames {

void Alarm::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  if (auto* minigame = Minigame_Turnoffalarm::instance.Get()) minigame->NextPlay();
}

}  // namespace game::minigames
