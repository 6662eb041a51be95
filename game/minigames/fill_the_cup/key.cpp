/*
 * Turns a held press into movement along one axis, then hands the pin to a tween once it passes
 * its threshold. A press stores the pointer, each held event converts the old and new pointer to
 * world points and passes the difference to Slide, and Slide calls FlyOff when the limit is
 * crossed. From then on the released flag blocks further sliding until the next enable.
 */
#include "game/minigames/fill_the_cup/key.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweening.h"
#include "game/flow/common_extension.h"

namespace game::minigames {
namespace {

engine::Vec2 WorldPoint(const engine::Scene& scene, engine::Vec2 screen) {
  const engine::render::Camera* camera = engine::render::Camera::Main(scene);
  // Without a main camera both ends of a drag step map to the same point, so the pin stays put.
  if (camera == nullptr) return {0, 0};
  const engine::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

}  // namespace

void Key::OnLoad() { originPos = GetTransform().LocalPosition(); }

void Key::OnEnable() {
  // A fly-off still running from an earlier run would carry the pin away again.
  flyOff_.Kill();
  GetTransform().SetLocalPosition(originPos);
  isDrag = false;
  released_ = false;
  SetCollidersEnabled(true);
}

void Key::SetCollidersEnabled(bool enabled) {
  for (auto* collider : Owner().GetComponents<engine::physics2d::Collider2D>()) collider->SetEnabled(enabled);
}

void Key::OnColliderPointerDown(const engine::physics2d::ColliderPointerEvent& event) {
  isDrag = true;
  previous = event.screenPosition;
}

void Key::OnColliderPointerHeld(const engine::physics2d::ColliderPointerEvent& event) {
  if (!isDrag) return;
  const engine::Vec2 a = WorldPoint(GetScene(), previous);
  const engine::Vec2 b = WorldPoint(GetScene(), event.screenPosition);
  Slide(b - a);
  previous = event.screenPosition;
}

void Key::OnColliderPointerUp(const engine::physics2d::ColliderPointerEvent& /*event*/) { isDrag = false; }

// The limit is applied before the threshold test, and the fly-off target counts from the new
// coordinate. With type 2, min 0 and max 1, a pin at 0.8 dragged by 0.5 lands on 1.3, passes 1 and
// flies to 16.3; dragged by -2 it stops at 0.
void Key::Slide(engine::Vec2 delta) {
  if (released_) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 local = t.LocalPosition();
  switch (type) {
    case kAlongX: {
      const float x = std::max(local.x + delta.x, min);
      flow::CommonExtension::SetLocalPositionX(t, x);
      if (x > max) FlyOff(true, x + kFlyDistance);
      break;
    }
    case kUp: {
      const float y = std::max(local.y + delta.y, min);
      flow::CommonExtension::SetLocalPositionY(t, y);
      if (y > max) FlyOff(false, y + kFlyDistance);
      break;
    }
    case kDown: {
      // Signs are mirrored for the downward kind: min is the upper bound here, and max lies below
      // it.
      const float y = std::min(local.y + delta.y, min);
      flow::CommonExtension::SetLocalPositionY(t, y);
      if (y < max) FlyOff(false, y - kFlyDistance);
      break;
    }
    default:
      break;
  }
}

void Key::FlyOff(bool alongX, float to) {
  released_ = true;
  isDrag = false;
  SetCollidersEnabled(false);
  engine::Transform& t = GetTransform();
  flyOff_ = alongX ? engine::tween::LocalMoveX(t, to, kFlyDuration) : engine::tween::LocalMoveY(t, to, kFlyDuration);
  flyOff_.SetEase(engine::tween::Ease::Linear);
}

}  // namespace game::minigames
