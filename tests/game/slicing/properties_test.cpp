// What a solid cut of a closed convex mesh must be, whatever the mesh and the plane: the two
// pieces' volumes add up to the source's, each piece is closed, and each cap faces away from its
// piece. On named awkward cuts and on random convex meshes and planes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/mesh/generators.h"
#include "game/slicing/slice.h"
#include "tests/support/case_name.h"
#include "tests/support/mesh_checks.h"

namespace {

using engine::Vec3;
using engine::mesh::Mesh;
using game::slicing::MeshSide;
using game::slicing::Plane;
using game::slicing::SliceSettings;
using game::slicing::SliceStatus;
namespace gen = engine::mesh;

double Extent(const Mesh& mesh) {
  Vec3 low = mesh.positions.front(), high = low;
  for (const Vec3& p : mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return glm::length(high - low);
}

/// Every cap triangle that has an area faces away from its piece: by its winding and by its
/// corners' normals. (A cap triangle without area, whose corners lie on one line, has no facing.)
::testing::AssertionResult CapsFaceAway(const game::slicing::SlicesMetadata& pieces, double extent) {
  const Vec3 n = glm::normalize(pieces.GetPlane().normal);
  for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
    const Mesh& mesh = pieces.SideMesh(side);
    const float away = side == MeshSide::Positive ? -1.0f : 1.0f;  // the piece lies on the other side
    for (std::size_t t = 0; t < pieces.CapTriangleCount(); ++t) {
      const std::uint32_t* corner = &mesh.triangles[3 * t];
      const Vec3 a = mesh.positions[corner[0]], b = mesh.positions[corner[1]], c = mesh.positions[corner[2]];
      const Vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-4 * extent * extent) continue;
      const char* name = side == MeshSide::Positive ? "positive" : "negative";
      if (glm::dot(glm::normalize(face), n) * away < 0.999f)
        return ::testing::AssertionFailure() << name << " cap triangle " << t << " is wound facing into its piece";
      for (int k = 0; k < 3; ++k)
        if (glm::dot(mesh.normals[corner[k]], n) * away < 0.999f)
          return ::testing::AssertionFailure()
                 << name << " cap triangle " << t << " corner " << k << "'s normal does not face away";
    }
  }
  return ::testing::AssertionSuccess();
}

/// Cuts solid and checks the three properties; false when the plane did not cut.
bool CheckSolidCut(const Mesh& mesh, const Plane& plane, const SliceSettings& settings, const std::string& what) {
  const auto result = game::slicing::Slice(mesh, plane, settings);
  EXPECT_NE(result.status, SliceStatus::Refused) << what;
  if (result.status != SliceStatus::Cut) return false;
  const auto& pieces = *result.pieces;
  const double whole = support::SignedVolume(mesh);
  const double positive = support::SignedVolume(pieces.PositiveSideMesh());
  const double negative = support::SignedVolume(pieces.NegativeSideMesh());
  EXPECT_NEAR(positive + negative, whole, 1e-5 * std::abs(whole) + 1e-7) << what;
  EXPECT_GE(positive, -1e-6 * std::abs(whole)) << what;
  EXPECT_GE(negative, -1e-6 * std::abs(whole)) << what;
  const auto openPositive = support::FindOpenEdge(pieces.PositiveSideMesh());
  const auto openNegative = support::FindOpenEdge(pieces.NegativeSideMesh());
  EXPECT_FALSE(openPositive.has_value()) << what << ": positive piece: " << *openPositive;
  EXPECT_FALSE(openNegative.has_value()) << what << ": negative piece: " << *openNegative;
  EXPECT_TRUE(CapsFaceAway(pieces, Extent(mesh))) << what;
  return true;
}

struct ConvexCase {
  const char* name;
  std::function<Mesh()> mesh;
  Plane plane;
  double positiveVolume;  // < 0: not checked
};

const ConvexCase kConvexCases[] = {
    {"BoxHalved", [] { return gen::Box({}); }, {.normal = {0, 0, 1}, .distance = 0}, 0.5},
    {"BoxThroughTwoOppositeEdges", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, -1, 0}, {0, 0, 0}), 0.5},
    // A triangular section: the halfway point lies on the section's edge, so some cap triangles
    // have no area; the cap must still close the piece.
    {"BoxCornerCutOff", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, 1, 1}, {0.3f, 0.3f, 0.3f}),
     0.6 * 0.6 * 0.6 / 6},  // x + y + z > 0.9: the corner's tetrahedron, 0.6 along each edge
    {"BoxThroughAVertex", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, 2, 3}, {0.5f, 0.5f, -0.5f}), -1},
    {"BoxAlongAFace", [] { return gen::Box({}); }, {.normal = {-1, 0, 0}, .distance = 0.5f}, 1.0},
    {"BoxTouchedAtAVertex", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, 1, 1}, {-0.5f, -0.5f, -0.5f}),
     1.0},
    {"SphereThroughItsPoles", [] { return gen::UvSphere({}); }, {.normal = {0, 0, 1}, .distance = 0}, -1},
    {"SphereNearItsPole", [] { return gen::UvSphere({}); }, {.normal = {0, 1, 0}, .distance = -0.49f}, -1},
    {"PhoneAcrossItsScreen", [] { return gen::PhoneSlab({}); },
     Plane::FromNormalAndPoint({0.3f, 1, 0.1f}, {0, 0.2f, 0}), -1},
    {"PhoneLengthwise", [] { return gen::PhoneSlab({}); }, {.normal = {1, 0, 0}, .distance = 0}, -1},
    {"PhoneThroughItsCornerArc", [] { return gen::PhoneSlab({.cornerSegments = 12}); },
     Plane::FromNormalAndPoint({1, 1, 0}, {0.3f, 0.68f, 0}), -1},
};

class ConvexCases : public ::testing::TestWithParam<ConvexCase> {};

TEST_P(ConvexCases, SolidPiecesAddUpCloseAndFaceOut) {
  const ConvexCase& c = GetParam();
  const Mesh mesh = c.mesh();
  for (bool share : {false, true}) {
    for (bool smooth : {false, true}) {
      const SliceSettings settings{.shareVertices = share, .smoothVertices = smooth};
      const std::string what = std::string(share ? "shared" : "own") + " vertices" + (smooth ? ", smoothed" : "");
      ASSERT_TRUE(CheckSolidCut(mesh, c.plane, settings, what)) << what << ": not cut";
      if (c.positiveVolume >= 0) {
        const auto result = game::slicing::Slice(mesh, c.plane, settings);
        EXPECT_NEAR(support::SignedVolume(result.pieces->PositiveSideMesh()), c.positiveVolume, 1e-6) << what;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slicing, ConvexCases, ::testing::ValuesIn(kConvexCases), support::CaseName());

TEST(RandomConvexMeshes, SolidPiecesAddUpCloseAndFaceOut) {
  engine::Random random(77);
  int cuts = 0;
  for (int i = 0; i < 300; ++i) {
    std::string shape;
    const Mesh mesh = support::RandomConvexMesh(random, &shape);
    const Plane plane = support::RandomPlaneThrough(mesh, random);
    const SliceSettings settings{.shareVertices = random.Value() < 0.5f, .smoothVertices = random.Value() < 0.3f};
    cuts += CheckSolidCut(mesh, plane, settings, "case " + std::to_string(i) + ": " + shape);
    if (HasFailure()) break;
  }
  EXPECT_GT(cuts, 250) << "planes through the inside cut";
}

}  // namespace
