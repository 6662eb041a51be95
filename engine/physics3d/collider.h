#pragma once
// The 3D colliders: components that give their object a shape in the physics world. A collider
// joins the Rigidbody on its own object; an object without one gets a static body of its own,
// which still follows the object when code moves it. Shapes are in the object's local units,
// scaled by its world scale when the collider is enabled or refreshed. A collider is in the
// world while it is active and enabled (made at the world's next step). Call Refresh after
// changing its fields once it is in the world.
#include <optional>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/mesh/mesh.h"
#include "engine/physics3d/types.h"

namespace engine::physics3d {

class Rigidbody;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider&) = default;
  ~Collider() override = default;

  bool isTrigger = false;
  float friction = 0.5f;
  float restitution = 0;
  /// The shape's centre in the object's local units.
  Vec3 offset{0, 0, 0};

  [[nodiscard]] ColliderId Id() const noexcept { return attached_.id; }
  /// Whether the world holds this collider's shape now (false for a shape it refused).
  [[nodiscard]] bool InWorld() const;
  [[nodiscard]] Rigidbody* AttachedRigidbody() const;
  /// Rebuilds the shape from the fields and the object's scale.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// The shape in the body's frame given the object's world scale, or nothing to make.
  [[nodiscard]] virtual std::optional<Shape> MakeShape(Vec3 scale) const = 0;

 private:
  friend class World;
  friend class Rigidbody;
  void Attach();
  void Detach();

  // What the world holds for it; a copy (a clone) starts unattached.
  struct Attachment {
    ColliderId id{};
    BodyId ownBody{};      // the static body of an object without a Rigidbody
    bool refused = false;  // its shape was refused (logged once, until Refresh or re-enable)
    Attachment() = default;
    Attachment(const Attachment& /*other*/) {}
    Attachment& operator=(const Attachment& /*other*/) { return *this; }
  };
  Attachment attached_;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

 protected:
  [[nodiscard]] std::optional<Shape> MakeShape(Vec3 scale) const override;
};

/// A mesh as a collider. Only convex use is supported: the shape is the convex hull of the
/// mesh's positions. A mesh that fails Validate(), has no triangles, or whose hull has no volume
/// (a flat mesh) makes no shape: the world logs it and the collider stays out of the world.
/// With `convex` false nothing is made either (a log line says so).
class MeshCollider : public Collider {
 public:
  mesh::Mesh mesh;
  bool convex = true;

 protected:
  [[nodiscard]] std::optional<Shape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine::physics3d
