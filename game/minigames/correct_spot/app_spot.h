#pragma once
// AppSpot: one slot of Memorise and place icons, in either row. Its first child is its icon; a
// top slot's second child is its arrow. Dragging follows the icon-dragging machinery
// (../icon_drag.h) with two additions:
//
//   event   placing phase                                   memorising or flight
//   begin   the minigame hides every arrow (even for an     ignored, and so is the rest of
//           empty slot), then the usual begin               this drag
//   move    the usual move, if the begin took the icon      nothing
//   end     the usual end; CheckSwap if the begin took the  nothing
//           icon and the run is still placing (a restart
//           while it was held starts memorising again)
//
// Drags wait for the reveal: a drop made while the icons are still being memorised, or while
// they fly down, would otherwise be tested against a top row that still holds its pictures (and
// win at once), or be overwritten by the flight.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/event_system.h"

namespace game::minigames {

class AppSpot : public engine::Component,
                public engine::ui::BeginDragHandler,
                public engine::ui::DragHandler,
                public engine::ui::EndDragHandler {
 public:
  /// The icon's centre minus the pointer when the drag began, main-canvas units.
  engine::Vec2 offset{0, 0};

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

 private:
  bool dragging_ = false;      // this drag lifted the slot's icon
  std::uint64_t dragRun_ = 0;  // the minigame's run it was lifted in
};

}  // namespace game::minigames
