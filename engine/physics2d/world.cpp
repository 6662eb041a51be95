/*
 * Puts the module's ids, units and components on top of Box2dWorld, which owns the Box2D objects.
 * Calls by id look the body up first; for one that is gone, setters do nothing and getters return
 * zero, false or Static. Enabled components wait in two pending lists until Flush, which the step
 * and the spatial queries run before anything else. Step then advances Box2D and hands the
 * recorded touches to the handlers on both objects.
 */
#include "engine/physics2d/world.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/detail/box2d_world.h"
#include "engine/physics2d/handlers.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine::physics2d {
namespace {

b2Vec2 ToB2(Vec2 v) noexcept { return {v.x, v.y}; }
constexpr float kDegreesPerRadian = 57.29577951308232f;

// Tells one side only; Step calls it again with the two swapped, so each object hears of the
// other's collider.
void Deliver(Collider2D& self, Collider2D& other, const detail::ContactRecord& record) {
  if (record.trigger) {
    self.Owner().ForEachHandler<TriggerHandler2D>([&](TriggerHandler2D& h) {
      if (record.begin) {
        h.OnTriggerEnter2D(other);
      } else {
        h.OnTriggerExit2D(other);
      }
    });
    return;
  }
  const Collision2D collision{.collider = &self, .other = &other, .point = record.point};
  self.Owner().ForEachHandler<CollisionHandler2D>([&](CollisionHandler2D& h) {
    if (record.begin) {
      h.OnCollisionEnter2D(collision);
    } else {
      h.OnCollisionExit2D(collision);
    }
  });
}

}  // namespace

World::World() : impl_(std::make_unique<detail::Box2dWorld>()) {}
World::~World() = default;

World& World::Of(Scene& scene) {
  if (World* world = scene.FindService<World>()) return *world;
  return scene.AddService(std::make_unique<World>());
}

Vec2 World::Gravity() const {
  const b2Vec2 g = impl_->Native().GetGravity();
  return {g.x, g.y};
}
void World::SetGravity(Vec2 gravity) { impl_->Native().SetGravity(ToB2(gravity)); }

// The masks stay symmetric: for layers 2 and 5, row 2 changes bit 5 (0x20) and row 5 changes bit 2
// (0x04), so LayersCollide can read a single row. Layers outside 0..15 are ignored here, not
// counted as 15.
void World::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  const auto set = [&](int row, int column) {
    auto& mask = impl_->masks[static_cast<std::size_t>(row)];
    const auto bit = static_cast<std::uint16_t>(1u << column);
    mask = collide ? static_cast<std::uint16_t>(mask | bit) : static_cast<std::uint16_t>(mask & ~bit);
  };
  set(a, b);
  set(b, a);
  // Box2D keeps a filter in each fixture, so shapes that already exist need the new masks passed
  // on.
  impl_->RefilterAll();
}

