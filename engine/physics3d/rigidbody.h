#pragma once
// Rigidbody: makes its object a body of the 3D physics world: static, kinematic (put where its
// object is put, pushes without being pushed) or dynamic (moved by gravity, forces and
// contacts). The solid colliders of its object are its shape. The body exists from the first
// time the component is enabled until it is destroyed; while its object is inactive the body is
// out of the world but keeps its pose and velocity. The object follows the body after every
// fixed step, and a body whose object code moves is put there before the next (world.h).
//
// The settings are read when the body is made (at the world's next step, or the first call
// below); use the setters to change them afterwards. Calls on a component that was never
// enabled do nothing and read 0.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics3d/types.h"

namespace engine::physics3d {

class World;

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;
  ~Rigidbody() override = default;

  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  /// Linear damping (types.h, BodyDef::drag).
  float drag = 0;
  bool useGravity = true;

  [[nodiscard]] BodyId Id() const noexcept { return body_.id; }

  void SetUseGravity(bool on);
  void SetMass(float kilograms);
  void SetDrag(float damping);

  [[nodiscard]] Vec3 Position() const;
  [[nodiscard]] Quat Rotation() const;
  [[nodiscard]] Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  /// A force in newtons (world space) at the centre of mass over the next fixed step.
  void AddForce(Vec3 force);
  /// A change of momentum in N·s (world space) at the centre of mass, at once.
  void AddImpulse(Vec3 impulse);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider;
  friend class World;
  BodyId EnsureBody();
  void Materialize();
  [[nodiscard]] World* Ready() const;

  struct Body {
    BodyId id{};
    Body() = default;
    Body(const Body& /*other*/) {}
    Body& operator=(const Body& /*other*/) { return *this; }
  };
  Body body_;
};

}  // namespace engine::physics3d
