/*
 * Feeds pointer drags on a slot to the shared floating icon of the running minigame. The minigame
 * is looked up again on each event, so a drag does nothing once another minigame, or none, is
 * current. OnBeginDrag decides whether the drag counts, and the later handlers rely on its result
 * in dragging_.
 */
#include "game/minigames/correct_spot/app_spot.h"

#include "game/flow/game_manager.h"
#include "game/minigames/correct_spot/minigame_put_correct_spot.h"
#include "game/minigames/icon_drag.h"

namespace game::minigames {
namespace {

Minigame_PutCorrectSpot* Minigame() {
  auto* manager = flow::GameManager::instance.Get();
  return manager != nullptr ? dynamic_cast<Minigame_PutCorrectSpot*>(manager->minigame_CorrectSpot.minigame.Get())
                            : nullptr;
}

}  // namespace

void AppSpot::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  // Cleared before the checks, so a refused begin cannot inherit the flag of an earlier drag.
  dragging_ = false;
  Minigame_PutCorrectSpot* minigame = Minigame();
  if (minigame == nullptr || !minigame->movingIcon || !minigame->Placing()) return;
  minigame->DisableArrow();
  dragging_ = icon_drag::Begin(Owner(), *minigame->movingIcon, offset, eventData.position);
}

void AppSpot::OnDrag(engine::ui::PointerEventData& eventData) {
  Minigame_PutCorrectSpot* minigame = Minigame();
  if (!dragging_ || minigame == nullptr || !minigame->movingIcon) return;
  icon_drag::Move(Owner(), *minigame->movingIcon, offset, eventData.position);
}

void AppSpot::OnEndDrag(engine::ui::PointerEventData& eventData) {
  Minigame_PutCorrectSpot* minigame = Minigame();
  if (!dragging_ || minigame == nullptr || !minigame->movingIcon) return;
  // Cleared before the drop is judged, so one lift gives at most one CheckSwap.
  dragging_ = false;
  const bool released = icon_drag::End(Owner(), *minigame->movingIcon);
  // A restart while the icon was held went back to memorising: the drop no longer counts.
  if (released && minigame->Placing()) minigame->CheckSwap(*this, eventData.position);
}

}  // namespace game::minigames
