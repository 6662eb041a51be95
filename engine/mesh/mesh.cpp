/*
 * Decides whether a mesh is usable and, if not, describes the first fault. Validate() compares the
 * list sizes, then runs quick passes over whole lists; the per-entry loops, which find the index
 * and build the message, run only after a quick pass has failed. The two stages must therefore
 * accept exactly the same values: a limit changed in one has to change in the other.
 */
#include "engine/mesh/mesh.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace engine::mesh {
namespace {

MeshError Fault(MeshFault fault, std::size_t index, const std::string& message) {
  return {.fault = fault, .index = index, .message = message};
}

template <typename Vec>
std::string Show(const Vec& v) {
  std::ostringstream out;
  out << "(";
  for (int i = 0; i < Vec::length(); ++i) out << (i ? ", " : "") << v[i];
  out << ")";
  return out.str();
}

template <typename Vec>
bool Finite(const Vec& v) {
  for (int i = 0; i < Vec::length(); ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

template <typename Vec>
bool InRange(const Vec& v) {
  // The comparison is negated so that NaN fails as well: NaN <= limit is false, whereas testing
  // for > limit would let it through.
  for (int i = 0; i < Vec::length(); ++i)
    if (!(std::abs(v[i]) <= kMaxCoordinate)) return false;
  return true;
}

// Branch-free passes that the compiler can vectorise (components by name: glm's operator[]
// checks its index); the detailed search below runs only when one of them fails, so a good mesh
// costs one streaming read of each list.
bool AllInRange(const std::vector<Vec3>& values) {
  bool ok = true;
  for (const Vec3& v : values) {  // false for NaN too
    ok &= std::abs(v.x) <= kMaxCoordinate;
    ok &= std::abs(v.y) <= kMaxCoordinate;
    ok &= std::abs(v.z) <= kMaxCoordinate;
  }
  return ok;
}

bool AllInRange(const std::vector<Vec2>& values) {
  bool ok = true;
  for (const Vec2& v : values) {
    ok &= std::abs(v.x) <= kMaxCoordinate;
    ok &= std::abs(v.y) <= kMaxCoordinate;
  }
  return ok;
}

bool AllFinite(const std::vector<Vec3>& values) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  bool ok = true;
  // Infinity is above the largest float and NaN fails every comparison, so this agrees with
  // std::isfinite. Normals are checked for nothing more; their length is not tested.
  for (const Vec3& v : values) {
    ok &= std::abs(v.x) <= kLargest;
    ok &= std::abs(v.y) <= kLargest;
    ok &= std::abs(v.z) <= kLargest;
  }
  return ok;
}

// An empty list gives 0, the same as a list holding only index 0, so the caller has to test for
// emptiness itself.
std::uint32_t MaxIndex(const std::vector<std::uint32_t>& indices) {
  std::uint32_t largest = 0;
  for (std::uint32_t index : indices) largest = index > largest ? index : largest;
  return largest;
}

}  // namespace

std::optional<MeshError> Mesh::Validate() const {
  const std::size_t vertexCount = positions.size();
  // The size checks come first because the loops further down index normals and UVs by vertex
  // number.
  if (triangles.size() % 3 != 0)
    return Fault(MeshFault::TriangleListNotTriples, triangles.size(),
                 std::to_string(triangles.size()) + " triangle indices: not a multiple of 3");
  if (normals.size() != vertexCount)
    return Fault(MeshFault::NormalCountMismatch, normals.size(),
                 std::to_string(normals.size()) + " normals for " + std::to_string(vertexCount) +
                     " vertices: one normal per vertex");
  if (uvs.size() != vertexCount)
    return Fault(
        MeshFault::UvCountMismatch, uvs.size(),
        std::to_string(uvs.size()) + " UVs for " + std::to_string(vertexCount) + " vertices: one UV per vertex");
  // The empty test matters for a mesh with no vertices, where 0 < 0 would be false; with it a
  // wholly empty mesh is valid.
  const bool indicesOk = triangles.empty() || MaxIndex(triangles) < vertexCount;
  if (indicesOk && AllInRange(positions) && AllFinite(normals) && AllInRange(uvs)) return std::nullopt;
  // The reported index is the position in the index list, not the vertex: entry 7 belongs to
  // triangle 7 / 3 = 2.
  for (std::size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] >= vertexCount)
      return Fault(MeshFault::IndexOutOfRange, i,
                   "triangle index " + std::to_string(i) + " is " + std::to_string(triangles[i]) + ", but there are " +
                       std::to_string(vertexCount) + " vertices");
  for (std::size_t i = 0; i < vertexCount; ++i) {
    // Finiteness is tested before range because NaN and infinity fail both tests and would
    // otherwise be reported as out of range.
    if (!Finite(positions[i]))
      return Fault(MeshFault::PositionNotFinite, i,
                   "position " + std::to_string(i) + " is " + Show(positions[i]) + ": not finite");
    if (!InRange(positions[i]))
      return Fault(MeshFault::PositionOutOfRange, i,
                   "position " + std::to_string(i) + " is " + Show(positions[i]) + ": beyond ±1e12");
  }
  for (std::size_t i = 0; i < vertexCount; ++i)
    if (!Finite(normals[i]))
      return Fault(MeshFault::NormalNotFinite, i,
                   "normal " + std::to_string(i) + " is " + Show(normals[i]) + ": not finite");
  for (std::size_t i = 0; i < vertexCount; ++i) {
    if (!Finite(uvs[i]))
      return Fault(MeshFault::UvNotFinite, i, "UV " + std::to_string(i) + " is " + Show(uvs[i]) + ": not finite");
    if (!InRange(uvs[i]))
      return Fault(MeshFault::UvOutOfRange, i, "UV " + std::to_string(i) + " is " + Show(uvs[i]) + ": beyond ±1e12");
  }
  return std::nullopt;
}

}  // namespace engine::mesh
