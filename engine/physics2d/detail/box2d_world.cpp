/*
 * Runs the physics scene on a b2World and ties its bodies and fixtures to scene objects and
 * colliders. Bodies and shapes live in reusable slots; an id pairs a slot index with a generation,
 * so an id kept past its slot's release no longer matches. Fixtures carry their shape slot's index
 * plus one, which is how callbacks and queries get back to a collider. Step pulls moved objects
 * in, advances Box2D and writes awake bodies back; contacts met on the way are queued until
 * TakeContacts. Angles are degrees outside and radians inside Box2D.
 */
#include "engine/physics2d/detail/box2d_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/scene_object.h"
#include "engine/core/slots.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/physics2d/collider2d.h"

namespace engine::physics2d::detail {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Points closer than this are one point to Box2D (its linear slop, in scene units).
constexpr float kWeld = b2_linearSlop;
// A stroke's collision shape may leave its drawn points by this fraction of its radius.
constexpr float kStrokeTolerance = 0.25f;
// Joints of a stroke that turn less than this (the cosine of about 15°) need no disc: the boxes
// on either side leave no gap worth filling.
constexpr float kStrokeSmoothJoint = 0.966f;

b2Vec2 ToB2(Vec2 v) noexcept { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) noexcept { return {v.x, v.y}; }
float Radians(float degrees) noexcept { return degrees / kDegreesPerRadian; }
float Degrees(float radians) noexcept { return radians * kDegreesPerRadian; }

b2BodyType ToB2(BodyType type) noexcept {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

BodyType FromB2(b2BodyType type) noexcept {
  if (type == b2_staticBody) return BodyType::Static;
  if (type == b2_kinematicBody) return BodyType::Kinematic;
  return BodyType::Dynamic;
}

bool Finite(Vec2 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Consecutive points closer than the weld distance are merged; non-finite points dropped.
std::vector<Vec2> Welded(const std::vector<Vec2>& points) {
  // Each point is measured against the last one kept, not against its predecessor, so a run of
  // tiny steps still yields a point once it has gone kWeld. The first and last points are not
  // compared with each other; the chain case does that for loops.
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec2 p : points) {
    if (!Finite(p)) continue;
    if (out.empty() || glm::distance(out.back(), p) >= kWeld) out.push_back(p);
  }
  return out;
}

/// The polyline with the points dropped that lie within `tolerance` of the line through their
/// neighbours (Ramer–Douglas–Peucker): a densely drawn stroke keeps its shape with far fewer
/// pieces, and Box2D's cost grows with the pieces of bodies that touch.
std::vector<Vec2> Simplified(const std::vector<Vec2>& points, float tolerance) {
  if (points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  // A stack of index spans stands in for recursion. In each span the point farthest from the line
  // between its ends is kept if it exceeds the tolerance, and the span is split there. With
  // tolerance 0.1, (0,0) (1,0.05) (2,0) loses its middle point; with (1,0.3) in the middle all
  // three stay.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    const Vec2 a = points[first];
    const Vec2 ab = points[last] - a;
    const float length = glm::length(ab);
    float farthest = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const Vec2 ap = points[i] - a;
      // A span whose ends coincide has no line, so the distance to that end is used, which also
      // avoids dividing by zero.
      const float d = length > 0 ? std::abs(ab.x * ap.y - ab.y * ap.x) / length : glm::length(ap);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest > tolerance) {
      keep[at] = true;
      spans.emplace_back(first, at);
      spans.emplace_back(at, last);
    }
  }
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (keep[i]) out.push_back(points[i]);
  }
  return out;
}

