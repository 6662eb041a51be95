#pragma once
// Slicer: cuts a scene object in two. The geometry is Slice's (slice.h); this makes the two piece
// objects that carry it: each a copy of the cut object's look, placement, size and tag with the
// piece's mesh, a Sliceable, a convex mesh collider and a rigid body, so the pieces fall and
// collide. The caller destroys the object that was cut.
//
//   if (auto pieces = Slicer::Slice(plane, phone, holder)) { ... (*pieces)[0] is "Phone_positive" }
//
// Nothing is made, and the object is left as it is, when
//   - it has no Sliceable: the error kNotSliceable is logged;
//   - it has no mesh filter with a mesh (logged);
//   - the plane leaves one side without triangles or cannot cut (a zero normal): nothing to cut.
#include <array>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/mesh/mesh.h"
#include "game/slicing/plane.h"

namespace game::slicing {

struct Pieces {
  engine::SceneObject* positive = nullptr;
  engine::SceneObject* negative = nullptr;
};

class Slicer {
 public:
  static constexpr const char* kNotSliceable =
      "Cannot slice non sliceable object, add the sliceable script to the object or inherit from sliceable to "
      "support slicing";

  /// Cuts `objectToCut` along `plane`, given in its local space. The pieces, positive side first,
  /// are named "{name}_positive" and "{name}_negative" and made under `parent` (the scene's root
  /// for nullptr), where they keep the cut object's world pose and world scale.
  static std::optional<Pieces> Slice(const Plane& plane, engine::SceneObject& objectToCut,
                                     engine::SceneObject* parent = nullptr);

  /// A new object under `parent` with a mesh filter (no mesh yet), a mesh renderer of the
  /// source's material and a Sliceable of the source's piece settings, at the source's world
  /// position, rotation and scale, with its tag.
  static engine::SceneObject& CreateMeshObject(const engine::SceneObject& source, engine::SceneObject* parent);

  /// A convex mesh collider of `mesh` and a dynamic rigid body (mass 1, no drag) falling or not by
  /// `useGravity`.
  static void SetupCollidersAndRigidBodys(engine::SceneObject& object, const engine::mesh::Mesh& mesh, bool useGravity);
};

}  // namespace game::slicing
