/*
 * Makes and steers the physics body behind a component by passing calls on to the scene's World.
 * Enabling only queues the component; World::Flush later calls Materialize, which makes or
 * re-enables the body and attaches the object's colliders. The accessors go through Ready, which
 * flushes that queue first, and they read body_.id only afterwards, since the flush may be what
 * sets it.
 */
#include "engine/physics2d/rigidbody2d.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/world.h"

namespace engine::physics2d {

World* Rigidbody2D::Ready() const {
  World* world = GetScene().FindService<World>();
  if (world != nullptr) world->Flush();
  return world;
}

BodyId Rigidbody2D::EnsureBody() {
  World& world = World::Of(GetScene());
  // An id that was never set, or whose body is gone, fails Exists, and a new body is made from the
  // present fields and pose. Its velocity starts at zero, whatever an earlier body had.
  if (world.Exists(body_.id)) return body_.id;
  const Transform& t = GetTransform();
  const Vec3 p = t.Position();
  body_.id = world.CreateBody({.type = bodyType,
                               .position = {p.x, p.y},
                               .angle = t.EulerAngles().z,
                               .velocity = {0, 0},
                               .angularVelocity = 0,
                               .gravityScale = gravityScale,
                               .linearDamping = linearDamping,
                               .angularDamping = angularDamping,
                               .fixedRotation = fixedRotation,
                               .bullet = bullet,
                               .allowSleep = true,
                               .enabled = true},
                              &Owner());
  return body_.id;
}

void Rigidbody2D::OnEnable() { World::Of(GetScene()).Enabled(*this); }

void Rigidbody2D::Materialize() {
  World& world = World::Of(GetScene());
  EnsureBody();
  // EnsureBody returns an existing body untouched, and OnDisable may have left it disabled.
  world.SetEnabled(body_.id, true);
  // Colliders enabled before this (earlier on the object, or given a static body of their own
  // before this component was added) join the body now.
  for (Collider2D* collider : Owner().GetComponents<Collider2D>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    if (collider->attached_.ownBody.Valid()) collider->Detach();
    collider->Attach();
  }
}

// Keeps the body and its id for the next enable. If the component is disabled while still queued,
// there is no body to switch off yet, and Flush passes the component over.
void Rigidbody2D::OnDisable() {
  if (World* world = GetScene().FindService<World>()) world->SetEnabled(body_.id, false);
}

// FindService rather than World::Of, so that tearing down a scene does not add a new world to it.
void Rigidbody2D::OnDestroy() {
  if (World* world = GetScene().FindService<World>()) world->DestroyBody(body_.id);
  body_.id = {};
}

// The field is set before Ready: if the body is still pending, the flush already builds it with
// the new type, and if there is no world yet the value waits for EnsureBody.
void Rigidbody2D::SetBodyType(BodyType type) {
  bodyType = type;
  if (World* world = Ready()) world->SetType(body_.id, type);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale = scale;
  if (World* world = Ready()) world->SetGravityScale(body_.id, scale);
}

Vec2 Rigidbody2D::Position() const {
  const World* world = Ready();
  return world != nullptr ? world->Position(body_.id) : Vec2{0, 0};
}
float Rigidbody2D::Rotation() const {
  const World* world = Ready();
  return world != nullptr ? world->Angle(body_.id) : 0.0f;
}
Vec2 Rigidbody2D::Velocity() const {
  const World* world = Ready();
  return world != nullptr ? world->Velocity(body_.id) : Vec2{0, 0};
}
void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (World* world = Ready()) world->SetVelocity(body_.id, velocity);
}
float Rigidbody2D::AngularVelocity() const {
  const World* world = Ready();
  return world != nullptr ? world->AngularVelocity(body_.id) : 0.0f;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (World* world = Ready()) world->SetAngularVelocity(body_.id, degreesPerSecond);
}
void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  if (World* world = Ready()) world->AddForce(body_.id, force, mode);
}
void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
  if (World* world = Ready()) world->AddTorque(body_.id, torque, mode);
}
bool Rigidbody2D::IsAwake() const {
  const World* world = Ready();
  return world != nullptr && world->Awake(body_.id);
}
// Box2D clears the velocity and forces of a body put to sleep, so a later WakeUp starts it from
// rest.
void Rigidbody2D::Sleep() {
  if (World* world = Ready()) world->SetAwake(body_.id, false);
}
void Rigidbody2D::WakeUp() {
  if (World* world = Ready()) world->SetAwake(body_.id, true);
}
float Rigidbody2D::Mass() const {
  const World* world = Ready();
  return world != nullptr ? world->Mass(body_.id) : 0.0f;
}

}  // namespace engine::physics2d
