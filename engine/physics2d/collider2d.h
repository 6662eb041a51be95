#pragma once
// The 2D colliders: components that give their object a shape in the physics world. A collider
// joins the Rigidbody2D on its own object; an object without one gets a static body of its own,
// which still follows the object when code moves it. Shapes are in the object's local units,
// scaled by its world scale (the larger of |x| and |y| for radii) when the collider is enabled
// or refreshed. A collider is in the world while it is active and enabled (made at the world's
// next step or query: world.h). Call Refresh after changing its fields once it is in the world.
//
// Its layer for filtering is its object's layer (SceneObject::layer); after changing the layer,
// call RefreshLayer (physics2d::SetLayer does both).
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics2d/types.h"

namespace engine::physics2d {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  ~Collider2D() override = default;

  bool isTrigger = false;
  Material material{};
  /// The shape's centre in the object's local units.
  Vec2 offset{0, 0};

  [[nodiscard]] ColliderId Id() const noexcept { return attached_.id; }
  /// Whether the world holds this collider's shape now.
  [[nodiscard]] bool InWorld() const;
  /// The Rigidbody2D of its object, or nullptr.
  [[nodiscard]] Rigidbody2D* AttachedRigidbody() const;
  /// Whether the world point lies inside the shape (never for edges and chains).
  [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;
  /// Rebuilds the shape from the fields and the object's scale.
  void Refresh();
  /// Takes the object's current layer for filtering.
  void RefreshLayer();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// The shape in the body's frame, given the object's world scale.
  [[nodiscard]] virtual Shape MakeShape(Vec2 scale) const = 0;
  /// False while there is nothing to make (a polyline without points): no shape, no complaint.
  [[nodiscard]] virtual bool HasShape() const { return true; }

 private:
  friend class World;
  friend class Rigidbody2D;
  void Attach();
  void Detach();

  // What the world holds for it; a copy (a clone) starts unattached.
  struct Attachment {
    ColliderId id{};
    BodyId ownBody{};  // the static body of an object without a Rigidbody2D
    Attachment() = default;
    Attachment(const Attachment& /*other*/) {}
    Attachment& operator=(const Attachment& /*other*/) { return *this; }
  };
  Attachment attached_;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  [[nodiscard]] Shape MakeShape(Vec2 scale) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

 protected:
  [[nodiscard]] Shape MakeShape(Vec2 scale) const override;
};

/// A convex polygon of 3 to 8 points around `offset`.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

 protected:
  [[nodiscard]] Shape MakeShape(Vec2 scale) const override;
  [[nodiscard]] bool HasShape() const override;
};

/// An open polyline through `points` (plus `offset`). With edgeRadius 0, thin edges; with a
/// radius, a solid rounded stroke of that half-thickness (types.h, EdgeShape).
class EdgeCollider2D : public Collider2D {
 public:
  float edgeRadius = 0;

  [[nodiscard]] const std::vector<Vec2>& Points() const noexcept { return points_; }
  /// Replaces the points and rebuilds the shape.
  void SetPoints(std::vector<Vec2> points);

 protected:
  [[nodiscard]] Shape MakeShape(Vec2 scale) const override;
  [[nodiscard]] bool HasShape() const override;

 private:
  std::vector<Vec2> points_;
};

/// A chain of edges through `points`, closed when `loop`; scenery (no mass). One-sided: it
/// stops only what comes from the right of its direction (a loop drawn clockwise holds things
/// inside it, counter-clockwise keeps them out); an EdgeCollider2D stops both sides.
class ChainCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  bool loop = false;

 protected:
  [[nodiscard]] Shape MakeShape(Vec2 scale) const override;
  [[nodiscard]] bool HasShape() const override;
};

/// Sets `object`'s layer and moves its colliders to it.
void SetLayer(SceneObject& object, int layer);

}  // namespace engine::physics2d
