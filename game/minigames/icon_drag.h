#pragma once
// Icon dragging, shared by Sort the apps (AppSort slots) and Memorise and place icons (AppSpot
// slots). A slot is a UI object whose first child is its icon image: the icon's active state is
// whether the slot is occupied, its sprite the app shown, and its alpha 0 only while it is being
// dragged. The minigame's `movingIcon`, a direct child of the main canvas anchored at its
// centre, is the floating copy that follows the pointer.
//
// One drag on a slot, event by event (positions in screen pixels):
//
//   event   occupied slot                                         empty slot
//   begin   icon alpha 0; movingIcon takes its sprite and shows;  nothing (the whole drag is
//           offset = icon centre − pointer (main-canvas units);   ignored: its moves and its
//           movingIcon placed; log "Begin"                        end do nothing either)
//   move    movingIcon follows the pointer + offset; log "Drag"   nothing
//   end     icon alpha 1; movingIcon hidden; log "End"; the       nothing
//           minigame's CheckSwap at the release point
//
// The swap rule (CheckSwap): with P the release point and D the released slot, every other
// active slot S of the minigame's containers, in container and sibling order, whose icon centre
// lies within 75 units of P on both axes (bounds included) swaps with D: D takes S's occupancy,
// S becomes occupied, and the two exchange sprites. A drop on an occupied slot exchanges the
// icons, a drop on an empty one moves the icon there; where two slots qualify both swap in turn,
// a rotation of three icons.
#include <initializer_list>

#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"

namespace game::minigames::icon_drag {

/// Half the side of the square around a slot's icon centre that a release must land in.
inline constexpr float kSwapReach = 75.0f;
/// How far past kSwapReach a release still counts, in main-canvas units: a point reaches the rule
/// through two screen conversions, and one meant to land exactly on the bound may come out a few
/// millionths past it. Far below anything a finger can tell apart (75.5 is out).
inline constexpr float kSwapEpsilon = 1e-3f;

/// The slot's icon: the image of its first child (nullptr for a slot without one).
[[nodiscard]] engine::ui::Image* IconOf(const engine::SceneObject& slot);

/// The begin step; false when the slot is empty and the drag is ignored.
bool Begin(engine::SceneObject& slot, engine::ui::Image& movingIcon, engine::Vec2& offset, engine::Vec2 pointer);
/// The move step.
void Move(const engine::SceneObject& slot, engine::ui::Image& movingIcon, engine::Vec2 offset, engine::Vec2 pointer);
/// The end step; true when the minigame's CheckSwap is to run.
bool End(engine::SceneObject& slot, engine::ui::Image& movingIcon);

/// Places `movingIcon` at the pointer `pos` (screen pixels) plus `offset` (main-canvas units),
/// at local depth 0.
void MoveIcon(engine::ui::Image& movingIcon, engine::Vec2 pos, engine::Vec2 offset);

/// The swap rule over the children of `containers`, in this order, for the released slot.
void Swap(std::initializer_list<const engine::Transform*> containers, engine::SceneObject& released, engine::Vec2 pos);

}  // namespace game::minigames::icon_drag
