/*
 * Turns calls by id into calls on Bullet bodies, converting vectors and quaternions on the way,
 * while BulletWorld holds the bodies and shapes. For an id whose body is gone, the readers here
 * return neutral values and the velocity, force and drag calls do nothing. Enabled components wait
 * in two queues until Flush builds them. Step flushes, advances Bullet, and only then hands the
 * collected trigger records to the handlers.
 */
#include "engine/physics3d/world.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/detail/bullet_world.h"
#include "engine/physics3d/handlers.h"

namespace engine::physics3d {
namespace {

btVector3 ToBt(Vec3 v) noexcept { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) noexcept { return {v.x(), v.y(), v.z()}; }

/// Tells the handlers on `self`'s object; stops as soon as a handler has destroyed either side.
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
  if (self.Get() == nullptr || other.Get() == nullptr) return;
  self.Get()->Owner().ForEachHandler<TriggerHandler3D>([&](TriggerHandler3D& handler) {
    // Checked again for each handler, because the one before may have destroyed a collider; the
    // remaining handlers are then passed over.
    if (self.Get() == nullptr || other.Get() == nullptr) return;
    if (enter) {
      handler.OnTriggerEnter(*other.Get());
    } else {
      handler.OnTriggerExit(*other.Get());
    }
  });
}

}  // namespace

World::World() : impl_(std::make_unique<detail::BulletWorld>()) {}
// Defined here because unique_ptr needs the complete BulletWorld to delete it, and the header only
// declares that class.
World::~World() = default;

World& World::Of(Scene& scene) {
  if (World* world = scene.FindService<World>()) return *world;
  return scene.AddService(std::make_unique<World>());
}

Vec3 World::Gravity() const { return FromBt(impl_->Native().getGravity()); }
void World::SetGravity(Vec3 gravity) { impl_->Native().setGravity(ToBt(gravity)); }

BodyId World::CreateBody(const BodyDef& def, SceneObject* object) { return impl_->CreateBody(def, object); }
void World::DestroyBody(BodyId body) { impl_->DestroyBody(body); }
bool World::Exists(BodyId body) const { return impl_->Body(body) != nullptr; }
std::size_t World::BodyCount() const { return impl_->BodyCount(); }

Vec3 World::Position(BodyId body) const {
  const btRigidBody* b = impl_->Body(body);
  return b != nullptr ? FromBt(b->getWorldTransform().getOrigin()) : Vec3{0, 0, 0};
}
Quat World::Rotation(BodyId body) const {
  const btRigidBody* b = impl_->Body(body);
  if (b == nullptr) return {1, 0, 0, 0};
  const btQuaternion q = b->getWorldTransform().getRotation();
  // The engine's Quat takes w first, Bullet's constructor takes it last, so the parts are passed
  // by name and not copied in order.
  return {q.w(), q.x(), q.y(), q.z()};
}
void World::SetPose(BodyId body, Vec3 position, Quat rotation) { impl_->SetPose(body, position, rotation); }

Vec3 World::Velocity(BodyId body) const {
  const btRigidBody* b = impl_->Body(body);
  return b != nullptr ? FromBt(b->getLinearVelocity()) : Vec3{0, 0, 0};
}
void World::SetVelocity(BodyId body, Vec3 velocity) {
  if (btRigidBody* b = impl_->Body(body)) {
    b->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect until something else did.
    b->activate(true);
  }
}
Vec3 World::AngularVelocity(BodyId body) const {
  const btRigidBody* b = impl_->Body(body);
  return b != nullptr ? FromBt(b->getAngularVelocity()) : Vec3{0, 0, 0};
}

void World::AddForce(BodyId body, Vec3 force) {
  // Forces on static and kinematic bodies are dropped here, and those bodies are not woken either.
  if (btRigidBody* b = impl_->Body(body); b != nullptr && impl_->Type(body) == BodyType::Dynamic) {
    b->applyCentralForce(ToBt(force));
    b->activate(true);
  }
}
void World::AddImpulse(BodyId body, Vec3 impulse) {
  if (btRigidBody* b = impl_->Body(body); b != nullptr && impl_->Type(body) == BodyType::Dynamic) {
    // Changes the velocity at once, whatever the step's length: 6 N·s on a 2 kg body adds 3 m/s. A
    // force of 6 N needs a full second of steps for the same change.
    b->applyCentralImpulse(ToBt(impulse));
    b->activate(true);
  }
}

