/*
 * Runs the simulation on Bullet and keeps it matched to the scene's objects. Bodies and shapes sit
 * in slots reached by index and generation, so an id kept after its slot is freed no longer
 * resolves. Rebuild joins a body's solid shapes into one compound, while each trigger shape gets a
 * collision object that PlaceTriggers moves along with the body. A step copies moved objects into
 * Bullet, simulates, writes dynamic bodies back, then compares the touching trigger pairs with
 * those of the step before to report enters and exits.
 */
#include "engine/physics3d/detail/bullet_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/slots.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/physics3d/collider.h"

namespace engine::physics3d::detail {
namespace {

// Bullet's collision margin for hulls, in scene units. Bullet rounds a hull outward by its
// margin; a small one keeps a piece's resting height within a few millimetres of its mesh.
constexpr btScalar kHullMargin = 0.01f;
// A hull thinner than this, in scene units, has no volume: a flat mesh.
constexpr float kFlatThickness = 1e-4f;

btVector3 ToBt(Vec3 v) noexcept { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) noexcept { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) noexcept { return {q.x, q.y, q.z, q.w}; }
// Quat's constructor takes w first, Bullet's takes it last; swapping the orders would compile and
// give a wrong rotation.
Quat FromBt(const btQuaternion& q) noexcept { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// Why Bullet cannot take the shape, or empty.
std::string Refusal(const ShapeDef& def) {
  if (const auto* box = std::get_if<BoxShape>(&def.shape)) {
    // Infinity would pass the tests against 0 below, so finiteness is checked separately.
    const bool finite = std::isfinite(box->size.x) && std::isfinite(box->size.y) && std::isfinite(box->size.z);
    return finite && box->size.x > 0 && box->size.y > 0 && box->size.z > 0 ? "" : "a box needs a size above 0";
  }
  const auto& points = std::get<ConvexHullShape>(def.shape).points;
  if (points.size() < 4) return "a convex hull needs at least 4 points (an empty mesh?)";
  for (const Vec3 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a hull point is not finite";
  }
  // The thickness of the points across the plane of the widest triangle they span: 0 for points
  // in one plane (and for points on one line, whose triangle has no normal).
  const Vec3 a = points.front();
  // b is the point farthest from a, and c the one that makes the largest triangle with them. For
  // (0,0,0), (2,0,0), (0,1,0) and (0,0,0.5), b is the second point and c the third; the normal
  // (0,0,2) has length 2, and the fourth point lies 0.5 from the plane, so the hull is accepted.
  const Vec3 b = *std::max_element(points.begin(), points.end(),
                                   [&](Vec3 p, Vec3 q) { return glm::length(p - a) < glm::length(q - a); });
  const Vec3 c = *std::max_element(points.begin(), points.end(), [&](Vec3 p, Vec3 q) {
    return glm::length(glm::cross(b - a, p - a)) < glm::length(glm::cross(b - a, q - a));
  });
  const Vec3 n = glm::cross(b - a, c - a);
  const float area2 = glm::length(n);
  // Written as a negation so that NaN, which huge finite coordinates can produce by overflow, is
  // refused here too and never reaches the division.
  if (!(area2 > 0)) return "a convex hull of points on one line has no volume (a flat mesh?)";
  const Vec3 unit = n / area2;
  float thickness = 0;
  // This is the largest distance from the plane to either side, not the full extent: points at 0.3
  // and -0.2 give 0.3.
  for (const Vec3 p : points) thickness = std::max(thickness, std::abs(glm::dot(unit, p - a)));
  return thickness > kFlatThickness ? "" : "a convex hull of points in one plane has no volume (a flat mesh)";
}

/// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, 4.4 MB
/// zeroed when a world is made; a scene here has a handful of bodies. Past a pool's end Bullet
/// allocates from the heap, so a small pool changes no result, only what a world costs to make.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

}  // namespace

// Members are built in the order the class declares them, so the parts world_ points to must stay
// declared before it.
BulletWorld::BulletWorld()
    : configuration_(PoolSizes()),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  // CreateBody and SetUseGravity copy this value into each body, so a later change here would not
  // reach bodies that already exist.
  world_.setGravity(btVector3(0, -9.81f, 0));
}

// bodies_ and shapes_ are declared after world_ and so are destroyed before it, yet Bullet's world
// destructor still walks the objects it holds. Taking them out here keeps it from reaching freed
// memory.
BulletWorld::~BulletWorld() {
  for (ShapeSlot& shape : shapes_) {
    if (shape.trigger) world_.removeCollisionObject(shape.trigger.get());
  }
  for (BodySlot& slot : bodies_) {
    if (slot.body && slot.inWorld) world_.removeRigidBody(slot.body.get());
  }
}

// --- bodies ----------------------------------------------------------------------------------

BodyId BulletWorld::CreateBody(const BodyDef& def, SceneObject* object) {
  const std::uint32_t index = TakeSlot(bodies_, freeBodies_);
  BodySlot& slot = bodies_[index];
  slot.type = def.type;
  // Bullet treats mass 0 as immovable, so a dynamic body given 0 or less gets 1e-6 instead, and
  // the other types get exactly 0.
  slot.mass = def.type == BodyType::Dynamic ? std::max(def.mass, 1e-6f) : 0.0f;
  slot.enabled = true;
  slot.compound = std::make_unique<btCompoundShape>();
  // There is no motion state, so poses are read and written directly on the body. The empty shape
  // stands in until Rebuild sets the real one.
  btRigidBody::btRigidBodyConstructionInfo info(slot.mass, nullptr, &empty_);
  info.m_startWorldTransform = btTransform(ToBt(def.rotation), ToBt(def.position));
  info.m_linearDamping = std::clamp(def.drag, 0.0f, 1.0f);
  slot.body = std::make_unique<btRigidBody>(info);
  // Body slots use indices from 0 up and triggers use negative ones; FindTriggerEvents tells them
  // apart by the sign.
  slot.body->setUserIndex(static_cast<int>(index));
  if (def.type == BodyType::Kinematic) {
    slot.body->setCollisionFlags(slot.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    slot.body->setActivationState(DISABLE_DEACTIVATION);
  }
  // Gravity is the body's own, so that putting it back in the world after a change of shape
  // keeps it.
  slot.body->setFlags(slot.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  slot.body->setGravity(def.useGravity ? world_.getGravity() : btVector3(0, 0, 0));
  slot.object = object;
  slot.follows = object != nullptr;
  // Records the object's pose as already seen. Otherwise the first sync could take it for a move
  // and replace the pose given in def.
  if (slot.follows) SeeObject(slot);
  Rebuild(slot);
  slot.body->setLinearVelocity(ToBt(def.velocity));
  ++liveBodies_;
  return {index, slot.generation};
}

void BulletWorld::DestroyBody(BodyId id) {
  btRigidBody* body = Body(id);
  if (body == nullptr) return;
  BodySlot& slot = bodies_[id.index];
  // Iterates over a copy because RemoveShape erases from slot.shapes. This has to run while the
  // body still exists, since each removal rebuilds it.
  for (const std::uint32_t shape : std::vector<std::uint32_t>(slot.shapes)) {
    RemoveShape({shape, shapes_[shape].generation});
  }
  if (slot.inWorld) world_.removeRigidBody(body);
  slot.body.reset();
  slot.compound.reset();
  slot.object = nullptr;
  slot.inWorld = false;
  // Ids already handed out now fail the comparison in Body, even after the slot is reused: an id
  // with generation 1 does not match a slot at generation 2.
  ++slot.generation;
  freeBodies_.push_back(id.index);
  --liveBodies_;
}

// The gate for every id that comes in: an invalid, out-of-range or outdated id gives nullptr, as
// does a slot whose body was destroyed. Callers must test the result before indexing bodies_.
btRigidBody* BulletWorld::Body(BodyId id) const {
  if (!id.Valid() || id.index >= bodies_.size()) return nullptr;
  const BodySlot& slot = bodies_[id.index];
  return slot.generation == id.generation ? slot.body.get() : nullptr;
}

void BulletWorld::SetEnabled(BodyId id, bool enabled) {
  if (Body(id) == nullptr || bodies_[id.index].enabled == enabled) return;
  bodies_[id.index].enabled = enabled;
  Rebuild(bodies_[id.index]);
}

void BulletWorld::SetMass(BodyId id, float mass) {
  if (Body(id) == nullptr || bodies_[id.index].type != BodyType::Dynamic) return;
  bodies_[id.index].mass = std::max(mass, 1e-6f);
  // The inertia depends on the mass, so the whole body is rebuilt rather than only the mass being
  // set.
  Rebuild(bodies_[id.index]);
}

void BulletWorld::SetUseGravity(BodyId id, bool on) {
  if (btRigidBody* body = Body(id)) {
    body->setGravity(on ? world_.getGravity() : btVector3(0, 0, 0));
    // A sleeping body is not simulated, so without waking it would not start to fall when gravity
    // is turned on.
    body->activate(true);
  }
}

BodyType BulletWorld::Type(BodyId id) const { return Body(id) != nullptr ? bodies_[id.index].type : BodyType::Static; }

void BulletWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  btRigidBody* body = Body(id);
  if (body == nullptr) return;
  const btTransform pose(ToBt(rotation), ToBt(position));
  body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the difference between these two transforms.
  // Setting both makes the move a jump with no speed of its own.
  body->setInterpolationWorldTransform(pose);
  if (bodies_[id.index].type != BodyType::Static) body->activate(true);
  if (bodies_[id.index].inWorld) world_.updateSingleAabb(body);
  PlaceTriggers(bodies_[id.index]);
}

/// Puts the body's solid shapes into its compound, sets its mass and inertia, and puts it in the
/// world (or takes it out) as it is enabled.
void BulletWorld::Rebuild(BodySlot& slot) {
  btRigidBody& body = *slot.body;
  // Bullet sorts a body into its static or moving groups when it is added, and its mass must not
  // change while it is in the world, so it comes out first and goes back in at the end.
  if (slot.inWorld) world_.removeRigidBody(&body);
  slot.inWorld = false;
  while (slot.compound->getNumChildShapes() > 0) slot.compound->removeChildShapeByIndex(0);
  for (const std::uint32_t index : slot.shapes) {
    const ShapeSlot& shape = shapes_[index];
    // The compound keeps a plain pointer; the shape slot owns the shape and must not free it
    // before the next Rebuild.
    if (!shape.trigger) slot.compound->addChildShape(shape.local, shape.shape.get());
  }
  const bool solid = slot.compound->getNumChildShapes() > 0;
  body.setCollisionShape(solid ? static_cast<btCollisionShape*>(slot.compound.get()) : &empty_);
  btVector3 inertia(0, 0, 0);
  if (slot.mass > 0) {
    if (solid) {
      slot.compound->calculateLocalInertia(slot.mass, inertia);
    } else {
      inertia.setValue(slot.mass / 6, slot.mass / 6, slot.mass / 6);  // a unit cube's
    }
  }
  // Bullet turns gravity into a force using the mass at the time it is set, so the acceleration is
  // saved and set again once the new mass is in.
  const btVector3 gravity = body.getGravity();
  body.setMassProps(slot.mass, inertia);
  body.setGravity(gravity);
  body.updateInertiaTensor();
  for (const std::uint32_t index : slot.shapes) {
    if (btCollisionObject* trigger = shapes_[index].trigger.get()) {
      // A broadphase handle exists only while the object is in the world, so it serves as the
      // trigger's in-world flag. A new trigger has none and is added by its first Rebuild.
      const bool inWorld = trigger->getBroadphaseHandle() != nullptr;
      if (inWorld && !slot.enabled) world_.removeCollisionObject(trigger);
      if (!inWorld && slot.enabled) {
        world_.addCollisionObject(trigger, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
      }
    }
  }
  if (slot.enabled) {
    world_.addRigidBody(&body);
    slot.inWorld = true;
    if (slot.type != BodyType::Static) body.activate(true);
  }
  PlaceTriggers(slot);
}

// Composes the body's pose with the shape's local one: a body at (0,2,0) without rotation and a
// box centre of (1,0,0) put the trigger at (1,2,0). Must run after whatever changes the body's
// pose.
void BulletWorld::PlaceTriggers(const BodySlot& slot) {
  for (const std::uint32_t index : slot.shapes) {
    const ShapeSlot& shape = shapes_[index];
    if (shape.trigger) shape.trigger->setWorldTransform(slot.body->getWorldTransform() * shape.local);
  }
}

void BulletWorld::SeeObject(BodySlot& slot) {
  const SceneObject* object = slot.object.Get();
  if (object == nullptr) return;
  const Transform& t = object->GetTransform();
  slot.seenPosition = t.Position();
  slot.seenRotation = t.Rotation();
}

// --- shapes ----------------------------------------------------------------------------------

ColliderId BulletWorld::AddShape(BodyId bodyId, const ShapeDef& def, Collider* owner) {
  if (Body(bodyId) == nullptr) return {};
  // Checked before a slot is taken, so a refusal leaves nothing to undo; the caller gets a default
  // id.
  if (const std::string why = Refusal(def); !why.empty()) {
    const SceneObject* object = bodies_[bodyId.index].object.Get();
    device::LogWarning(std::string("physics3d: ") + (object != nullptr ? object->name + ": " : "") +
                       "collider refused: " + why);
    return {};
  }
  const std::uint32_t index = TakeSlot(shapes_, freeShapes_);
  ShapeSlot& slot = shapes_[index];
  if (const auto* box = std::get_if<BoxShape>(&def.shape)) {
    // Bullet wants half extents: a size of 2 becomes 1. The centre goes into the local transform,
    // whereas hull points are used as given and need only the identity.
    slot.shape = std::make_unique<btBoxShape>(ToBt(box->size * 0.5f));
    slot.local = btTransform(btQuaternion::getIdentity(), ToBt(box->center));
  } else {
    const auto& points = std::get<ConvexHullShape>(def.shape).points;
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the last point instead
    // of for each one.
    for (const Vec3 p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    // Only the hull's corners are kept: a support point is then found among far fewer points.
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    slot.shape = std::move(hull);
    slot.local = btTransform::getIdentity();
  }
  slot.body = bodyId.index;
  // Unlike slot indices, serials are never reused, so a new shape in a recycled slot is not
  // mistaken for the old one in overlaps_.
  slot.serial = nextSerial_++;
  slot.owner = owner;
  slot.live = true;
  if (def.isTrigger) {
    slot.trigger = std::make_unique<btCollisionObject>();
    slot.trigger->setCollisionShape(slot.shape.get());
    // With no contact response Bullet still produces contact manifolds for the trigger, which
    // FindTriggerEvents reads, but applies no forces.
    slot.trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    slot.trigger->setActivationState(DISABLE_DEACTIVATION);
    // Slot 0 becomes -1 and slot 5 becomes -6, which keeps triggers below 0 and clear of body
    // indices.
    slot.trigger->setUserIndex(-1 - static_cast<int>(index));
  }
  BodySlot& body = bodies_[bodyId.index];
  // Bullet keeps friction and restitution per body, so the collider added last sets them for all
  // the body's shapes.
  body.body->setFriction(def.friction);
  body.body->setRestitution(def.restitution);
  body.shapes.push_back(index);
  Rebuild(body);
  ++liveShapes_;
  return {index, slot.generation};
}

void BulletWorld::RemoveShape(ColliderId id) {
  if (!Exists(id)) return;
  ShapeSlot& slot = shapes_[id.index];
  BodySlot& body = bodies_[slot.body];
  body.shapes.erase(std::find(body.shapes.begin(), body.shapes.end(), id.index));
  if (slot.trigger && slot.trigger->getBroadphaseHandle() != nullptr) world_.removeCollisionObject(slot.trigger.get());
  // Must come after the index leaves body.shapes and before the shape is freed, because the
  // compound points to the shape until it is rebuilt. overlaps_ is left alone, so a pair that
  // included this shape gives its exit at the next step.
  Rebuild(body);
  slot.trigger.reset();
  slot.shape.reset();
  slot.owner = nullptr;
  slot.live = false;
  ++slot.generation;
  freeShapes_.push_back(id.index);
  --liveShapes_;
}

bool BulletWorld::Exists(ColliderId id) const {
  return id.Valid() && id.index < shapes_.size() && shapes_[id.index].live &&
         shapes_[id.index].generation == id.generation;
}

// --- the step --------------------------------------------------------------------------------

std::vector<TriggerRecord> BulletWorld::Step(float seconds) {
  // Moves made by code go in first; otherwise the step would start from old poses and the
  // write-back would overwrite those moves.
  SyncFromObjects();
  // No sub-steps: with 0 Bullet takes exactly one step of `seconds`.
  world_.stepSimulation(seconds, 0);
  WriteBackToObjects();
  return FindTriggerEvents();
}

void BulletWorld::SyncFromObjects() {
  for (BodySlot& slot : bodies_) {
    if (!slot.body || !slot.enabled) continue;
    if (slot.follows) {
      const SceneObject* object = slot.object.Get();
      if (object != nullptr && object->ActiveInHierarchy()) {
        const Transform& t = object->GetTransform();
        const Vec3 p = t.Position();
        const Quat q = t.Rotation();
        // The seen pose is what the last sync or write-back left, so an exact difference means
        // other code moved the object. If it was left at height 4.9 and now reads 10, the body
        // jumps to 10; if it still reads 4.9, Bullet's own pose stands.
        if (p != slot.seenPosition || q != slot.seenRotation) {
          const btTransform pose(ToBt(q), ToBt(p));
          slot.body->setWorldTransform(pose);
          slot.body->setInterpolationWorldTransform(pose);
          if (slot.type != BodyType::Static) slot.body->activate(true);
          world_.updateSingleAabb(slot.body.get());
          slot.seenPosition = p;
          slot.seenRotation = q;
        }
      }
    }
    // Done even when the object did not move, because the previous step may have moved the body
    // and its triggers must catch up before contacts are found.
    PlaceTriggers(slot);
  }
}

void BulletWorld::WriteBackToObjects() {
  for (BodySlot& slot : bodies_) {
    // Only dynamic bodies drive their objects; for the other types the object leads. A sleeping
    // body has not moved, so its object is left alone.
    if (!slot.body || !slot.follows || slot.type != BodyType::Dynamic || !slot.enabled || !slot.body->isActive()) {
      continue;
    }
    SceneObject* object = slot.object.Get();
    if (object == nullptr) continue;
    Transform& t = object->GetTransform();
    const btTransform& pose = slot.body->getWorldTransform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // Reads the pose back from the transform instead of keeping Bullet's, so rounding in the
    // transform is not taken for a move at the next sync.
    SeeObject(slot);
  }
}

std::vector<TriggerRecord> BulletWorld::FindTriggerEvents() {
  // The shape slot of a collision object in a pair that involves a trigger, or nullptr for a
  // body (whose touching child is not needed: a body's solid colliders meet a trigger as one).
  const auto triggerOf = [&](const btCollisionObject* o) -> const ShapeSlot* {
    // Reverses the index given in AddShape: -6 leads back to slot 5.
    return o->getUserIndex() < 0 ? &shapes_[static_cast<std::size_t>(-1 - o->getUserIndex())] : nullptr;
  };
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Ref<Collider>, Ref<Collider>>> now;
  const int manifolds = dispatcher_.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
    bool touching = false;
    for (int c = 0; c < manifold->getNumContacts() && !touching; ++c) {
      // Bullet keeps contact points for shapes that are merely close, with a positive distance for
      // the gap. A distance of 0.01 is therefore not a touch, while -0.01 is.
      touching = manifold->getContactPoint(c).getDistance() <= 0;
    }
    if (!touching) continue;
    const ShapeSlot* a = triggerOf(manifold->getBody0());
    const ShapeSlot* b = triggerOf(manifold->getBody1());
    if (a == nullptr && b == nullptr) continue;
    // Each side as the colliders it stands for: a trigger itself, or every solid collider of a
    // body (usually one).
    const auto sides = [&](const ShapeSlot* trigger, const btCollisionObject* o) {
      std::vector<const ShapeSlot*> out;
      if (trigger != nullptr) {
        out.push_back(trigger);
        return out;
      }
      for (const std::uint32_t index : bodies_[static_cast<std::size_t>(o->getUserIndex())].shapes) {
        if (!shapes_[index].trigger) out.push_back(&shapes_[index]);
      }
      return out;
    };
    // Pairs every collider of one side with every one of the other: a trigger meeting a body with
    // two solid colliders gives two pairs, whichever of them it touches.
    for (const ShapeSlot* x : sides(a, manifold->getBody0())) {
      for (const ShapeSlot* y : sides(b, manifold->getBody1())) {
        if (x->body == y->body) continue;  // a trigger on its own body
        const bool order = x->serial < y->serial;
        // The lower serial comes first, so shapes 7 and 3 give the key {3, 7} whichever way Bullet
        // lists them, and the owners are swapped to match. A pair found in several manifolds is
        // stored once.
        now.try_emplace({std::min(x->serial, y->serial), std::max(x->serial, y->serial)}, order ? x->owner : y->owner,
                        order ? y->owner : x->owner);
      }
    }
  }
  std::vector<TriggerRecord> records;
  // A pair in the old map but not the new one is an exit, and the reverse an enter; a pair in both
  // gives no record. Exits come first, and each group follows serial order, not Bullet's manifold
  // order.
  for (const auto& [key, pair] : overlaps_) {
    if (!now.contains(key)) records.push_back({.a = pair.first, .b = pair.second, .enter = false});
  }
  for (const auto& [key, pair] : now) {
    if (!overlaps_.contains(key)) records.push_back({.a = pair.first, .b = pair.second, .enter = true});
  }
  overlaps_ = std::move(now);
  return records;
}

// Covers the pose and both velocities of each live body in slot order, so the slot a body occupies
// affects the result. Mass, shapes and the enabled flag are left out.
std::uint64_t BulletWorld::StateHash() const {
  std::uint64_t hash = kStateHashSeed;
  for (const BodySlot& slot : bodies_) {
    if (!slot.body) continue;
    const btTransform& pose = slot.body->getWorldTransform();
    const btQuaternion q = pose.getRotation();
    for (const btScalar v : {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z(), q.x(), q.y(), q.z(),
                             q.w(), slot.body->getLinearVelocity().x(), slot.body->getLinearVelocity().y(),
                             slot.body->getLinearVelocity().z(), slot.body->getAngularVelocity().x(),
                             slot.body->getAngularVelocity().y(), slot.body->getAngularVelocity().z()}) {
      HashBytes(hash, v);
    }
  }
  return hash;
}

}  // namespace engine::physics3d::detail
