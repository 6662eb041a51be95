#pragma once
// World: the scene's 2D physics, a scene service over Box2D that the runtime steps in its fixed
// step (Clock::kFixedDeltaTime of game time, never a variable step). Components (Rigidbody2D,
// the colliders) create their bodies and shapes here; game code normally talks to those.
//
// One fixed step, in this order:
//   1. bodies whose objects were moved or turned by code since the last step are put where their
//      objects now are (and woken), so that setting a transform moves its body
//   2. Box2D steps (8 velocity and 3 position iterations); forces added since the last step act
//      over it and are cleared
//   3. the objects of moving bodies take their bodies' world position (x, y; z is kept) and
//      rotation about Z
//   4. the contact and trigger begins and ends of the step are delivered, in the order Box2D
//      found them, to the handlers on both colliders' objects (handlers.h). Box2D's callbacks
//      only record them; a handler may create, move or destroy anything. A collider made of
//      several Box2D pieces (a stroke) begins and ends each touch once. An event whose either
//      collider was destroyed before it is delivered reaches neither side.
//
// Bodies and shapes are made when first needed after their component is enabled: at the next
// step or query, or the component's next physics call. So settings given to a component right
// after AddComponent count; later changes to a collider's fields need its Refresh().
//
// Sleeping bodies are not written back. Ends caused outside a step (a collider or body removed,
// an object deactivated) are delivered after the next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/types.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::physics2d {

namespace detail {
class Box2dWorld;
}

struct RaycastHit {
  Collider2D* collider = nullptr;
  Vec2 point{0, 0};
  Vec2 normal{0, 0};
  float distance = 0;
};

class World {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};

  World();
  /// The scene's world, added as a service the first time it is asked for (the runtime adds it
  /// at start-up and steps it; a bare scene in a test steps it by hand).
  [[nodiscard]] static World& Of(Scene& scene);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  [[nodiscard]] Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  /// Whether colliders on layers `a` and `b` touch (all pairs do until told otherwise).
  void SetLayersCollide(int a, int b, bool collide);
  [[nodiscard]] bool LayersCollide(int a, int b) const;

  // --- bodies -------------------------------------------------------------------------------
  /// A body; with `object`, the body follows it as the step table says.
  BodyId CreateBody(const BodyDef& def, SceneObject* object = nullptr);
  /// Removes the body with its shapes. Ids of destroyed bodies are ignored everywhere.
  void DestroyBody(BodyId body);
  [[nodiscard]] bool Exists(BodyId body) const;
  [[nodiscard]] std::size_t BodyCount() const;

  [[nodiscard]] Vec2 Position(BodyId body) const;
  [[nodiscard]] float Angle(BodyId body) const;
  /// Puts the body at once (its object follows at the next step).
  void SetPose(BodyId body, Vec2 position, float angle);
  [[nodiscard]] Vec2 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vec2 velocity);
  [[nodiscard]] float AngularVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, float degreesPerSecond);
  /// At the body's centre of mass; wakes it.
  void AddForce(BodyId body, Vec2 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId body, float torque, ForceMode mode = ForceMode::Force);
  [[nodiscard]] BodyType Type(BodyId body) const;
  void SetType(BodyId body, BodyType type);
  void SetGravityScale(BodyId body, float scale);
  [[nodiscard]] bool Awake(BodyId body) const;
  void SetAwake(BodyId body, bool awake);
  /// A disabled body keeps its state (pose, velocity) but takes no part in the world.
  void SetEnabled(BodyId body, bool enabled);
  [[nodiscard]] float Mass(BodyId body) const;

  // --- shapes -------------------------------------------------------------------------------
  /// Adds a shape to `body`, owned by the `owner` component (events and queries report it).
  /// A shape Box2D cannot take (a polygon of fewer than 3 distinct points, an edge or chain of
  /// fewer than 2, a non-positive radius or size) is refused with a log line: the id is invalid.
  ColliderId AddShape(BodyId body, const ShapeDef& def, Collider2D* owner = nullptr);
  void RemoveShape(ColliderId shape);
  [[nodiscard]] bool Exists(ColliderId shape) const;
  /// Moves the shape to another layer's filtering.
  void SetShapeLayer(ColliderId shape, int layer);
  [[nodiscard]] std::size_t ShapeCount() const;
  /// Pairs of shapes whose bounds overlap now, touching or not (Box2D's contacts).
  [[nodiscard]] std::size_t ContactCount() const;

  // --- the step -----------------------------------------------------------------------------
  void Step(double seconds);
  /// Makes the bodies and shapes of components enabled since the last call.
  void Flush();

  // --- queries (world space; triggers included; `layers` a mask of layers) ----------------
  /// Every collider containing `point`, in creation order.
  [[nodiscard]] std::vector<Collider2D*> OverlapPoint(Vec2 point, std::uint16_t layers = kAllLayers);
  /// Every collider overlapping the circle, in creation order.
  [[nodiscard]] std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, std::uint16_t layers = kAllLayers);
  /// The nearest collider hit from `origin` along `direction` within `distance`.
  [[nodiscard]] std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  std::uint16_t layers = kAllLayers);

  /// Every shape's outline in world space, for the debug view.
  [[nodiscard]] std::vector<Outline> Outlines() const;
  /// A hash of every body's pose and velocity, in creation order: equal runs give equal hashes.
  [[nodiscard]] std::uint64_t StateHash() const;

  /// Filled by Step, for tests and benchmarks: events delivered by the last step.
  [[nodiscard]] std::size_t LastStepEvents() const noexcept { return lastStepEvents_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  void Enabled(Rigidbody2D& body) { pendingBodies_.emplace_back(&body); }
  void Enabled(Collider2D& collider) { pendingColliders_.emplace_back(&collider); }

  std::vector<Ref<Rigidbody2D>> pendingBodies_;
  std::vector<Ref<Collider2D>> pendingColliders_;
  std::unique_ptr<detail::Box2dWorld> impl_;
  std::size_t lastStepEvents_ = 0;
};

}  // namespace engine::physics2d