// Twice the signed area of the triangle o, a, b: positive when the path turns left, 0 when the
// three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) noexcept { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// The convex hull, counter-clockwise (Andrew's monotone chain).
std::vector<Vec2> Hull(std::vector<Vec2> points) {
  // Ties on x go by y, which puts equal points side by side for std::unique and gives the scan its
  // order.
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Vec2> hull(points.size() * 2);
  std::size_t k = 0;
  // The lower side, left to right. A point that makes a right turn or lies straight on is popped,
  // so points along a side do not count as corners.
  for (const Vec2 p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper side, right to left, starting next to the rightmost point. `lower` stops the popping
  // before it eats into the finished lower side.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The walk ends on the point it started from, so the last entry is a repeat. Points that are all
  // in a line come out as 2, which AddShape refuses.
  hull.resize(k - 1);
  return hull;
}

// Shoelace sum; the absolute value makes the winding irrelevant.
float Area(const std::vector<Vec2>& polygon) noexcept {
  float twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

}  // namespace

Box2dWorld::Box2dWorld() : world_(b2Vec2(World::kDefaultGravity.x, World::kDefaultGravity.y)) {
  masks.fill(kAllLayers);
  world_.SetContactListener(this);
}

// Unhooks the listener first, so no callback can reach Record while the members are torn down.
Box2dWorld::~Box2dWorld() { world_.SetContactListener(nullptr); }

// --- bodies ----------------------------------------------------------------------------------

BodyId Box2dWorld::CreateBody(const BodyDef& def, SceneObject* object) {
  const std::uint32_t index = TakeSlot(bodies_, freeBodies_);
  b2BodyDef b;
  b.type = ToB2(def.type);
  b.position = ToB2(def.position);
  b.angle = Radians(def.angle);
  b.linearVelocity = ToB2(def.velocity);
  b.angularVelocity = Radians(def.angularVelocity);
  b.gravityScale = def.gravityScale;
  b.linearDamping = def.linearDamping;
  b.angularDamping = def.angularDamping;
  b.fixedRotation = def.fixedRotation;
  b.bullet = def.bullet;
  b.allowSleep = def.allowSleep;
  b.enabled = def.enabled;
  b.userData.pointer = index;
  BodySlot& slot = bodies_[index];
  slot.body = world_.CreateBody(&b);
  slot.object = object;
  // Only a body with an object follows one. Recording the object's pose now means the first sync
  // moves the body only if the object has moved since.
  slot.follows = object != nullptr;
  if (slot.follows) SeeObject(slot);
  ++liveBodies_;
  return {index, slot.generation};
}

void Box2dWorld::DestroyBody(BodyId id) {
  b2Body* body = Body(id);
  if (body == nullptr) return;
  // Gathered first, because the fixtures are gone after world_.DestroyBody. The fixtures of a
  // stroke all name the same slot, hence the sort and unique below.
  std::vector<std::uint32_t> owned;
  for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    owned.push_back(static_cast<std::uint32_t>(f->GetUserData().pointer - 1));
  }
  // Its shapes stay known while Box2D ends their contacts, so the colliders they touched hear it.
  world_.DestroyBody(body);
  std::sort(owned.begin(), owned.end());
  owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
  for (const std::uint32_t index : owned) {
    if (shapes_[index].live) FreeShape(index);
  }
  BodySlot& slot = bodies_[id.index];
  // The generation survives the reset, one higher, so ids of the destroyed body fail the check in
  // Body once the slot is reused.
  const std::uint32_t generation = slot.generation + 1;
  slot = BodySlot{};
  slot.generation = generation;
  freeBodies_.push_back(id.index);
  --liveBodies_;
}

// Null for an invalid id, an index out of range, or an id from an earlier use of the slot.
b2Body* Box2dWorld::Body(BodyId id) const {
  if (!id.Valid() || id.index >= bodies_.size()) return nullptr;
  const BodySlot& slot = bodies_[id.index];
  return slot.generation == id.generation ? slot.body : nullptr;
}

