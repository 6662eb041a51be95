/*
 * Runs the same cut through the fast slicer and the reference, then turns the two outputs into one
 * gtest result that names the first difference. The status of the fast cut decides what is
 * compared: a refusal fails, an uncut mesh needs only an empty opposite side, and a real cut has
 * both sides and then the crossing points checked list by list.
 */
#include "tests/game/slicing/slice_compare.h"

#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "game/slicing/slice.h"

namespace reference {

using engine::mesh::Mesh;
using game::slicing::Plane;
using game::slicing::SliceSettings;
using game::slicing::SliceStatus;

namespace {

// Compares bytes, not values: 0.0f and -0.0f differ here although == calls them equal, and a NaN
// matches a NaN with the same bits.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
std::string Show(const T& v) {
  std::ostringstream out;
  // Nine significant digits tell any two different floats apart, so a last-bit mismatch shows in
  // the message.
  out.precision(9);
  if constexpr (std::is_same_v<T, std::uint32_t>) {
    out << v;
  } else {
    out << "(";
    for (int i = 0; i < T::length(); ++i) out << (i ? ", " : "") << v[i];
    out << ")";
  }
  return out.str();
}

// Sizes are compared first, which keeps slow[i] in range in the loop.
template <typename T>
::testing::AssertionResult SameList(const char* what, const std::vector<T>& fast, const std::vector<T>& slow) {
  if (fast.size() != slow.size())
    return ::testing::AssertionFailure() << what << ": " << fast.size() << " entries, the reference has "
                                         << slow.size();
  for (std::size_t i = 0; i < fast.size(); ++i)
    if (!SameBits(fast[i], slow[i]))
      return ::testing::AssertionFailure()
             << what << "[" << i << "] is " << Show(fast[i]) << ", the reference has " << Show(slow[i]);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameSide(const char* name, const Mesh& fast, const Side& slow) {
  const std::string side = name;
  // All four lists are compared before the loop starts; the first failure in this order is the one
  // returned.
  for (auto result : {SameList((side + " positions").c_str(), fast.positions, slow.vertices),
                      SameList((side + " triangles").c_str(), fast.triangles, slow.triangles),
                      SameList((side + " normals").c_str(), fast.normals, slow.normals),
                      SameList((side + " uvs").c_str(), fast.uvs, slow.uvs)})
    if (!result) return result;
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult MatchesReference(const Mesh& mesh, const Plane& plane, const SliceSettings& settings,
                                            VertexIdentity identity) {
  const auto result = game::slicing::Slice(mesh, plane, settings);
  const Output slow = Cut(mesh, plane, settings, identity);
  if (result.status == SliceStatus::Refused)
    return ::testing::AssertionFailure() << "refused: " << result.error->message;
  if (result.status == SliceStatus::NotCut) {
    // If the whole mesh is positive, the reference's negative side must be empty, and the other
    // way round. The whole side's own lists are not compared.
    const Side& empty = result.wholeSide == game::slicing::MeshSide::Positive ? slow.negative : slow.positive;
    if (!empty.triangles.empty() || !slow.pointsAlongPlane.empty())
      return ::testing::AssertionFailure()
             << "not cut, but the reference's other side has " << empty.triangles.size() / 3 << " triangles";
    return ::testing::AssertionSuccess();
  }
  const game::slicing::SlicesMetadata& pieces = *result.pieces;
  if (auto same = SameSide("positive", pieces.PositiveSideMesh(), slow.positive); !same) return same;
  if (auto same = SameSide("negative", pieces.NegativeSideMesh(), slow.negative); !same) return same;
  return SameList("points along the plane", pieces.PointsAlongPlane(), slow.pointsAlongPlane);
}

}  // namespace reference
