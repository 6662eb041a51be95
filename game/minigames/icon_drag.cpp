/*
 * Lets a floating image stand in for a slot's icon during a drag, and exchanges pictures between
 * slots on a drop. Begin fills in the offset that the caller passes back to Move, and End undoes
 * what Begin changed. End should come before Swap: a swap with an empty slot deactivates the
 * released icon, after which End would see an empty slot and return without hiding the floating
 * image.
 */
#include "game/minigames/icon_drag.h"

#include <cmath>
#include <string>

#include "engine/device/log.h"
#include "game/flow/common_extension.h"
#include "game/flow/game_manager.h"

namespace game::minigames::icon_drag {
namespace {

flow::GameManager& Manager() {
  flow::GameManager* manager = flow::GameManager::instance.Get();
  assert(manager != nullptr && "icon dragging before the game manager loaded: build the whole game scene");
  return *manager;
}

// A slot whose icon is inactive counts as empty, even though the icon object is still there.
[[nodiscard]] bool Occupied(const engine::SceneObject& slot) {
  const engine::ui::Image* icon = IconOf(slot);
  return icon != nullptr && icon->Owner().ActiveInHierarchy();
}

}  // namespace

// Only the first child is looked at, so the icon must stay at index 0 of its slot.
engine::ui::Image* IconOf(const engine::SceneObject& slot) {
  return slot.ChildCount() > 0 ? slot.Child(0).GetComponent<engine::ui::Image>() : nullptr;
}

void MoveIcon(engine::ui::Image& movingIcon, engine::Vec2 pos, engine::Vec2 offset) {
  const engine::Vec3 p = Manager().ScreenPointToRectransform(pos);
  movingIcon.GetTransform().SetLocalPosition({p.x + offset.x, p.y + offset.y, 0.0f});
}

bool Begin(engine::SceneObject& slot, engine::ui::Image& movingIcon, engine::Vec2& offset, engine::Vec2 pointer) {
  if (!Occupied(slot)) return false;
  engine::ui::Image& icon = *IconOf(slot);
  // Hidden by alpha and not by deactivation: the icon has to stay active for Occupied to hold in
  // Move and End.
  flow::CommonExtension::SetAlpha(icon, 0);
  movingIcon.sprite = icon.sprite;
  movingIcon.Owner().SetActive(true);
  auto& rect = static_cast<engine::ui::RectTransform&>(icon.GetTransform());
  const engine::Vec3 centre = Manager().GetAnchoredPositionInMainCanvas(rect);
  const engine::Vec3 at = Manager().ScreenPointToRectransform(pointer);
  // Keeps the icon from jumping under the finger. With the centre at (100, 50) and the pointer at
  // (110, 45) the offset is (-10, 5), and adding it to the pointer gives (100, 50) again.
  offset = {centre.x - at.x, centre.y - at.y};
  MoveIcon(movingIcon, pointer, offset);
  engine::device::LogDebug("Begin");
  return true;
}

void Move(const engine::SceneObject& slot, engine::ui::Image& movingIcon, engine::Vec2 offset, engine::Vec2 pointer) {
  if (!Occupied(slot)) return;
  MoveIcon(movingIcon, pointer, offset);
  engine::device::LogDebug("Drag");
}

bool End(engine::SceneObject& slot, engine::ui::Image& movingIcon) {
  if (!Occupied(slot)) return false;
  flow::CommonExtension::SetAlpha(*IconOf(slot), 1);
  movingIcon.Owner().SetActive(false);
  engine::device::LogDebug("End");
  return true;
}

void Swap(std::initializer_list<const engine::Transform*> containers, engine::SceneObject& released, engine::Vec2 pos) {
  flow::GameManager& manager = Manager();
  const engine::Vec3 p = manager.ScreenPointToRectransform(pos);
  engine::ui::Image* dropped = IconOf(released);
  if (dropped == nullptr) return;
  for (const engine::Transform* container : containers) {
    if (container == nullptr) continue;
    const engine::SceneObject& row = container->Owner();
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
      engine::SceneObject& slot = row.Child(i);
      // The released slot is skipped, since its own icon could lie within reach of the drop point.
      if (!slot.ActiveInHierarchy() || &slot == &released) continue;
      engine::ui::Image* icon = IconOf(slot);
      if (icon == nullptr) continue;
      const engine::Vec3 c =
          manager.GetAnchoredPositionInMainCanvas(static_cast<engine::ui::RectTransform&>(icon->GetTransform()));
      const float reach = kSwapReach + kSwapEpsilon;
      // The reach is tested per axis, so the target area is a square around the icon's centre.
      if (std::fabs(c.x - p.x) > reach || std::fabs(c.y - p.y) > reach) continue;
      const std::string picture = icon->sprite;
      // Reads the target's active state before the next line forces it on. That way a drop on an
      // empty slot moves the picture there and leaves the released slot empty, while a drop on a
      // filled one exchanges the two.
      dropped->Owner().SetActive(icon->Owner().ActiveSelf());
      icon->Owner().SetActive(true);
      icon->sprite = dropped->sprite;
      dropped->sprite = picture;
    }
  }
}

}  // namespace game::minigames::icon_drag