void Box2dWorld::SetPose(BodyId id, Vec2 position, float angle) {
  b2Body* body = Body(id);
  if (body == nullptr) return;
  body->SetTransform(ToB2(position), Radians(angle));
  // SetTransform does not wake a sleeping body, which would otherwise hang where it was put, even
  // in mid-air.
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

// Stores the pose as the Transform reports it, not as the body has it: SyncFromObjects compares
// exactly, and a trip through a quaternion can change the last bits of an angle.
void Box2dWorld::SeeObject(BodySlot& slot) {
  const SceneObject* object = slot.object.Get();
  if (object == nullptr) return;
  const Transform& t = object->GetTransform();
  const Vec3 p = t.Position();
  slot.seenPosition = {p.x, p.y};
  slot.seenAngle = t.EulerAngles().z;
}

// --- shapes ----------------------------------------------------------------------------------

b2Filter Box2dWorld::FilterFor(int layer) const {
  // A layer out of range goes to the nearest valid one, which keeps the shift and the index in
  // bounds. Layer 3 gives category bits 8 (1 << 3) and the mask in masks[3].
  const int l = std::clamp(layer, 0, kLayerCount - 1);
  b2Filter filter;
  filter.categoryBits = static_cast<std::uint16_t>(1u << l);
  filter.maskBits = masks[static_cast<std::size_t>(l)];
  return filter;
}

// Turns one shape description into one or more fixtures on the body, all under a single id. Each
// case either adds fixtures or sets `refused`; if none were made, the reason is logged and an
// empty id returned.
ColliderId Box2dWorld::AddShape(BodyId bodyId, const ShapeDef& def, Collider2D* owner) {
  b2Body* body = Body(bodyId);
  if (body == nullptr) return {};
  const std::uint32_t index = TakeSlot(shapes_, freeShapes_);

  b2FixtureDef fixture;
  fixture.friction = def.material.friction;
  fixture.restitution = def.material.restitution;
  fixture.density = def.material.density;
  fixture.isSensor = def.isTrigger;
  fixture.filter = FilterFor(def.layer);
  // Plus one, so that 0 can mean "no tag"; ShapeOf takes it off again.
  fixture.userData.pointer = static_cast<uintptr_t>(index) + 1;
  std::vector<b2Fixture*> made;
  const auto add = [&](const b2Shape& shape) {
    fixture.shape = &shape;
    // CreateFixture clones the shape, so the shapes built below can be locals.
    made.push_back(body->CreateFixture(&fixture));
  };
  const auto addCircle = [&](Vec2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    add(circle);
  };
  std::string refused;

  std::visit(
      [&](const auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, CircleShape>) {
          // Written as a negated test so that a NaN radius is refused too.
          if (!(shape.radius > 0) || !std::isfinite(shape.radius) || !Finite(shape.center)) {
            refused = "a circle needs a positive radius";
            return;
          }
          addCircle(shape.center, shape.radius);
        } else if constexpr (std::is_same_v<T, BoxShape>) {
          if (!(shape.size.x >= kWeld && shape.size.y >= kWeld) || !Finite(shape.size) || !Finite(shape.center)) {
            refused = "a box needs a positive size";
            return;
          }
          b2PolygonShape box;
          // SetAsBox takes half extents, hence the 0.5.
          box.SetAsBox(shape.size.x * 0.5f, shape.size.y * 0.5f, ToB2(shape.center), Radians(shape.angle));
          add(box);
        } else if constexpr (std::is_same_v<T, PolygonShape>) {
          // Taking the hull makes the order of the points irrelevant and fills in dents. The
          // corner limit below counts only what is left: a square with 6 more points inside it
          // passes as 4 corners.
          const std::vector<Vec2> hull = Hull(Welded(shape.points));
          if (hull.size() < 3 || Area(hull) < kWeld * kWeld) {
            refused = "a polygon needs 3 points that are not in a line";
            return;
          }
          if (hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
            refused = "a polygon has at most " + std::to_string(b2_maxPolygonVertices) + " corners";
            return;
          }
          std::vector<b2Vec2> points;
          for (const Vec2 p : hull) points.push_back(ToB2(p));
          b2PolygonShape polygon;
          polygon.Set(points.data(), static_cast<int32>(points.size()));
          add(polygon);
        } else if constexpr (std::is_same_v<T, EdgeShape>) {
          const std::vector<Vec2> points = Welded(shape.points);
          if (shape.radius > 0) {
            if (points.empty() || shape.radius < kWeld || !std::isfinite(shape.radius)) {
              refused = "a stroke needs a point and a radius of at least " + std::to_string(kWeld);
              return;
            }
            // A solid stroke: a box along every segment of the simplified line, and a disc at
            // each end and wherever the line turns enough to open a gap between two boxes.
            const std::vector<Vec2> line = Simplified(points, shape.radius * kStrokeTolerance);
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
              const Vec2 a = line[i];
              const Vec2 b = line[i + 1];
              const Vec2 d = b - a;
              b2PolygonShape segment;
              // A segment from (0,0) to (3,4) has length 5, so with radius 0.5 it becomes a box
              // with half extents 2.5 and 0.5, centred on (1.5,2) and turned to the segment's
              // direction.
              segment.SetAsBox(glm::length(d) * 0.5f, shape.radius, ToB2((a + b) * 0.5f), std::atan2(d.y, d.x));
              add(segment);
            }
            for (std::size_t i = 0; i < line.size(); ++i) {
              // Testing for an end first keeps line[i - 1] and line[i + 1] in range. A single
              // point has no box and becomes one disc. At an inner point, a turn of 90° gives a
              // dot product of 0 and so a disc; a turn of 10° gives about 0.985 and none.
              const bool end = i == 0 || i + 1 == line.size();
              if (end || glm::dot(glm::normalize(line[i] - line[i - 1]), glm::normalize(line[i + 1] - line[i])) <
                             kStrokeSmoothJoint) {
                addCircle(line[i], shape.radius);
              }
            }
          } else {
            if (points.size() < 2) {
              refused = "an edge needs 2 points apart";
              return;
            }
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
              b2EdgeShape edge;
              edge.SetTwoSided(ToB2(points[i]), ToB2(points[i + 1]));
              add(edge);
            }
          }
        } else if constexpr (std::is_same_v<T, ChainShape>) {
          std::vector<Vec2> points = Welded(shape.points);
          // CreateLoop adds the closing edge itself, so a first point repeated at the end is
          // dropped: a square given as 5 points becomes 4.
          if (shape.loop && points.size() > 1 && glm::distance(points.front(), points.back()) < kWeld) {
            points.pop_back();
          }
          if (points.size() < (shape.loop ? 3u : 2u)) {
            refused = shape.loop ? "a loop needs 3 points apart" : "a chain needs 2 points apart";
            return;
          }
          // Box2D's chain edges are one-sided (they stop only what comes from the right of the walk
          // from point to point), so the chain is laid both ways: it stops things from either
          // side, whichever order its points were given in.
          for (int way = 0; way < 2; ++way) {
            std::vector<b2Vec2> vertices;
            for (const Vec2 p : points) vertices.push_back(ToB2(p));
            b2ChainShape chain;
            if (shape.loop) {
              chain.CreateLoop(vertices.data(), static_cast<int32>(vertices.size()));
            } else {
              // Box2D wants a neighbour beyond each end of an open chain. Mirroring the second
              // point about the first extends the line straight on: (0,0) and (1,0) give (-1,0).
              const Vec2 before = points[0] * 2.0f - points[1];
              const Vec2 after = points.back() * 2.0f - points[points.size() - 2];
              chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), ToB2(before), ToB2(after));
            }
            add(chain);
            // The second pass walks the other way; `before` and `after` are then worked out afresh
            // from the reversed points.
            std::reverse(points.begin(), points.end());
          }
        }
      },
      def.shape);

  ShapeSlot& slot = shapes_[index];
  if (made.empty()) {
    // The slot goes back with its generation unchanged, since no id was handed out for it.
    freeShapes_.push_back(index);
    const SceneObject* object = owner != nullptr ? &owner->Owner() : nullptr;
    device::LogWarning(std::string("physics: ") + (object != nullptr ? object->name + ": " : "") +
                       "collider refused, " + (refused.empty() ? "it has no shape" : refused));
    return {};
  }
  slot.fixtures = std::move(made);
  slot.body = bodyId.index;
  // Serials only grow, while slot indices are reused. They therefore identify a shape in touching_
  // and give query results their order of creation.
  slot.serial = nextSerial_++;
  slot.owner = owner;
  slot.layer = def.layer;
  slot.live = true;
  ++liveShapes_;
  return {index, slot.generation};
}

