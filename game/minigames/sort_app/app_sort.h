#pragma once
// AppSort: one slot of Sort the apps. Its first child is its icon; dragging it follows the
// icon-dragging machinery (../icon_drag.h) and its release asks the minigame to swap.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/event_system.h"

namespace game::minigames {

class AppSort : public engine::Component,
                public engine::ui::BeginDragHandler,
                public engine::ui::DragHandler,
                public engine::ui::EndDragHandler {
 public:
  /// The icon's centre minus the pointer when the drag began, main-canvas units.
  engine::Vec2 offset{0, 0};

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
};

}  // namespace game::minigames
