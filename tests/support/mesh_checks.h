#pragma once
// What the mesh and slicing tests (and the slicer's fuzz target) check meshes with: volume,
// closedness, and random convex shapes and planes through them. Depends on the engine's mesh,
// its random source and the slicer's plane only.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/math/math.h"
#include "engine/mesh/mesh.h"
#include "engine/time/random.h"
#include "game/slicing/plane.h"

namespace support {

/// The volume enclosed by the mesh's triangles (positive when they face out), in cubic units,
/// summed in double. Meaningful for a closed mesh only.
[[nodiscard]] double SignedVolume(const engine::mesh::Mesh& mesh);

/// Whether the mesh is closed: with vertices told apart by position only, every edge is used as
/// often in one direction as in the other (edges of zero length do not count). Nothing when
/// closed, else the first edge that is not, for the failure message.
[[nodiscard]] std::optional<std::string> FindOpenEdge(const engine::mesh::Mesh& mesh);

/// The mesh with `transform` applied to its positions and its normals (by the inverse
/// transpose, made unit length); a mirroring transform also reverses the windings, so a closed
/// mesh keeps facing out.
[[nodiscard]] engine::mesh::Mesh Transformed(const engine::mesh::Mesh& mesh, const engine::Mat4& transform);

/// A random closed convex mesh: a box, UV sphere or phone slab of random tessellation, scaled,
/// sheared, rotated and moved at random. `description` says which, for failure messages.
[[nodiscard]] engine::mesh::Mesh RandomConvexMesh(engine::Random& random, std::string* description = nullptr);

/// A random plane through the inside of a convex mesh: through a random mix of its vertices,
/// facing a random way.
[[nodiscard]] game::slicing::Plane RandomPlaneThrough(const engine::mesh::Mesh& mesh, engine::Random& random);

}  // namespace support
