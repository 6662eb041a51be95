#pragma once
// SlicesMetadata: the two meshes one cut makes, computed once from the source mesh, the plane and
// the settings (ComputeNewMeshes), and read through PositiveSideMesh / NegativeSideMesh. It is
// made by Slice (slice.h), which checks the mesh and the plane first; nothing here touches a
// scene, a body or a renderer.
//
// How the cut runs, in order:
//   1. every source triangle goes whole to its side, or is split into three (one on the side of
//      its lone corner, two on the other) at the points where the plane crosses its two edges
//   2. solid: a fan of cap triangles round the halfway point closes each piece, in front of the
//      lists; hollow with reverse windings: a reversed copy of each side is appended
//   3. with smoothing: every normal of each side is recomputed from its triangles
//
// Which vertices are one: a vertex of a side stands for a source vertex or for the crossing of a
// source edge. A triangle taken whole reuses the side's first vertex for each of its source
// vertices (whichever triangle made it); a split triangle reuses vertices only with
// ShareVertices, and otherwise has corners of its own. Vertices at one position that come from
// different source vertices (a hard edge, a UV seam) stay apart, each with its own normal and UV.
//
// Cost: linear in the size of the mesh (arrays indexed by source vertex, a small hash table for
// the crossed edges, the cap built apart and placed in front once).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/mesh/mesh.h"
#include "game/slicing/mesh_side.h"
#include "game/slicing/plane.h"
#include "game/slicing/slice_settings.h"

namespace game::slicing {

/// The cut's one tolerance: a vector shorter than this counts as having no direction when it is
/// normalised (becoming zero). Scene units for the direction of an edge; square scene units for
/// the cross products that the cap's and the smoothed normals come from.
inline constexpr float kNormalizeEpsilon = 0.00001f;

class SlicesMetadata;
namespace detail {
/// How the source triangles fall: wholly on one side, or across the plane.
struct TriangleCounts {
  std::size_t wholePositive = 0;
  std::size_t wholeNegative = 0;
  std::size_t split = 0;
};
/// Slice's way in: checks done, it hands over the side of every source vertex (1: positive) and
/// the counts.
SlicesMetadata MakeSlicesMetadata(const engine::mesh::Mesh& mesh, const Plane& plane, const SliceSettings& settings,
                                  const std::vector<std::uint8_t>& positive, const TriangleCounts& counts);
}  // namespace detail

class SlicesMetadata {
 public:
  [[nodiscard]] const engine::mesh::Mesh& PositiveSideMesh() const noexcept { return positiveSide_; }
  [[nodiscard]] const engine::mesh::Mesh& NegativeSideMesh() const noexcept { return negativeSide_; }
  [[nodiscard]] const engine::mesh::Mesh& SideMesh(MeshSide side) const noexcept {
    return side == MeshSide::Positive ? positiveSide_ : negativeSide_;
  }
  /// Where the plane crosses triangle edges: two points per split triangle (A then B), in the
  /// order the triangles were split. Each pair is a segment of the cut's outline.
  [[nodiscard]] const std::vector<engine::Vec3>& PointsAlongPlane() const noexcept { return pointsAlongPlane_; }
  /// The cap's triangles stand first in each side's triangle list; this many (0 when hollow).
  [[nodiscard]] std::size_t CapTriangleCount() const noexcept { return capTriangles_; }
  [[nodiscard]] const Plane& GetPlane() const noexcept { return plane_; }
  [[nodiscard]] const SliceSettings& Settings() const noexcept { return settings_; }
  [[nodiscard]] bool IsSolid() const noexcept { return settings_.isSolid; }

 private:
  friend SlicesMetadata detail::MakeSlicesMetadata(const engine::mesh::Mesh&, const Plane&, const SliceSettings&,
                                                   const std::vector<std::uint8_t>&, const detail::TriangleCounts&);
  SlicesMetadata(const Plane& plane, const SliceSettings& settings) : plane_(plane), settings_(settings) {}

  /// The whole cut (steps 1 to 3 above).
  void ComputeNewMeshes(const engine::mesh::Mesh& mesh, const std::vector<std::uint8_t>& positive,
                        const detail::TriangleCounts& counts);
  /// Step 2, solid: the cap triangles into the places kept for them in front of each side.
  void JoinPointsAlongPlane();
  /// The fan's centre: halfway between the first point along the plane and the point furthest
  /// from it.
  [[nodiscard]] engine::Vec3 GetHalfwayPoint() const noexcept;
  /// Step 2, hollow: a reversed copy of every triangle, with its own vertices and flipped normals.
  static void AddReverseTriangleWinding(engine::mesh::Mesh& side);
  /// Step 3: area-weighted normals from the side's triangles.
  static void DoSmoothing(engine::mesh::Mesh& side);

  Plane plane_;
  SliceSettings settings_;
  engine::mesh::Mesh positiveSide_;
  engine::mesh::Mesh negativeSide_;
  std::vector<engine::Vec3> pointsAlongPlane_;
  /// Per pair of points along the plane: whether the positive side's split triangle runs along
  /// the segment from its first point to its second (the negative side's then runs back). The
  /// cap runs the other way, so each piece is closed.
  std::vector<std::uint8_t> positiveRunsForward_;
  std::size_t capTriangles_ = 0;
};

}  // namespace game::slicing
