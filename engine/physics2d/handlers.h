#pragma once
// What 2D physics tells components, as interfaces a component inherits. Every call reaches the
// active, enabled components of the collider's own object that implement the interface, after
// the fixed step (contacts, triggers) or in the input phase (pointer), never from inside Box2D.
// Each method has an empty default, so a component overrides only what it wants to hear.
#include "engine/math/math.h"

namespace engine::physics2d {

class Collider2D;

/// A touch between two solid colliders.
struct Collision2D {
  Collider2D* collider = nullptr;  // the receiver's own collider
  Collider2D* other = nullptr;
  /// A point of the first contact (begins only; zero when Box2D had none yet).
  Vec2 point{0, 0};
};

class CollisionHandler2D {
 public:
  virtual ~CollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

/// An overlap in which one collider or both are triggers. `other` is the collider met.
class TriggerHandler2D {
 public:
  virtual ~TriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

struct ColliderPointerEvent {
  int pointerId = 0;
  Vec2 screenPosition{0, 0};  // px, origin bottom-left, y up
  Vec2 worldPosition{0, 0};   // through the main camera
};

/// The pointer on colliders (pointer_router.h has the frame table).
class ColliderPointerHandler {
 public:
  virtual ~ColliderPointerHandler() = default;
  /// A press landed on this collider (it was the topmost under the pointer).
  virtual void OnColliderPointerDown(const ColliderPointerEvent& /*event*/) {}
  /// Once a frame, after the frame's events, while a press that landed here is held.
  virtual void OnColliderPointerHeld(const ColliderPointerEvent& /*event*/) {}
  /// The press that landed here ended, wherever the pointer is now.
  virtual void OnColliderPointerUp(const ColliderPointerEvent& /*event*/) {}
  /// A pressed pointer came over this collider (it is now the topmost under the pointer).
  virtual void OnColliderPointerEnter(const ColliderPointerEvent& /*event*/) {}
  /// A pressed pointer left this collider, or was lifted over it.
  virtual void OnColliderPointerExit(const ColliderPointerEvent& /*event*/) {}
};

}  // namespace engine::physics2d
