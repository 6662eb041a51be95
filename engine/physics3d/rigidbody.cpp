/*
 * Passes a component's settings and calls on to the scene's physics world, knowing its body only
 * by id. Enabling merely queues the component; the world's Flush later calls Materialize, which
 * makes the body and attaches the object's colliders. Setters and readers go through Ready, which
 * flushes first, so a call made right after enabling already finds its body.
 */
#include "engine/physics3d/rigidbody.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/world.h"

namespace engine::physics3d {

// Looks the world up without creating one. Null means the scene has none, and callers then do
// nothing or return a neutral value.
World* Rigidbody::Ready() const {
  World* world = GetScene().FindService<World>();
  if (world != nullptr) world->Flush();
  return world;
}

// Can be called repeatedly: a live id is returned as it is, and only an empty or dead one leads to
// a new body, at the object's present pose and at rest.
BodyId Rigidbody::EnsureBody() {
  World& world = World::Of(GetScene());
  if (world.Exists(body_.id)) return body_.id;
  const Transform& t = GetTransform();
  body_.id = world.CreateBody({.type = bodyType,
                               .position = t.Position(),
                               .rotation = t.Rotation(),
                               .velocity = {0, 0, 0},
                               .mass = mass,
                               .drag = drag,
                               .useGravity = useGravity},
                              &Owner());
  return body_.id;
}

void Rigidbody::OnEnable() { World::Of(GetScene()).Enabled(*this); }

void Rigidbody::Materialize() {
  World& world = World::Of(GetScene());
  EnsureBody();
  // Needed when the component is enabled again: EnsureBody then returns the old body, which
  // OnDisable switched off.
  world.SetEnabled(body_.id, true);
  // Colliders enabled before this (given a static body of their own before this component was
  // added) join the body now.
  for (Collider* collider : Owner().GetComponents<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    if (collider->attached_.ownBody.Valid()) collider->Detach();
    // A collider that is also in the world's queue gets a second Attach from Flush after this one.
    collider->Attach();
  }
}

void Rigidbody::OnDisable() {
  if (World* world = GetScene().FindService<World>()) world->SetEnabled(body_.id, false);
}

void Rigidbody::OnDestroy() {
  // FindService, not World::Of, so that tearing down never adds a world to the scene.
  if (World* world = GetScene().FindService<World>()) world->DestroyBody(body_.id);
  body_.id = {};
}

void Rigidbody::SetUseGravity(bool on) {
  // The field is written before Ready, whose flush may make the body from it. It also keeps the
  // value when there is no world yet.
  useGravity = on;
  if (World* world = Ready()) world->SetUseGravity(body_.id, on);
}
void Rigidbody::SetMass(float kilograms) {
  mass = kilograms;
  if (World* world = Ready()) world->SetMass(body_.id, kilograms);
}
void Rigidbody::SetDrag(float damping) {
  drag = damping;
  if (World* world = Ready()) world->SetDrag(body_.id, damping);
}

Vec3 Rigidbody::Position() const {
  const World* world = Ready();
  return world != nullptr ? world->Position(body_.id) : Vec3{0, 0, 0};
}
Quat Rigidbody::Rotation() const {
  const World* world = Ready();
  return world != nullptr ? world->Rotation(body_.id) : Quat{1, 0, 0, 0};
}
Vec3 Rigidbody::Velocity() const {
  const World* world = Ready();
  return world != nullptr ? world->Velocity(body_.id) : Vec3{0, 0, 0};
}
void Rigidbody::SetVelocity(Vec3 velocity) {
  if (World* world = Ready()) world->SetVelocity(body_.id, velocity);
}
void Rigidbody::AddForce(Vec3 force) {
  if (World* world = Ready()) world->AddForce(body_.id, force);
}
void Rigidbody::AddImpulse(Vec3 impulse) {
  if (World* world = Ready()) world->AddImpulse(body_.id, impulse);
}

}  // namespace engine::physics3d
