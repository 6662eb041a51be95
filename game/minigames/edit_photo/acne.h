#pragma once
// Acne: one patch over a blemish of the photo in Edit the photo. Its image's alpha is its state:
// 0 untouched, anything else retouched. Every pointer event of a gesture that began on it (press,
// drag begin, each drag movement, drag end) makes it opaque and asks the minigame to check.
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

namespace game::minigames {

class Acne : public engine::Component,
             public engine::ui::PointerDownHandler,
             public engine::ui::BeginDragHandler,
             public engine::ui::DragHandler,
             public engine::ui::EndDragHandler {
 public:
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

 private:
  void Retouch();
};

}  // namespace game::minigames
