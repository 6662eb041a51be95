#pragma once
// Display: the phone's display widget in Clean the display. Each drag event on it (begin, every
// movement, end) stamps a circle under the pointer; a press without a drag stamps nothing.
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

namespace game::minigames {

class Minigame_CleanDisplay;

class Display : public engine::Component,
                public engine::ui::BeginDragHandler,
                public engine::ui::DragHandler,
                public engine::ui::EndDragHandler {
 public:
  /// The minigame the drags go to.
  engine::Ref<Minigame_CleanDisplay> minigame_CleanDisplay;

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
};

}  // namespace game::minigames