void Box2dWorld::RemoveShape(ColliderId id) {
  if (!Exists(id)) return;
  ShapeSlot& slot = shapes_[id.index];
  b2Body* body = bodies_[slot.body].body;
  // Destroying a fixture that is touching something makes Box2D call EndContact, and Record only
  // accepts live slots, so FreeShape has to come after this loop.
  for (b2Fixture* f : slot.fixtures) body->DestroyFixture(f);
  FreeShape(id.index);
}

// Bookkeeping only: the Box2D fixtures must already be destroyed. The raised generation makes old
// ids fail Exists.
void Box2dWorld::FreeShape(std::uint32_t index) {
  ShapeSlot& slot = shapes_[index];
  slot.fixtures.clear();
  slot.owner = nullptr;
  slot.live = false;
  ++slot.generation;
  freeShapes_.push_back(index);
  --liveShapes_;
}

bool Box2dWorld::Exists(ColliderId id) const {
  return id.Valid() && id.index < shapes_.size() && shapes_[id.index].live &&
         shapes_[id.index].generation == id.generation;
}

void Box2dWorld::SetShapeLayer(ColliderId id, int layer) {
  if (!Exists(id)) return;
  ShapeSlot& slot = shapes_[id.index];
  slot.layer = layer;
  // SetFilterData also makes Box2D check the fixture's existing contacts against the new filter at
  // the next step.
  for (b2Fixture* f : slot.fixtures) f->SetFilterData(FilterFor(layer));
}

