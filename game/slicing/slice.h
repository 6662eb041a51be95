#pragma once
// Slice: cuts a mesh in two along a plane, as pure geometry. It checks the mesh and the plane,
// tells a plane that leaves one side without triangles ("not cut": the caller keeps the object
// whole) and otherwise returns the two pieces' meshes in a SlicesMetadata.
//
//   auto result = Slice(mesh, Plane::FromNormalAndPoint(normal, point), settings);
//   if (result.status == SliceStatus::Cut) use(result.pieces->PositiveSideMesh(), ...);
#include <cstddef>
#include <optional>
#include <string>

#include "engine/mesh/mesh.h"
#include "game/slicing/mesh_side.h"
#include "game/slicing/plane.h"
#include "game/slicing/slice_settings.h"
#include "game/slicing/slices_metadata.h"

namespace game::slicing {

enum class SliceStatus {
  Cut,      // two pieces, each with at least one triangle
  NotCut,   // every triangle lies on one side (or there are none); nothing was made
  Refused,  // the mesh or the plane cannot be cut; nothing was made
};

enum class SliceFault {
  InvalidMesh,          // see meshError
  PlaneNotFinite,       // a component of the normal, or the distance, is NaN or infinite
  ZeroPlaneNormal,      // the normal is (0, 0, 0): the plane has no sides
  PlaneValueNotFinite,  // n·p + d overflows at a vertex (a normal or distance far too large)
};

struct SliceError {
  SliceFault fault = SliceFault::InvalidMesh;
  std::optional<engine::mesh::MeshError> meshError;  // with InvalidMesh
  std::size_t index = 0;                             // the vertex, with PlaneValueNotFinite
  std::string message;
};

struct SliceResult {
  SliceStatus status = SliceStatus::Refused;
  /// With Cut: the two pieces.
  std::optional<SlicesMetadata> pieces;
  /// With NotCut: the side every triangle lies on (Negative for a mesh without triangles).
  MeshSide wholeSide = MeshSide::Negative;
  /// With Refused: what is wrong.
  std::optional<SliceError> error;
};

/// Cuts `mesh` along `plane` (in the mesh's space) with `settings`. Linear in the mesh's size.
[[nodiscard]] SliceResult Slice(const engine::mesh::Mesh& mesh, const Plane& plane, const SliceSettings& settings);

}  // namespace game::slicing
