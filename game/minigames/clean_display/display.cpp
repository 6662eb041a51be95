/*
 * Hands the pointer's screen position from each drag event to CreateCircle, which converts it to
 * canvas units; without a minigame set, the events are dropped.
 */
#include "game/minigames/clean_display/display.h"

#include "game/minigames/clean_display/minigame_clean_display.h"

namespace game::minigames {

void Display::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  if (minigame_CleanDisplay) minigame_CleanDisplay->CreateCircle(eventData.position);
}

void Display::OnDrag(engine::ui::PointerEventData& eventData) {
  if (minigame_CleanDisplay) minigame_CleanDisplay->CreateCircle(eventData.position);
}

void Display::OnEndDrag(engine::ui::PointerEventData& eventData) {
  if (minigame_CleanDisplay) minigame_CleanDisplay->CreateCircle(eventData.position);
}

}  // namespace game::minigames
