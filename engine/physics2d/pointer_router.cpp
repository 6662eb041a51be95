/*
 * Turns pointer events into enter, exit, down, held and up calls on the colliders of the scene's
 * physics world. A down resets the pointer's entry in presses_, moves update which collider it is
 * over, and an up erases it. Handle does this through ColliderAt and Hover; DeliverHeld reads the
 * entries still there once the frame's events are done.
 */
#include "engine/physics2d/pointer_router.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/handlers.h"
#include "engine/physics2d/world.h"
#include "engine/render/camera.h"

namespace engine::physics2d {
namespace {

using Type = input::InputEvent::Type;

// Without a main camera this gives the origin, which is also a real place in the world, so
// ColliderAt checks for the camera itself before it picks.
Vec2 WorldPoint(const Scene& scene, Vec2 screen) {
  const render::Camera* camera = render::Camera::Main(scene);
  if (camera == nullptr) return {0, 0};
  const Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

template <class Call>
void Tell(Collider2D* collider, Call&& call) {
  if (collider == nullptr || !collider->IsActiveAndEnabled()) return;
  collider->Owner().ForEachHandler<ColliderPointerHandler>(call);
}

}  // namespace

// Keeps the lowest z so far, and an equal z replaces it. With depths 5, 2, 2 in creation order,
// the first 2 beats the 5 and the second 2 beats the first.
Collider2D* PointerRouter::ColliderAt(Vec2 screenPosition) const {
  World* world = scene_->FindService<World>();
  if (world == nullptr || render::Camera::Main(*scene_) == nullptr) return nullptr;
  Collider2D* top = nullptr;
  float topZ = 0;
  // In creation order, so a later collider at the same depth wins.
  for (Collider2D* c : world->OverlapPoint(WorldPoint(*scene_, screenPosition))) {
    const float z = c->GetTransform().Position().z;
    if (top == nullptr || z <= topZ) {
      top = c;
      topZ = z;
    }
  }
  return top;
}

bool PointerRouter::WorldPress(int pointerId) const {
  const auto it = presses_.find(pointerId);
  return it != presses_.end() && it->second.world;
}

void PointerRouter::Handle(const input::InputEvent& event, bool pressOnUi) {
  if (!event.IsPointer()) return;
  const int id = event.pointerId;
  if (event.type == Type::PointerDown) {
    Press& press = presses_[id];
    press = Press{};
    press.world = !pressOnUi;
    press.screen = event.screenPosition;
    // A press on the UI keeps its entry with world false, so its later moves and release stay
    // silent.
    if (!press.world) return;
    Collider2D* hit = ColliderAt(event.screenPosition);
    Hover(id, press, hit);
    press.pressed = hit;
    const ColliderPointerEvent data{id, event.screenPosition, WorldPoint(*scene_, event.screenPosition)};
    Tell(hit, [&](ColliderPointerHandler& h) { h.OnColliderPointerDown(data); });
    return;
  }
  const auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  press.screen = event.screenPosition;
  if (press.world) {
    const ColliderPointerEvent data{id, event.screenPosition, WorldPoint(*scene_, event.screenPosition)};
    if (event.type == Type::PointerMove) {
      Hover(id, press, ColliderAt(event.screenPosition));
      return;
    }
    // Up goes out before Exit, and perhaps to another collider: pressed on A and dragged to B, A
    // gets the Up and B the Exit.
    Tell(press.pressed.Get(), [&](ColliderPointerHandler& h) { h.OnColliderPointerUp(data); });
    Hover(id, press, nullptr);
  }
  if (event.type == Type::PointerUp) presses_.erase(it);
}

void PointerRouter::DeliverHeld() {
  for (auto& [id, press] : presses_) {
    if (!press.world) continue;
    const ColliderPointerEvent data{id, press.screen, WorldPoint(*scene_, press.screen)};
    Tell(press.pressed.Get(), [&](ColliderPointerHandler& h) { h.OnColliderPointerHeld(data); });
  }
}

// Null stands for nothing under the pointer on either side, so a first hit gives only an Enter and
// a release only an Exit.
void PointerRouter::Hover(int pointerId, Press& press, Collider2D* now) {
  Collider2D* before = press.over.Get();
  if (before == now) return;
  const ColliderPointerEvent data{pointerId, press.screen, WorldPoint(*scene_, press.screen)};
  press.over = now;
  Tell(before, [&](ColliderPointerHandler& h) { h.OnColliderPointerExit(data); });
  Tell(now, [&](ColliderPointerHandler& h) { h.OnColliderPointerEnter(data); });
}

}  // namespace engine::physics2d
