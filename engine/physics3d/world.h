#pragma once
// World: the scene's 3D physics, a scene service over Bullet that the runtime steps in its fixed
// step (Clock::kFixedDeltaTime of game time). Bullet takes exactly one step of that length: no
// sub-steps of its own, no interpolation. Components (Rigidbody, the colliders) create their
// bodies and shapes here; game code normally talks to those.
//
// One fixed step, in this order:
//   1. bodies whose objects were moved or turned by code since the last step are put where their
//      objects now are (and woken); trigger volumes are put on their bodies
//   2. Bullet steps once; forces added since the last step act over it and are cleared
//   3. the objects of awake dynamic bodies take their bodies' world position and rotation
//   4. the trigger overlaps Bullet found in the step (its contact manifolds, at the poses the
//      step started from) are compared with the previous step's: each new pair is an enter, each
//      pair gone an exit, delivered to the TriggerHandler3Ds on both colliders' objects, in
//      collider creation order. Nothing is called from inside Bullet; a handler may create, move
//      or destroy anything. An event whose either collider was destroyed before it is delivered
//      reaches neither side.
//
// Bodies and shapes are made when first needed after their component is enabled: at the next
// step, or the component's next physics call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/types.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::physics3d {

namespace detail {
class BulletWorld;
}

class World {
 public:
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  World();
  /// The scene's world, added as a service the first time it is asked for (the runtime adds it
  /// at start-up and steps it; a bare scene in a test steps it by hand).
  [[nodiscard]] static World& Of(Scene& scene);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  [[nodiscard]] Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);

  // --- bodies -------------------------------------------------------------------------------
  /// A body; with `object`, the body follows it as the step table says.
  BodyId CreateBody(const BodyDef& def, SceneObject* object = nullptr);
  /// Removes the body with its shapes. Ids of destroyed bodies are ignored everywhere.
  void DestroyBody(BodyId body);
  [[nodiscard]] bool Exists(BodyId body) const;
  [[nodiscard]] std::size_t BodyCount() const;

  [[nodiscard]] Vec3 Position(BodyId body) const;
  [[nodiscard]] Quat Rotation(BodyId body) const;
  /// Puts the body at once (its object follows at the next step).
  void SetPose(BodyId body, Vec3 position, Quat rotation);
  [[nodiscard]] Vec3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vec3 velocity);
  [[nodiscard]] Vec3 AngularVelocity(BodyId body) const;  // radians per second
  /// At the centre of mass, world space; wakes the body. A force acts over the next step.
  void AddForce(BodyId body, Vec3 force);
  void AddImpulse(BodyId body, Vec3 impulse);
  [[nodiscard]] BodyType Type(BodyId body) const;
  void SetUseGravity(BodyId body, bool on);
  void SetMass(BodyId body, float mass);
  void SetDrag(BodyId body, float drag);
  [[nodiscard]] float Mass(BodyId body) const;  // 0 for static and kinematic bodies
  [[nodiscard]] bool Awake(BodyId body) const;
  /// A disabled body keeps its state but takes no part in the world.
  void SetEnabled(BodyId body, bool enabled);

  // --- shapes -------------------------------------------------------------------------------
  /// Adds a shape to `body`, owned by the `owner` component (events report it). A shape Bullet
  /// cannot take (a box with a size not above 0, a hull of fewer than 4 points or with no
  /// volume, a non-finite point) is refused with a log line: the id is invalid.
  ColliderId AddShape(BodyId body, const ShapeDef& def, Collider* owner = nullptr);
  void RemoveShape(ColliderId shape);
  [[nodiscard]] bool Exists(ColliderId shape) const;
  [[nodiscard]] std::size_t ShapeCount() const;
  /// Pairs of colliders overlapping a trigger after the last step.
  [[nodiscard]] std::size_t TriggerOverlapCount() const;

  // --- the step -----------------------------------------------------------------------------
  void Step(double seconds);
  /// Makes the bodies and shapes of components enabled since the last call.
  void Flush();

  /// A hash of every body's pose and velocities, in creation order: equal runs give equal hashes.
  [[nodiscard]] std::uint64_t StateHash() const;
  /// Filled by Step, for tests and benchmarks: events delivered by the last step.
  [[nodiscard]] std::size_t LastStepEvents() const noexcept { return lastStepEvents_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  void Enabled(Rigidbody& body) { pendingBodies_.emplace_back(&body); }
  void Enabled(Collider& collider) { pendingColliders_.emplace_back(&collider); }

  std::vector<Ref<Rigidbody>> pendingBodies_;
  std::vector<Ref<Collider>> pendingColliders_;
  std::unique_ptr<detail::BulletWorld> impl_;
  std::size_t lastStepEvents_ = 0;
};

}  // namespace engine::physics3d
