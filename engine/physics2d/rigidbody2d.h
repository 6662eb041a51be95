#pragma once
// Rigidbody2D: makes its object a body of the physics world: static, kinematic (moved by its
// velocity, pushes without being pushed) or dynamic (moved by gravity, forces and contacts). The
// colliders of its object are its shape. The body exists from the first time the component is
// enabled until it is destroyed; while its object is inactive the body is out of the world but
// keeps its pose and velocity. The object follows the body after every fixed step, and a body
// whose object code moves is put there before the next (world.h has the step table).
//
// The settings are read when the body is made (at the world's next step or query, or the first
// call below); use the setters to change them afterwards. Calls on a component that was never
// enabled do nothing and read 0.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics2d/types.h"

namespace engine::physics2d {

class World;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D&) = default;
  ~Rigidbody2D() override = default;

  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  bool bullet = false;

  [[nodiscard]] BodyId Id() const noexcept { return body_.id; }

  void SetBodyType(BodyType type);
  void SetGravityScale(float scale);

  [[nodiscard]] Vec2 Position() const;
  [[nodiscard]] float Rotation() const;  // degrees
  [[nodiscard]] Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  [[nodiscard]] float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  [[nodiscard]] bool IsAwake() const;
  void Sleep();
  void WakeUp();
  [[nodiscard]] float Mass() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class World;
  /// The body, made at the object's pose if it does not exist yet.
  BodyId EnsureBody();
  /// Makes the body, puts it in the world and gives it its object's colliders.
  void Materialize();
  /// The world with everything pending made, or nullptr.
  [[nodiscard]] World* Ready() const;

  struct Body {
    BodyId id{};
    Body() = default;
    Body(const Body& /*other*/) {}
    Body& operator=(const Body& /*other*/) { return *this; }
  };
  Body body_;
};

}  // namespace engine::physics2d
