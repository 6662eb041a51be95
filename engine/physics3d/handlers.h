#pragma once
// What 3D physics tells components, as interfaces a component inherits. Every call reaches the
// active, enabled components of the collider's own object that implement the interface, after
// the fixed step, never from inside Bullet. Each method has an empty default.
namespace engine::physics3d {

class Collider;

/// An overlap in which one collider or both are triggers. `other` is the collider met.
class TriggerHandler3D {
 public:
  virtual ~TriggerHandler3D() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine::physics3d
