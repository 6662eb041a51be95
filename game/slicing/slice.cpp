/*
 * Decides whether a plane really divides a mesh and hands only true cuts on to the geometry code.
 * Plane and mesh are checked first, then each vertex gets a side, and the sum of sides per
 * triangle tells whole triangles from split ones.
 */
#include "game/slicing/slice.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace game::slicing {
namespace {

SliceResult Refuse(SliceFault fault, std::string message, std::size_t index = 0,
                   std::optional<engine::mesh::MeshError> meshError = std::nullopt) {
  SliceResult result;
  result.status = SliceStatus::Refused;
  result.error =
      SliceError{.fault = fault, .meshError = std::move(meshError), .index = index, .message = std::move(message)};
  return result;
}

std::string Describe(const Plane& plane) {
  std::ostringstream out;
  out << "normal (" << plane.normal.x << ", " << plane.normal.y << ", " << plane.normal.z << "), distance "
      << plane.distance;
  return out.str();
}

}  // namespace

SliceResult Slice(const engine::mesh::Mesh& mesh, const Plane& plane, const SliceSettings& settings) {
  const engine::Vec3& n = plane.normal;
  // NaN never equals 0, so the zero test below would not catch it.
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z) || !std::isfinite(plane.distance))
    return Refuse(SliceFault::PlaneNotFinite, "cannot cut along the plane with " + Describe(plane) + ": not finite");
  if (n.x == 0 && n.y == 0 && n.z == 0)
    return Refuse(SliceFault::ZeroPlaneNormal,
                  "cannot cut along the plane with " + Describe(plane) + ": a zero normal has no sides");
  if (auto error = mesh.Validate()) {
    std::string message = "cannot cut the mesh: " + error->message;
    const std::size_t index = error->index;
    return Refuse(SliceFault::InvalidMesh, std::move(message), index, std::move(error));
  }

  // The side of every vertex, once: the triangles and the crossings read it from here.
  const std::size_t vertexCount = mesh.VertexCount();
  std::vector<std::uint8_t> positive(vertexCount);
  bool finite = true;
  for (std::size_t i = 0; i < vertexCount; ++i) {
    const float value = plane.GetDistanceToPoint(mesh.positions[i]);
    // Strictly greater, as in Plane::SideOf: a vertex with value 0 counts as negative, so a
    // triangle with values 0, 2 and 3 is split.
    positive[i] = value > 0;
    // A NaN fails this comparison too, so one flag covers both kinds of bad value.
    finite &= std::abs(value) <= std::numeric_limits<float>::max();
  }
  if (!finite) {
    std::size_t i = 0;
    while (std::isfinite(plane.GetDistanceToPoint(mesh.positions[i]))) ++i;
    return Refuse(SliceFault::PlaneValueNotFinite,
                  "cannot cut along the plane with " + Describe(plane) + ": its value at vertex " + std::to_string(i) +
                      " overflows",
                  i);
  }

  detail::TriangleCounts counts;
  const std::vector<std::uint32_t>& triangles = mesh.triangles;
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    const int sides = positive[triangles[t]] + positive[triangles[t + 1]] + positive[triangles[t + 2]];
    counts.wholePositive += sides == 3;
    counts.wholeNegative += sides == 0;
  }
  counts.split = mesh.TriangleCount() - counts.wholePositive - counts.wholeNegative;
  // A split triangle gives both sides something, and so do whole ones on each side: 5 positive, 7
  // negative and 0 split is still a cut, while 12, 0 and 0 is not.
  if (counts.split == 0 && (counts.wholePositive == 0 || counts.wholeNegative == 0)) {
    SliceResult result;
    result.status = SliceStatus::NotCut;
    result.wholeSide = counts.wholePositive > 0 ? MeshSide::Positive : MeshSide::Negative;
    return result;
  }

  SliceResult result;
  result.status = SliceStatus::Cut;
  // The counts must come from this same `positive`: counts.split fixes how many cap slots stand at
  // the front of each solid piece.
  result.pieces.emplace(detail::MakeSlicesMetadata(mesh, plane, settings, positive, counts));
  return result;
}

}  // namespace game::slicing
