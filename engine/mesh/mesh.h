#pragma once
// A triangle mesh as the 3D pieces of the game carry it: positions, triangle indices (three per
// triangle, counter-clockwise seen from outside), and one normal and one UV per vertex. The lists
// are plain and public so generators and the slicer fill them in place; Validate() says whether
// they form a usable mesh, and whatever reads a mesh from outside calls it first.
//
// Units: positions in the mesh's local scene units, UVs in texture units (0..1 across the
// texture, repeating beyond).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine::mesh {

/// Largest coordinate magnitude a position or UV may have, in scene (or texture) units. Far
/// beyond any scene, and small enough that the products of coordinates that cutting and shading
/// take (cross products, areas summed over a whole mesh) stay finite in float.
inline constexpr float kMaxCoordinate = 1e12f;

/// What makes a mesh unusable, in the order Validate() looks for it.
enum class MeshFault {
  TriangleListNotTriples,  // the index count is not a multiple of 3
  NormalCountMismatch,     // not one normal per vertex
  UvCountMismatch,         // not one UV per vertex
  IndexOutOfRange,         // a triangle refers to a vertex that does not exist
  PositionNotFinite,
  PositionOutOfRange,  // finite but beyond ±kMaxCoordinate
  NormalNotFinite,
  UvNotFinite,
  UvOutOfRange,
};

/// The first fault found: which list entry (the index into that list) and a sentence for the log.
struct MeshError {
  MeshFault fault = MeshFault::TriangleListNotTriples;
  std::size_t index = 0;
  std::string message;
};

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> triangles;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;

  [[nodiscard]] std::size_t VertexCount() const noexcept { return positions.size(); }
  [[nodiscard]] std::size_t TriangleCount() const noexcept { return triangles.size() / 3; }

  /// The first fault of the mesh, or nothing when every index is valid, there is one normal and
  /// one UV per vertex and every value is finite and in range. Linear in the size of the mesh.
  [[nodiscard]] std::optional<MeshError> Validate() const;
  [[nodiscard]] bool IsValid() const { return !Validate().has_value(); }

  friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace engine::mesh
