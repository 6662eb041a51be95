/*
 * Turns a held press into an aim and its release into a force on the body. `direction` carries the
 * aim from the held event to the release, and is also what the controller's dump reads. The arrow
 * belongs to the controller and is shared by all viruses, so it is reached through the
 * controller's instance and tested before use.
 */
#include "game/minigames/delete_virus/virus.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/world.h"
#include "game/flow/common_extension.h"
#include "game/minigames/delete_virus/minigame_deletevirus.h"

namespace game::minigames {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

}  // namespace

void Virus::OnLoad() {
  body_ = Owner().GetComponent<engine::physics2d::Rigidbody2D>();
  startPosition_ = GetTransform().LocalPosition();
  startRotation_ = GetTransform().LocalRotation();
}

void Virus::OnColliderPointerHeld(const engine::physics2d::ColliderPointerEvent& event) {
  Minigame_Deletevirus* minigame = Minigame_Deletevirus::instance.Get();
  if (minigame == nullptr || !minigame->arrow) return;
  engine::SceneObject& arrow = *minigame->arrow;
  arrow.SetActive(true);
  const engine::Vec2 pointer = event.worldPosition;  // through the main camera
  const engine::Vec3 at = GetTransform().Position();
  arrow.GetTransform().SetLocalPosition(at);
  // Points from the pointer to the virus, so the shot goes against the pull. A virus at (0, 0)
  // with the pointer at (-0.3, -0.4) gives (0.3, 0.4): a pull of 0.5 and a force of (150, 200).
  direction = {at.x - pointer.x, at.y - pointer.y};
  flow::CommonExtension::SetLocalRotationZ(arrow.GetTransform(),
                                           std::atan2(direction.y, direction.x) * kDegreesPerRadian);
  minigame->ShowPull(glm::length(direction));
}

void Virus::OnColliderPointerUp(const engine::physics2d::ColliderPointerEvent& /*event*/) {
  if (Minigame_Deletevirus* minigame = Minigame_Deletevirus::instance.Get(); minigame != nullptr && minigame->arrow) {
    minigame->arrow->SetActive(false);
  }
  const float pull = glm::length(direction);
  // Dividing only from a full pull upwards also keeps a zero aim away from a division by zero.
  const engine::Vec2 aim = pull < kFullPull ? direction : direction / pull;
  if (body_) body_->AddForce(aim * kForce, engine::physics2d::ForceMode::Force);
}

void Virus::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
  if (other.Owner().tag != kFinishTag) return;
  Owner().SetActive(false);
  if (Minigame_Deletevirus* minigame = Minigame_Deletevirus::instance.Get()) minigame->Disposed();
}

void Virus::ResetToStart() {
  Owner().SetActive(true);
  engine::Transform& t = GetTransform();
  t.SetLocalPosition(startPosition_);
  t.SetLocalRotation(startRotation_);
  // Without this, a release before the next held event would fire with the aim of the previous
  // run.
  direction = {0, 0};
  if (!body_) return;
  body_->SetVelocity({0, 0});
  body_->SetAngularVelocity(0);
  // The body goes at once, not at the next step: a press in the meantime finds it here.
  const engine::Vec3 p = t.Position();
  // The start pose is stored in local space, but the physics world takes a world pose, so it is
  // read back from the transform after the restore.
  engine::physics2d::World::Of(GetScene()).SetPose(body_->Id(), {p.x, p.y}, t.EulerAngles().z);
}

}  // namespace game::minigames
