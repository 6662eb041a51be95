/*
 * Passes the drag events of one slot to the shared icon dragging, together with the minigame's
 * floating icon, and hands the release to the minigame. The minigame is looked up again for each
 * event; without it or its floating icon the event is ignored.
 */
#include "game/minigames/sort_app/app_sort.h"

#include "game/flow/game_manager.h"
#include "game/minigames/icon_drag.h"
#include "game/minigames/sort_app/minigame_sort_app.h"

namespace game::minigames {
namespace {

Minigame_SortApp* Minigame() {
  auto* manager = flow::GameManager::instance.Get();
  // The cast yields null when the slot holds a minigame of another type.
  return manager != nullptr ? dynamic_cast<Minigame_SortApp*>(manager->minigame_SortApp.minigame.Get()) : nullptr;
}

}  // namespace

void AppSort::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  Minigame_SortApp* minigame = Minigame();
  if (minigame == nullptr || !minigame->movingIcon) return;
  icon_drag::Begin(Owner(), *minigame->movingIcon, offset, eventData.position);
}

void AppSort::OnDrag(engine::ui::PointerEventData& eventData) {
  Minigame_SortApp* minigame = Minigame();
  if (minigame == nullptr || !minigame->movingIcon) return;
  icon_drag::Move(Owner(), *minigame->movingIcon, offset, eventData.position);
}

void AppSort::OnEndDrag(engine::ui::PointerEventData& eventData) {
  Minigame_SortApp* minigame = Minigame();
  if (minigame == nullptr || !minigame->movingIcon) return;
  // The swap is tried only if End returns true.
  if (icon_drag::End(Owner(), *minigame->movingIcon)) minigame->CheckSwap(*this, eventData.position);
}

}  // namespace game::minigames