// Fixtures hold copies of their layer's mask, so a change to `masks` has to be carried to the
// existing shapes this way.
void Box2dWorld::RefilterAll() {
  for (ShapeSlot& slot : shapes_) {
    if (!slot.live) continue;
    for (b2Fixture* f : slot.fixtures) f->SetFilterData(FilterFor(slot.layer));
  }
}

// Null for an untagged fixture or a slot that is not live; callers skip those.
const Box2dWorld::ShapeSlot* Box2dWorld::ShapeOf(b2Fixture* fixture) const {
  const uintptr_t tag = fixture->GetUserData().pointer;
  if (tag == 0 || tag > shapes_.size()) return nullptr;
  const ShapeSlot& slot = shapes_[tag - 1];
  return slot.live ? &slot : nullptr;
}

// --- the step --------------------------------------------------------------------------------

void Box2dWorld::Step(float seconds) {
  // The order matters: moves made by code must reach Box2D before it simulates, or the write-back
  // would overwrite them.
  SyncFromObjects();
  world_.Step(seconds, kVelocityIterations, kPositionIterations);
  WriteBackToObjects();
}

void Box2dWorld::SyncFromObjects() {
  for (BodySlot& slot : bodies_) {
    // An object skipped here or just below keeps its old seen pose, so a move made while it is
    // inactive, or its body disabled, is picked up by the first sync that reaches it again.
    if (slot.body == nullptr || !slot.follows || !slot.body->IsEnabled()) continue;
    const SceneObject* object = slot.object.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) continue;
    const Transform& t = object->GetTransform();
    const Vec3 p = t.Position();
    const float angle = t.EulerAngles().z;
    // Only a pose that differs from the last one seen counts as a move by code. An untouched
    // object compares equal, so its body is not placed anew and woken at every step.
    if (p.x == slot.seenPosition.x && p.y == slot.seenPosition.y && angle == slot.seenAngle) continue;
    slot.body->SetTransform(b2Vec2(p.x, p.y), Radians(angle));
    if (slot.body->GetType() != b2_staticBody) slot.body->SetAwake(true);
    slot.seenPosition = {p.x, p.y};
    slot.seenAngle = angle;
  }
}

void Box2dWorld::WriteBackToObjects() {
  for (BodySlot& slot : bodies_) {
    b2Body* body = slot.body;
    if (body == nullptr || !slot.follows || body->GetType() == b2_staticBody || !body->IsEnabled() ||
        !body->IsAwake()) {
      continue;
    }
    SceneObject* object = slot.object.Get();
    if (object == nullptr) continue;
    Transform& t = object->GetTransform();
    const b2Vec2 p = body->GetPosition();
    // Physics knows only x, y and the turn about z: the object's depth is kept, while its rotation
    // about x and y becomes 0.
    t.SetPosition({p.x, p.y, t.Position().z});
    t.SetRotation(QuatFromEulerDegrees({0, 0, Degrees(body->GetAngle())}));
    // Without this, the next sync would take the write-back for a move made by code.
    SeeObject(slot);
  }
}

void Box2dWorld::BeginContact(b2Contact* contact) { Record(contact, true); }
void Box2dWorld::EndContact(b2Contact* contact) { Record(contact, false); }