BodyType World::Type(BodyId body) const { return impl_->Type(body); }
void World::SetUseGravity(BodyId body, bool on) { impl_->SetUseGravity(body, on); }
void World::SetMass(BodyId body, float mass) { impl_->SetMass(body, mass); }
void World::SetDrag(BodyId body, float drag) {
  // setDamping sets both dampings together, so the angular one is read and passed back unchanged.
  // A drag outside 0 to 1 is clamped: 1.5 acts as 1.
  if (btRigidBody* b = impl_->Body(body)) b->setDamping(std::clamp(drag, 0.0f, 1.0f), b->getAngularDamping());
}
float World::Mass(BodyId body) const {
  const btRigidBody* b = impl_->Body(body);
  // Bullet stores the inverse mass, 0.25 for 4 kg. It is 0 for bodies that cannot be pushed, and
  // the test keeps that from becoming a division by zero.
  return b != nullptr && b->getInvMass() > 0 ? 1 / b->getInvMass() : 0.0f;
}
bool World::Awake(BodyId body) const {
  const btRigidBody* b = impl_->Body(body);
  return b != nullptr && b->isActive();
}
void World::SetEnabled(BodyId body, bool enabled) { impl_->SetEnabled(body, enabled); }

ColliderId World::AddShape(BodyId body, const ShapeDef& def, Collider* owner) {
  return impl_->AddShape(body, def, owner);
}
void World::RemoveShape(ColliderId shape) { impl_->RemoveShape(shape); }
bool World::Exists(ColliderId shape) const { return impl_->Exists(shape); }
std::size_t World::ShapeCount() const { return impl_->ShapeCount(); }
std::size_t World::TriggerOverlapCount() const { return impl_->OverlapCount(); }

void World::Flush() {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
  // The queues are emptied into locals before any component is touched. Materialize and Attach may
  // enable components or lead back into Flush; the nested call then sees only new entries, and the
  // loops below never run over a vector that is growing.
  const std::vector<Ref<Rigidbody>> bodies = std::move(pendingBodies_);
  const std::vector<Ref<Collider>> colliders = std::move(pendingColliders_);
  // A moved-from vector is valid but its contents are unspecified, so both are cleared explicitly.
  pendingBodies_.clear();
  pendingColliders_.clear();
  // Bodies come before colliders, so a Rigidbody queued together with the colliders of its object
  // has its body by the time they attach.
  for (const Ref<Rigidbody>& body : bodies) {
    // A component destroyed or disabled since it was queued is dropped here; enabling it again
    // queues it again. One queued twice is materialized twice, which is harmless to the body
    // because EnsureBody keeps the existing one.
    if (Rigidbody* b = body.Get(); b != nullptr && b->IsActiveAndEnabled()) b->Materialize();
  }
  for (const Ref<Collider>& collider : colliders) {
    if (Collider* c = collider.Get(); c != nullptr && c->IsActiveAndEnabled()) c->Attach();
  }
}

void World::Step(double seconds) {
  Flush();
  // The records are a local copy and Bullet's step is over, so handlers can change the world while
  // the loop runs.
  const std::vector<detail::TriggerRecord> records = impl_->Step(static_cast<float>(seconds));
  lastStepEvents_ = 0;
  for (const detail::TriggerRecord& record : records) {
    // Read afresh for each side: the first side's handler may destroy either collider.
    if (record.a.Get() == nullptr || record.b.Get() == nullptr) continue;
    // Counts records, not handler calls: a pair reported to both sides adds one, however many
    // handlers each object has.
    ++lastStepEvents_;
    Deliver(record.a, record.b, record.enter);
    Deliver(record.b, record.a, record.enter);
  }
}

std::uint64_t World::StateHash() const { return impl_->StateHash(); }

}  // namespace engine::physics3d