bool World::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  return (impl_->masks[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

// --- bodies ----------------------------------------------------------------------------------

BodyId World::CreateBody(const BodyDef& def, SceneObject* object) { return impl_->CreateBody(def, object); }
void World::DestroyBody(BodyId body) { impl_->DestroyBody(body); }
bool World::Exists(BodyId body) const { return impl_->Body(body) != nullptr; }
std::size_t World::BodyCount() const { return impl_->BodyCount(); }

Vec2 World::Position(BodyId body) const {
  const b2Body* b = impl_->Body(body);
  return b != nullptr ? Vec2{b->GetPosition().x, b->GetPosition().y} : Vec2{0, 0};
}
// The result is not wrapped: Box2D lets the angle grow, so a body turned twice around reads 720.
float World::Angle(BodyId body) const {
  const b2Body* b = impl_->Body(body);
  return b != nullptr ? b->GetAngle() * kDegreesPerRadian : 0.0f;
}
void World::SetPose(BodyId body, Vec2 position, float angle) { impl_->SetPose(body, position, angle); }

Vec2 World::Velocity(BodyId body) const {
  const b2Body* b = impl_->Body(body);
  return b != nullptr ? Vec2{b->GetLinearVelocity().x, b->GetLinearVelocity().y} : Vec2{0, 0};
}
void World::SetVelocity(BodyId body, Vec2 velocity) {
  if (b2Body* b = impl_->Body(body)) b->SetLinearVelocity(ToB2(velocity));
}
float World::AngularVelocity(BodyId body) const {
  const b2Body* b = impl_->Body(body);
  return b != nullptr ? b->GetAngularVelocity() * kDegreesPerRadian : 0.0f;
}
void World::SetAngularVelocity(BodyId body, float degreesPerSecond) {
  if (b2Body* b = impl_->Body(body)) b->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

// Box2D applies these to dynamic bodies only. For a mass of 2 and a step of 0.02 s, a Force of 10
// adds 0.1 to the velocity over the step, while an Impulse of 10 adds 5 at once.
void World::AddForce(BodyId body, Vec2 force, ForceMode mode) {
  b2Body* b = impl_->Body(body);
  if (b == nullptr) return;
  if (mode == ForceMode::Force) {
    b->ApplyForceToCenter(ToB2(force), true);
  } else {
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  }
}
void World::AddTorque(BodyId body, float torque, ForceMode mode) {
  b2Body* b = impl_->Body(body);
  if (b == nullptr) return;
  if (mode == ForceMode::Force) {
    b->ApplyTorque(torque, true);
  } else {
    b->ApplyAngularImpulse(torque, true);
  }
}

BodyType World::Type(BodyId body) const {
  const b2Body* b = impl_->Body(body);
  if (b == nullptr || b->GetType() == b2_staticBody) return BodyType::Static;
  return b->GetType() == b2_kinematicBody ? BodyType::Kinematic : BodyType::Dynamic;
}
void World::SetType(BodyId body, BodyType type) {
  b2Body* b = impl_->Body(body);
  if (b == nullptr) return;
  b->SetType(type == BodyType::Static      ? b2_staticBody
             : type == BodyType::Kinematic ? b2_kinematicBody
                                           : b2_dynamicBody);
  if (type != BodyType::Static) b->SetAwake(true);
}
void World::SetGravityScale(BodyId body, float scale) {
  if (b2Body* b = impl_->Body(body)) b->SetGravityScale(scale);
}
bool World::Awake(BodyId body) const {
  const b2Body* b = impl_->Body(body);
  return b != nullptr && b->IsAwake();
}
void World::SetAwake(BodyId body, bool awake) {
  if (b2Body* b = impl_->Body(body)) b->SetAwake(awake);
}
void World::SetEnabled(BodyId body, bool enabled) {
  if (b2Body* b = impl_->Body(body)) b->SetEnabled(enabled);
}
// Zero does not mean the body is gone: Box2D also gives 0 for static and kinematic bodies.
float World::Mass(BodyId body) const {
  const b2Body* b = impl_->Body(body);
  return b != nullptr ? b->GetMass() : 0.0f;
}

// --- shapes ----------------------------------------------------------------------------------

ColliderId World::AddShape(BodyId body, const ShapeDef& def, Collider2D* owner) {
  return impl_->AddShape(body, def, owner);
}
void World::RemoveShape(ColliderId shape) { impl_->RemoveShape(shape); }
bool World::Exists(ColliderId shape) const { return impl_->Exists(shape); }
void World::SetShapeLayer(ColliderId shape, int layer) { impl_->SetShapeLayer(shape, layer); }
std::size_t World::ShapeCount() const { return impl_->ShapeCount(); }
std::size_t World::ContactCount() const { return static_cast<std::size_t>(impl_->Native().GetContactCount()); }

// --- the step --------------------------------------------------------------------------------

void World::Flush() {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
  // Taken first: making a body may enable nothing new, but a handler-free loop is still safer
  // against a list that grows under it.
  const std::vector<Ref<Rigidbody2D>> bodies = std::move(pendingBodies_);
  const std::vector<Ref<Collider2D>> colliders = std::move(pendingColliders_);
  pendingBodies_.clear();
  pendingColliders_.clear();
  // Materialize already attaches the enabled colliders of its object, and those also waiting in
  // the second list are attached again below, so Attach must accept a repeat. Entries destroyed or
  // disabled while they waited are passed over; a body enabled later queues itself again in
  // OnEnable.
  for (const Ref<Rigidbody2D>& body : bodies) {
    if (Rigidbody2D* b = body.Get(); b != nullptr && b->IsActiveAndEnabled()) b->Materialize();
  }
  for (const Ref<Collider2D>& collider : colliders) {
    if (Collider2D* c = collider.Get(); c != nullptr && c->IsActiveAndEnabled()) c->Attach();
  }
}

// The records are taken out before any handler runs, so a touch that ends because a handler
// destroys or disables something waits for the next Step.
void World::Step(double seconds) {
  Flush();
  impl_->Step(static_cast<float>(seconds));
  // Ends recorded outside the step (a shape removed) come first: they happened first.
  const std::vector<detail::ContactRecord> records = impl_->TakeContacts();
  lastStepEvents_ = 0;
  for (const detail::ContactRecord& record : records) {
    // Read afresh for each side: the first side's handler may destroy either collider.
    if (Collider2D* a = record.a.Get(); a != nullptr && record.b.Get() != nullptr) {
      Deliver(*a, *record.b.Get(), record);
      // Counted for the first side only, so a touch heard by both colliders is one event. Of 3
      // records, one of which lost a collider beforehand, 2 count.
      ++lastStepEvents_;
    }
    if (Collider2D* b = record.b.Get(); b != nullptr && record.a.Get() != nullptr) Deliver(*b, *record.a.Get(), record);
  }
}

// --- queries ---------------------------------------------------------------------------------

std::vector<Collider2D*> World::OverlapPoint(Vec2 point, std::uint16_t layers) {
  // Flush only makes what is pending. An existing body whose object was moved by code is still
  // found at its old place until the next Step moves it.
  Flush();
  return impl_->OverlapPoint(point, layers);
}
std::vector<Collider2D*> World::OverlapCircle(Vec2 center, float radius, std::uint16_t layers) {
  Flush();
  return impl_->OverlapCircle(center, radius, layers);
}
std::optional<RaycastHit> World::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint16_t layers) {
  Flush();
  return impl_->Raycast(origin, direction, distance, layers);
}
// Outlines and StateHash do not flush, so components still waiting in the pending lists are absent
// from both.
std::vector<Outline> World::Outlines() const { return impl_->Outlines(); }
std::uint64_t World::StateHash() const { return impl_->StateHash(); }

}  // namespace engine::physics2d