// Reduces contacts between fixtures to contacts between colliders and queues them. Box2D's world
// is locked while it calls its listener, so bodies and fixtures cannot be made or destroyed from
// here; the records wait for TakeContacts.
void Box2dWorld::Record(b2Contact* contact, bool begin) {
  const ShapeSlot* a = ShapeOf(contact->GetFixtureA());
  const ShapeSlot* b = ShapeOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) return;
  // A collider may be several Box2D fixtures (a stroke is): its touch with another collider
  // begins with the first pair of their fixtures that touches and ends with the last.
  const auto [low, high] = std::minmax(a->serial, b->serial);
  const auto pair = touching_.try_emplace({low, high}, 0).first;
  if (begin) {
    // A stroke that lands on a floor with two of its pieces counts 1, then 2, and reports one
    // beginning; as the pieces lift it counts 1, then 0, and reports one end.
    if (pair->second++ > 0) return;
  } else {
    if (--pair->second > 0) return;
    touching_.erase(pair);
  }
  ContactRecord record;
  record.a = a->owner;
  record.b = b->owner;
  record.begin = begin;
  record.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  // Only the beginning of a solid contact carries a point; Box2D computes no manifold for sensors.
  if (begin && !record.trigger && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    record.point = FromB2(manifold.points[0]);
  }
  contacts_.push_back(std::move(record));
}

std::vector<ContactRecord> Box2dWorld::TakeContacts() {
  std::vector<ContactRecord> out;
  // The swap leaves the queue empty, so each record is handed out once.
  out.swap(contacts_);
  return out;
}

// --- queries ---------------------------------------------------------------------------------

std::vector<Collider2D*> Box2dWorld::Sorted(std::vector<const ShapeSlot*> found) const {
  // Box2D reports fixtures in the order of its tree. Sorting by serial gives an order that does
  // not depend on it, and puts the repeats of a shape with several fixtures side by side for
  // unique.
  std::sort(found.begin(), found.end(), [](const ShapeSlot* a, const ShapeSlot* b) { return a->serial < b->serial; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<Collider2D*> out;
  for (const ShapeSlot* slot : found) {
    if (Collider2D* c = slot->owner.Get()) out.push_back(c);
  }
  return out;
}

namespace {

// Gathers the candidates whose bounding boxes meet the query's box; the caller still has to test
// the real shapes. `layers` picks by the layer a fixture is on, not by the layers it collides
// with.
class Collect final : public b2QueryCallback {
 public:
  explicit Collect(std::uint16_t layers) : layers_(layers) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if ((fixture->GetFilterData().categoryBits & layers_) != 0) fixtures.push_back(fixture);
    // True keeps the query going.
    return true;
  }
  std::vector<b2Fixture*> fixtures;

 private:
  std::uint16_t layers_;
};

}  // namespace

// A tiny box around the point finds the candidates and TestPoint decides. Box2D's TestPoint is
// false for edges and chains, so those are not found.
std::vector<Collider2D*> Box2dWorld::OverlapPoint(Vec2 point, std::uint16_t layers) const {
  Collect collect(layers);
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - kWeld, point.y - kWeld);
  box.upperBound = b2Vec2(point.x + kWeld, point.y + kWeld);
  world_.QueryAABB(&collect, box);
  std::vector<const ShapeSlot*> found;
  for (b2Fixture* f : collect.fixtures) {
    if (!f->GetBody()->IsEnabled() || !f->TestPoint(ToB2(point))) continue;
    if (const ShapeSlot* slot = ShapeOf(f)) found.push_back(slot);
  }
  return Sorted(std::move(found));
}

std::vector<Collider2D*> Box2dWorld::OverlapCircle(Vec2 center, float radius, std::uint16_t layers) const {
  Collect collect(layers);
  b2AABB box;
  box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
  box.upperBound = b2Vec2(center.x + radius, center.y + radius);
  world_.QueryAABB(&collect, box);
  b2CircleShape probe;
  probe.m_radius = std::max(radius, 0.0f);
  b2Transform at;
  at.Set(ToB2(center), 0);
  std::vector<const ShapeSlot*> found;
  for (b2Fixture* f : collect.fixtures) {
    if (!f->GetBody()->IsEnabled()) continue;
    const b2Shape* shape = f->GetShape();
    // A chain has one child per edge, and one overlapping child is enough. Unlike OverlapPoint,
    // this finds edges and chains as well.
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      if (b2TestOverlap(shape, child, &probe, 0, f->GetBody()->GetTransform(), at)) {
        if (const ShapeSlot* slot = ShapeOf(f)) found.push_back(slot);
        break;
      }
    }
  }
  return Sorted(std::move(found));
}

std::optional<RaycastHit> Box2dWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint16_t layers) const {
  const float length = glm::length(direction);
  // The negated tests turn away NaN along with zero and negative values.
  if (!(length > 0) || !(distance > 0)) return std::nullopt;
  const Vec2 unit = direction / length;
  class Nearest final : public b2RayCastCallback {
   public:
    Nearest(const Box2dWorld& owner, std::uint16_t layers) : owner_(owner), layers_(layers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      // Returning -1 makes Box2D ignore this fixture and carry on with the ray unchanged.
      if ((fixture->GetFilterData().categoryBits & layers_) == 0 || !fixture->GetBody()->IsEnabled()) return -1;
      const ShapeSlot* slot = owner_.ShapeOf(fixture);
      if (slot == nullptr || slot->owner.Get() == nullptr) return -1;
      hit = RaycastHit{.collider = slot->owner.Get(), .point = FromB2(point), .normal = FromB2(normal), .distance = 0};
      hitFraction = fraction;
      // Clips the ray at this hit, so later reports can only be as near or nearer, and the last
      // one stored is the nearest.
      return fraction;
    }
    std::optional<RaycastHit> hit;
    float hitFraction = 1;

   private:
    const Box2dWorld& owner_;
    std::uint16_t layers_;
  } nearest(*this, layers);
  world_.RayCast(&nearest, ToB2(origin), ToB2(origin + unit * distance));
  // The fraction is of the whole ray: 0.35 along a distance of 10 is 3.5. It does not depend on
  // the length of `direction`, which was normalized.
  if (nearest.hit) nearest.hit->distance = nearest.hitFraction * distance;
  return nearest.hit;
}

// Gives one outline per fixture, so a stroke shows as its boxes and discs, and a chain appears
// twice, once for each way it was laid. Shape points are in the body's frame and go through its
// transform to reach world space.
std::vector<Outline> Box2dWorld::Outlines() const {
  constexpr int kCircleSides = 24;
  std::vector<Outline> out;
  for (const b2Body* body = world_.GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    const b2Transform& xf = body->GetTransform();
    const auto world = [&xf](const b2Vec2& local) { return FromB2(b2Mul(xf, local)); };
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      Outline outline;
      outline.trigger = f->IsSensor();
      outline.bodyType = FromB2(body->GetType());
      outline.awake = body->IsAwake();
      const b2Shape* shape = f->GetShape();
      switch (shape->GetType()) {
        case b2Shape::e_circle: {
          const auto* circle = static_cast<const b2CircleShape*>(shape);
          for (int i = 0; i < kCircleSides; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
            outline.points.push_back(
                world(circle->m_p + b2Vec2(circle->m_radius * std::cos(a), circle->m_radius * std::sin(a))));
          }
          break;
        }
        case b2Shape::e_polygon: {
          const auto* polygon = static_cast<const b2PolygonShape*>(shape);
          for (int32 i = 0; i < polygon->m_count; ++i) outline.points.push_back(world(polygon->m_vertices[i]));
          break;
        }
        case b2Shape::e_edge: {
          const auto* edge = static_cast<const b2EdgeShape*>(shape);
          outline.points = {world(edge->m_vertex1), world(edge->m_vertex2)};
          outline.closed = false;
          break;
        }
        case b2Shape::e_chain: {
          const auto* chain = static_cast<const b2ChainShape*>(shape);
          for (int32 i = 0; i < chain->m_count; ++i) outline.points.push_back(world(chain->m_vertices[i]));
          outline.closed = false;  // a loop repeats its first point at the end
          break;
        }
        default:
          // Moves on to the next fixture, so an outline without points is not added.
          continue;
      }
      out.push_back(std::move(outline));
    }
  }
  return out;
}

// Covers position, angle and velocities of the bodies in slot order, skipping free slots. Shapes,
// contacts and sleep are left out, so a difference there shows only once it changes how a body
// moves.
std::uint64_t Box2dWorld::StateHash() const {
  std::uint64_t hash = kStateHashSeed;
  for (const BodySlot& slot : bodies_) {
    if (slot.body == nullptr) continue;
    HashBytes(hash, slot.body->GetPosition().x);
    HashBytes(hash, slot.body->GetPosition().y);
    HashBytes(hash, slot.body->GetAngle());
    HashBytes(hash, slot.body->GetLinearVelocity().x);
    HashBytes(hash, slot.body->GetLinearVelocity().y);
    HashBytes(hash, slot.body->GetAngularVelocity());
  }
  return hash;
}

}  // namespace engine::physics2d::detail
