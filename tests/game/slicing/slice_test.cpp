// What one cut makes: the split of a triangle, the crossing points and their UVs, which vertices
// are one, the normals of split triangles, hollow pieces, smoothing, the cap, the settings a
// piece carries, and the meshes and planes that are refused or not cut.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/mesh/generators.h"
#include "game/slicing/slice.h"
#include "tests/game/slicing/reference_slicer.h"
#include "tests/game/slicing/slice_compare.h"
#include "tests/support/case_name.h"
#include "tests/support/mesh_checks.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::mesh::Mesh;
using game::slicing::MeshSide;
using game::slicing::Plane;
using game::slicing::SliceFault;
using game::slicing::SliceSettings;
using game::slicing::SliceStatus;
namespace gen = engine::mesh;

constexpr SliceSettings kHollow{.isSolid = false};
constexpr SliceSettings kHollowShared{.isSolid = false, .shareVertices = true};

Mesh Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0}, Vec2 uvC = {0, 1}) {
  return {.positions = {a, b, c},
          .triangles = {0, 1, 2},
          .normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
          .uvs = {uvA, uvB, uvC}};
}

game::slicing::SlicesMetadata Cut(const Mesh& mesh, const Plane& plane, const SliceSettings& settings) {
  auto result = game::slicing::Slice(mesh, plane, settings);
  EXPECT_EQ(result.status, SliceStatus::Cut) << (result.error ? result.error->message : "not cut");
  return std::move(*result.pieces);
}

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

// --- one triangle -------------------------------------------------------------------------------

// (0,0,0), (1,0,0), (0,1,0) cut at x = 0.5: corner 2 alone on the positive side, A on C1 → C2, B
// on C2 → C3; the positive side gets (A, C2, B), the negative side (C1, A, C3) and (A, B, C3).
TEST(SplitTriangle, CornerTwoAloneGivesThePartsOfTheTableInOrder) {
  const Mesh triangle = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const Plane plane{.normal = {1, 0, 0}, .distance = -0.5f};
  const Vec3 a{0.5f, 0, 0}, b{0.5f, 0.5f, 0};

  const auto own = Cut(triangle, plane, kHollow);
  ASSERT_EQ(own.PointsAlongPlane().size(), 2u);
  ExpectNear(own.PointsAlongPlane()[0], a, "A");
  ExpectNear(own.PointsAlongPlane()[1], b, "B");
  const Mesh& positive = own.PositiveSideMesh();
  EXPECT_EQ(positive.triangles, (std::vector<std::uint32_t>{0, 1, 2}));
  ExpectNear(positive.positions[0], a, "positive A");
  EXPECT_EQ(positive.positions[1], Vec3(1, 0, 0));
  ExpectNear(positive.positions[2], b, "positive B");
  // Without sharing, each of the negative side's triangles has corners of its own.
  const Mesh& negative = own.NegativeSideMesh();
  EXPECT_EQ(negative.triangles, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(negative.positions[0], Vec3(0, 0, 0));
  EXPECT_EQ(negative.positions[2], Vec3(0, 1, 0));
  EXPECT_EQ(negative.positions[3], negative.positions[1]) << "A again";
  EXPECT_EQ(negative.positions[5], Vec3(0, 1, 0)) << "C3 again";

  // With sharing, the second negative triangle reuses A and C3.
  const auto shared = Cut(triangle, plane, kHollowShared);
  const Mesh& sharedNegative = shared.NegativeSideMesh();
  EXPECT_EQ(sharedNegative.VertexCount(), 4u);
  EXPECT_EQ(sharedNegative.triangles, (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2}));
  ExpectNear(sharedNegative.positions[3], b, "B");
}

TEST(SplitTriangle, SplitCornersHaveUnitNormalsAndTheirUvs) {
  const auto pieces = Cut(Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), {.normal = {1, 0, 0}, .distance = -0.5f}, kHollow);
  const Mesh& positive = pieces.PositiveSideMesh();
  for (const Vec3& n : positive.normals) EXPECT_EQ(n, Vec3(0, 0, 1));
  EXPECT_EQ(positive.uvs[0], Vec2(0.5f, 0)) << "A halfway along C1 → C2";
  EXPECT_EQ(positive.uvs[1], Vec2(1, 0)) << "C2 keeps its own";
  EXPECT_NEAR(positive.uvs[2].x, 0.5f, 1e-6f) << "B halfway along C2 → C3";
  EXPECT_NEAR(positive.uvs[2].y, 0.5f, 1e-6f);
}

// A split triangle's normals are of unit length whatever its size: the cross product of its
// edges alone is twice its area long.
struct SizeCase {
  const char* name;
  float scale;
};
const SizeCase kSizeCases[] = {{"Tiny", 1e-4f}, {"Unit", 1}, {"Huge", 1e4f}};

class SplitNormals : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SplitNormals, AreUnitLengthAtAnySize) {
  const float s = GetParam().scale;
  // A sliver too: the plane passes close to C3.
  for (float x : {0.5f, 0.999f}) {
    const auto pieces =
        Cut(Triangle({0, 0, 0}, {s, 0, 0}, {s, s, 0}), {.normal = {1, 0, 0}, .distance = -x * s}, kHollow);
    for (MeshSide side : {MeshSide::Positive, MeshSide::Negative})
      for (const Vec3& n : pieces.SideMesh(side).normals) {
        EXPECT_NEAR(n.x, 0, 1e-6f);
        EXPECT_NEAR(n.y, 0, 1e-6f);
        EXPECT_NEAR(n.z, 1, 1e-6f) << "cut at x = " << x;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Slicing, SplitNormals, ::testing::ValuesIn(kSizeCases), support::CaseName());

// --- the crossing point and its UV ---------------------------------------------------------------

// The UV of a crossing is interpolated by the fraction of the edge the plane cuts off, not by its
// distance in scene units.
struct UvCase {
  const char* name;
  float edgeLength;
  float crossedAt;
  Vec2 uv1, uv2;
  Vec2 expected;
};
const UvCase kUvCases[] = {
    {"LongEdgeAtItsMiddle", 2, 1, {0, 0}, {1, 0}, {0.5f, 0}},  // not (1, 0)
    {"LongerEdgeAQuarterAlong", 10, 2.5f, {0, 0}, {1, 0}, {0.25f, 0}},
    {"ShortEdge", 0.5f, 0.1f, {0, 0}, {1, 0}, {0.2f, 0}},
    {"BothCoordinates", 4, 3, {0.2f, 0.8f}, {0.6f, 0.4f}, {0.5f, 0.5f}},
};

class CrossingUv : public ::testing::TestWithParam<UvCase> {};

TEST_P(CrossingUv, FollowsTheFractionOfTheEdge) {
  const UvCase& c = GetParam();
  const auto pieces = Cut(Triangle({0, 0, 0}, {c.edgeLength, 0, 0}, {0, 1, 0}, c.uv1, c.uv2, {0, 1}),
                          {.normal = {1, 0, 0}, .distance = -c.crossedAt}, kHollow);
  // Corner 2 alone on the positive side: its triangle is (A, C2, B).
  EXPECT_EQ(pieces.PositiveSideMesh().positions[0], Vec3(c.crossedAt, 0, 0));
  const Vec2 uv = pieces.PositiveSideMesh().uvs[0];
  EXPECT_NEAR(uv.x, c.expected.x, 1e-6f);
  EXPECT_NEAR(uv.y, c.expected.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Slicing, CrossingUv, ::testing::ValuesIn(kUvCases), support::CaseName());

// Two triangles run along their shared edge in opposite directions; both get its crossing point
// bit for bit, so the pieces close along the cut.
TEST(Crossing, SharedEdgeCrossesAtOnePointFromBothTriangles) {
  const Mesh quad{.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.3f}, {0, 1, 0.1f}},
                  .triangles = {0, 1, 2, 0, 2, 3},
                  .normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                  .uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  const auto pieces = Cut(quad, Plane::FromNormalAndPoint({0.83f, 0.1f, 0.05f}, {0.37f, 0.2f, 0}), kHollow);
  const auto& points = pieces.PointsAlongPlane();
  ASSERT_EQ(points.size(), 4u);
  // First triangle: A on 0 → 1, B on 0 → 2. Second: A on 0 → 2 (corner 1 alone), B on 2 → 3.
  EXPECT_EQ(points[1], points[2]);
}

// A long edge almost parallel to the plane: the distance along it that rounding gives can be far
// past its end (here 1856 units along an edge of 1000); the crossing stays on the edge.
TEST(Crossing, StaysOnItsEdgeWhenRoundingOvershoots) {
  const Vec3 a{-360.516907f, -173.772034f, 310.950226f}, b{348.310852f, 162.848953f, -308.928436f};
  const Plane plane{.normal = {0.343223035f, -0.932331681f, -0.113822937f}, .distance = -2.88220453f};
  ASSERT_LE(plane.GetDistanceToPoint(a), 0);
  ASSERT_GT(plane.GetDistanceToPoint(b), 0);
  const Vec3 c = a + Vec3{0, 0, 50};  // beside a, on its side
  ASSERT_LE(plane.GetDistanceToPoint(c), 0);
  const auto pieces = Cut(Triangle(a, b, c), plane, kHollow);
  const Vec3 low = glm::min(a, b) - 1e-3f, high = glm::max(a, b) + 1e-3f;
  const Vec3 crossing = pieces.PointsAlongPlane()[0];  // on a → b: b alone
  EXPECT_TRUE(glm::all(glm::greaterThanEqual(crossing, low)) && glm::all(glm::lessThanEqual(crossing, high)))
      << "(" << crossing.x << ", " << crossing.y << ", " << crossing.z << ")";
}

// --- which vertices are one ---------------------------------------------------------------------

/// Visits the pieces' triangles in the order they were made: for each source triangle, in order,
/// `visit(sourceTriangle, split, side, pieceTriangle)` for each piece triangle it became (one on
/// its side when taken whole; when split, one on the lone corner's side and two on the other).
template <class Visit>
void WalkPieces(const Mesh& source, const Plane& plane, std::size_t capTriangles, Visit visit) {
  std::size_t next[2] = {capTriangles, capTriangles};  // positive, negative
  for (std::size_t t = 0; t < source.TriangleCount(); ++t) {
    bool p[3];
    for (int k = 0; k < 3; ++k)
      p[k] = plane.SideOf(source.positions[source.triangles[3 * t + k]]) == MeshSide::Positive;
    if (p[0] == p[1] && p[1] == p[2]) {
      const int s = p[0] ? 0 : 1;
      visit(t, false, s == 0 ? MeshSide::Positive : MeshSide::Negative, next[s]++);
      continue;
    }
    const bool lone = p[0] != p[1] && p[0] != p[2] ? p[0] : (p[1] != p[0] && p[1] != p[2] ? p[1] : p[2]);
    const int loneSide = lone ? 0 : 1;
    visit(t, true, lone ? MeshSide::Positive : MeshSide::Negative, next[loneSide]++);
    for (int i = 0; i < 2; ++i) visit(t, true, lone ? MeshSide::Negative : MeshSide::Positive, next[1 - loneSide]++);
  }
}

/// A triangle a side takes whole must come out with each corner's own position and UV, and with
/// `checkNormals` its own normal too. Says where that fails.
::testing::AssertionResult WholeTrianglesKeepTheirCorners(const Mesh& source, const Plane& plane, const Mesh& positive,
                                                          const Mesh& negative, std::size_t capTriangles,
                                                          bool checkNormals) {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool failed = false;
  WalkPieces(source, plane, capTriangles, [&](std::size_t t, bool split, MeshSide s, std::size_t piece) {
    if (split || failed) return;
    const Mesh& side = s == MeshSide::Positive ? positive : negative;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t from = source.triangles[3 * t + static_cast<std::size_t>(k)];
      const std::uint32_t to = side.triangles[3 * piece + static_cast<std::size_t>(k)];
      if (side.positions[to] != source.positions[from] || side.uvs[to] != source.uvs[from] ||
          (checkNormals && side.normals[to] != source.normals[from])) {
        failed = true;
        result = ::testing::AssertionFailure() << "source triangle " << t << " corner " << k << " (vertex " << from
                                               << ") came out with another vertex's attributes";
        return;
      }
    }
  });
  return result;
}

// Whole triangles keep their corners' own UVs, and their own normals except where a split
// triangle made that corner's vertex first (with the split's computed normal, as sharing by
// position did); on the box's flat faces that computed normal is the face's, so faces keep their
// normals there.
struct IdentityCase {
  const char* name;
  std::function<Mesh()> mesh;
  Plane plane;
  bool normalsKept;
};
const IdentityCase kIdentityCases[] = {
    // Off the corner where three faces meet: the other three faces stay whole, and their corners
    // share positions with the first three.
    {"BoxWithHardEdges", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, 0.9f, 1.1f}, {0.2f, 0.2f, 0.2f}),
     true},
    {"SphereAcrossItsSeam", [] { return gen::UvSphere({.segments = 12, .rings = 6}); },
     Plane::FromNormalAndPoint({0, 0.3f, 1}, {0, 0, 0.05f}), false},
    {"PhoneWithItsRim", [] { return gen::PhoneSlab({}); }, Plane::FromNormalAndPoint({0.1f, 1, 0}, {0, 0.3f, 0}),
     false},
};

class VertexIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(VertexIdentity, WholeTrianglesKeepTheirOwnNormalsAndUvs) {
  const IdentityCase& c = GetParam();
  const Mesh mesh = c.mesh();
  for (bool share : {false, true}) {
    for (bool solid : {false, true}) {
      const auto pieces = Cut(mesh, c.plane, {.isSolid = solid, .shareVertices = share});
      EXPECT_TRUE(WholeTrianglesKeepTheirCorners(mesh, c.plane, pieces.PositiveSideMesh(), pieces.NegativeSideMesh(),
                                                 pieces.CapTriangleCount(), c.normalsKept))
          << (share ? "shared" : "own") << (solid ? ", solid" : ", hollow");
    }
  }
  // Looking vertices up by position instead gives a corner the normal and UV of whichever vertex
  // at its position came first: another face's, or the other side of the seam.
  const auto byPosition = reference::Cut(mesh, c.plane, kHollowShared, reference::VertexIdentity::ByPosition);
  const auto toMesh = [](const reference::Side& s) {
    return Mesh{.positions = s.vertices, .triangles = s.triangles, .normals = s.normals, .uvs = s.uvs};
  };
  EXPECT_FALSE(
      WholeTrianglesKeepTheirCorners(mesh, c.plane, toMesh(byPosition.positive), toMesh(byPosition.negative), 0, true));
}

INSTANTIATE_TEST_SUITE_P(Slicing, VertexIdentity, ::testing::ValuesIn(kIdentityCases), support::CaseName());

// Where no two vertices share a position, a vertex's identity and its position are the same
// thing: sharing by source vertex gives exactly what sharing by position gives.
TEST(VertexIdentity, WithoutRepeatedPositionsSharingMatchesLookupByPosition) {
  engine::Random random(5);
  for (int i = 0; i < 100; ++i) {
    const Mesh mesh = gen::RandomSoup({.seed = random.NextU64(),
                                       .triangleCount = random.Range(1, 80),
                                       .vertexCount = random.Range(3, 60),
                                       .sharedPositions = 0});
    const Plane plane = support::RandomPlaneThrough(mesh, random);
    const SliceSettings settings{.isSolid = random.Value() < 0.5f, .shareVertices = true};
    ASSERT_TRUE(reference::MatchesReference(mesh, plane, settings, reference::VertexIdentity::ByPosition))
        << "case " << i;
  }
}

// Without ShareVertices every triangle made by splitting uses three vertices made just for it;
// the triangles taken whole make their vertices as they first need them. So no vertex is left
// unused.
TEST(VertexIdentity, WithoutSharingSplitTrianglesHaveCornersOfTheirOwn) {
  const Mesh sphere = gen::UvSphere({.segments = 12, .rings = 6});
  const Plane plane = Plane::FromNormalAndPoint({0.2f, 1, 0.3f}, {0, 0.1f, 0});
  for (bool solid : {false, true}) {
    const auto pieces = Cut(sphere, plane, {.isSolid = solid});
    const std::uint32_t caps = static_cast<std::uint32_t>(3 * pieces.CapTriangleCount());
    std::uint32_t made[2] = {caps, caps};  // vertices made so far on each side
    int splitTriangles = 0;
    WalkPieces(sphere, plane, pieces.CapTriangleCount(), [&](std::size_t t, bool split, MeshSide s, std::size_t piece) {
      const Mesh& side = pieces.SideMesh(s);
      std::uint32_t& next = made[s == MeshSide::Positive ? 0 : 1];
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t index = side.triangles[3 * piece + k];
        if (split) {
          EXPECT_EQ(index, next) << "source triangle " << t << ": a corner of its own";
          next = index + 1;
        } else if (index == next) {
          ++next;
        } else {
          EXPECT_LT(index, next) << "source triangle " << t << ": a vertex made before";
        }
      }
      splitTriangles += split;
    });
    EXPECT_EQ(made[0], pieces.PositiveSideMesh().VertexCount()) << "every vertex used";
    EXPECT_EQ(made[1], pieces.NegativeSideMesh().VertexCount());
    EXPECT_EQ(splitTriangles, 3 * static_cast<int>(pieces.PointsAlongPlane().size() / 2));
  }
}

// --- hollow pieces, smoothing, the cap ----------------------------------------------------------

TEST(Hollow, ReverseWindingsDoubleEachSideWithFlippedNormals) {
  const Mesh sphere = gen::UvSphere({.segments = 12, .rings = 6});
  const Plane plane = Plane::FromNormalAndPoint({0.2f, 1, 0.3f}, {0, 0.1f, 0});
  const auto plain = Cut(sphere, plane, {.isSolid = false});
  const auto reversed = Cut(sphere, plane, {.isSolid = false, .reverseWireTriangles = true});
  const auto solid = Cut(sphere, plane, {.isSolid = true, .reverseWireTriangles = true});
  for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
    const Mesh& once = plain.SideMesh(side);
    const Mesh& twice = reversed.SideMesh(side);
    const std::size_t v = once.VertexCount(), t = once.triangles.size();
    ASSERT_EQ(twice.VertexCount(), 2 * v);
    ASSERT_EQ(twice.triangles.size(), 2 * t);
    for (std::size_t i = 0; i < v; ++i) {
      EXPECT_EQ(twice.positions[v + i], once.positions[i]);
      EXPECT_EQ(twice.uvs[v + i], once.uvs[i]);
      EXPECT_EQ(twice.normals[v + i], -once.normals[i]);
    }
    for (std::size_t i = 0; i < t; i += 3) {
      EXPECT_EQ(twice.triangles[t + i], once.triangles[i] + v);
      EXPECT_EQ(twice.triangles[t + i + 1], once.triangles[i + 2] + v);
      EXPECT_EQ(twice.triangles[t + i + 2], once.triangles[i + 1] + v);
    }
    EXPECT_EQ(solid.SideMesh(side).triangles.size(), t + 3 * solid.CapTriangleCount()) << "solid: a cap instead";
  }
  EXPECT_EQ(plain.CapTriangleCount(), 0u);
}

TEST(Smoothing, GivesUnitAreaWeightedNormalsAndKeepsHardEdges) {
  const Plane plane = Plane::FromNormalAndPoint({0.2f, 1, 0.3f}, {0, 0.1f, 0});
  const Mesh sphere = gen::UvSphere({.segments = 24, .rings = 12});
  const auto pieces = Cut(sphere, plane, {.shareVertices = true, .smoothVertices = true});
  for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
    const Mesh& mesh = pieces.SideMesh(side);
    for (std::size_t i = 3 * pieces.CapTriangleCount(); i < mesh.VertexCount(); ++i) {
      EXPECT_NEAR(glm::length(mesh.normals[i]), 1, 1e-5f);
      EXPECT_GT(glm::dot(mesh.normals[i], glm::normalize(mesh.positions[i])), 0.95f) << "about radial";
    }
    // The cap's corners: each has its own cap triangle's normal, facing away from the piece
    // (unless that triangle has next to no area, and so no reliable facing).
    const float away = side == MeshSide::Positive ? -1 : 1;
    for (std::size_t i = 0; i < 3 * pieces.CapTriangleCount(); i += 3) {
      const Vec3 face =
          glm::cross(mesh.positions[i + 1] - mesh.positions[i], mesh.positions[i + 2] - mesh.positions[i]);
      if (glm::length(face) < 1e-6f) continue;
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_GT(glm::dot(mesh.normals[i + k], plane.normal) * away, 0.999f) << "cap corner " << i + k;
    }
  }
  // A box's faces have vertices of their own, so smoothing leaves them flat.
  const Mesh box = gen::Box({});
  const auto boxPieces = Cut(box, plane, {.isSolid = false, .shareVertices = true, .smoothVertices = true});
  EXPECT_TRUE(
      WholeTrianglesKeepTheirCorners(box, plane, boxPieces.PositiveSideMesh(), boxPieces.NegativeSideMesh(), 0, true));
}

// The cap is a fan round the halfway point, its triangles in front of each side's lists, the
// last one made first, with UV (0, 0).
TEST(Cap, FanRoundTheHalfwayPointStandsInFrontLastMadeFirst) {
  const Mesh box = gen::Box({});
  const Plane plane{.normal = {0, 0, 1}, .distance = 0};
  const auto pieces = Cut(box, plane, {});
  const auto& points = pieces.PointsAlongPlane();
  const std::size_t caps = pieces.CapTriangleCount();
  ASSERT_EQ(caps, points.size() / 2);
  ASSERT_EQ(caps, 8u) << "the four side faces, two triangles each";
  for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
    const Mesh& mesh = pieces.SideMesh(side);
    for (std::size_t i = 0; i < 3 * caps; ++i) {
      EXPECT_EQ(mesh.triangles[i], i);
      EXPECT_EQ(mesh.uvs[i], Vec2(0, 0));
    }
    for (std::size_t j = 0; j < caps; ++j) {
      const std::size_t at = 3 * (caps - 1 - j);  // the j-th made
      EXPECT_EQ(mesh.positions[at], mesh.positions[0]) << "every cap triangle starts at the halfway point";
      const Vec3 p = points[2 * j], q = points[2 * j + 1];
      EXPECT_TRUE((mesh.positions[at + 1] == p && mesh.positions[at + 2] == q) ||
                  (mesh.positions[at + 1] == q && mesh.positions[at + 2] == p))
          << "cap " << j << " closes segment " << j;
    }
  }
  // Halfway between the first point and the one furthest from it: here across the square.
  const Vec3 h = pieces.PositiveSideMesh().positions[0];
  EXPECT_NEAR(h.x, 0, 1e-6f);
  EXPECT_NEAR(h.y, 0, 1e-6f);
  EXPECT_EQ(h.z, 0);
}

// A plane that touches the box at one corner (which counts as negative): every crossing point is
// that corner, and so is the cap's centre, not half of it.
TEST(Cap, CentreOfACutThroughOnePointIsThatPoint) {
  const Vec3 corner{-0.5f, -0.5f, -0.5f};
  const auto pieces =
      Cut(gen::Box({.center = {3, 2, 1}}), Plane::FromNormalAndPoint({1, 1, 1}, corner + Vec3{3, 2, 1}), {});
  ASSERT_GT(pieces.CapTriangleCount(), 0u);
  for (const Vec3& p : pieces.PointsAlongPlane()) EXPECT_EQ(p, corner + Vec3(3, 2, 1));
  for (std::size_t i = 0; i < 3 * pieces.CapTriangleCount(); ++i)
    EXPECT_EQ(pieces.PositiveSideMesh().positions[i], corner + Vec3(3, 2, 1));
  EXPECT_NEAR(support::SignedVolume(pieces.PositiveSideMesh()), 1, 1e-6);
}

// --- settings -------------------------------------------------------------------------------------

TEST(Settings, ANewSliceableIsSolidWithEverythingElseOff) {
  constexpr SliceSettings fresh{};
  EXPECT_TRUE(fresh.isSolid);
  EXPECT_FALSE(fresh.reverseWireTriangles || fresh.useGravity || fresh.shareVertices || fresh.smoothVertices);
}

TEST(Settings, APieceKeepsSolidReverseAndGravityButNotSharingOrSmoothing) {
  for (int bits = 0; bits < 32; ++bits) {
    const SliceSettings cut{.isSolid = (bits & 1) != 0,
                            .reverseWireTriangles = (bits & 2) != 0,
                            .useGravity = (bits & 4) != 0,
                            .shareVertices = (bits & 8) != 0,
                            .smoothVertices = (bits & 16) != 0};
    const SliceSettings piece = cut.ForPiece();
    EXPECT_EQ(piece, (SliceSettings{.isSolid = cut.isSolid,
                                    .reverseWireTriangles = cut.reverseWireTriangles,
                                    .useGravity = cut.useGravity,
                                    .shareVertices = false,
                                    .smoothVertices = false}));
  }
}

// --- not cut, refused ---------------------------------------------------------------------------

struct NotCutCase {
  const char* name;
  std::function<Mesh()> mesh;
  Plane plane;
  MeshSide wholeSide;
};
const NotCutCase kNotCutCases[] = {
    {"AllOnTheNegativeSide", [] { return gen::Box({}); }, {.normal = {0, 1, 0}, .distance = -3}, MeshSide::Negative},
    {"AllOnThePositiveSide", [] { return gen::Box({}); }, {.normal = {0, 1, 0}, .distance = 3}, MeshSide::Positive},
    // Points on the plane count as negative.
    {"TouchingACornerFromOutside", [] { return gen::Box({}); },
     Plane::FromNormalAndPoint({1, 1, 1}, {0.5f, 0.5f, 0.5f}), MeshSide::Negative},
    {"AlongAFaceFacingOut", [] { return gen::Box({}); }, {.normal = {1, 0, 0}, .distance = -0.5f}, MeshSide::Negative},
    {"NoTriangles", [] { return Mesh{}; }, {.normal = {1, 0, 0}, .distance = 0}, MeshSide::Negative},
};

class NotCut : public ::testing::TestWithParam<NotCutCase> {};

TEST_P(NotCut, ReportsTheSideAndMakesNothing) {
  const NotCutCase& c = GetParam();
  for (bool solid : {false, true}) {
    const auto result = game::slicing::Slice(c.mesh(), c.plane, {.isSolid = solid});
    EXPECT_EQ(result.status, SliceStatus::NotCut);
    EXPECT_EQ(result.wholeSide, c.wholeSide);
    EXPECT_FALSE(result.pieces.has_value());
    EXPECT_FALSE(result.error.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Slicing, NotCut, ::testing::ValuesIn(kNotCutCases), support::CaseName());

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct RefusedCase {
  const char* name;
  std::function<void(Mesh&)> spoil;
  Plane plane;
  SliceFault fault;
  const char* says;
};
const Plane kGoodPlane{.normal = {1, 0, 0}, .distance = 0.1f};
const RefusedCase kRefusedCases[] = {
    {"PositionNaN", [](Mesh& m) { m.positions[4].x = kNaN; }, kGoodPlane, SliceFault::InvalidMesh, "position 4"},
    {"NormalInfinite", [](Mesh& m) { m.normals[2].z = kInf; }, kGoodPlane, SliceFault::InvalidMesh, "normal 2"},
    {"UvNaN", [](Mesh& m) { m.uvs[7].y = kNaN; }, kGoodPlane, SliceFault::InvalidMesh, "UV 7"},
    {"NormalsMissing", [](Mesh& m) { m.normals.clear(); }, kGoodPlane, SliceFault::InvalidMesh, "0 normals"},
    {"UvsTooMany", [](Mesh& m) { m.uvs.resize(30); }, kGoodPlane, SliceFault::InvalidMesh, "30 UVs"},
    {"IndexOutOfRange", [](Mesh& m) { m.triangles[10] = 99; }, kGoodPlane, SliceFault::InvalidMesh, "is 99"},
    {"IndicesNotInThrees", [](Mesh& m) { m.triangles.pop_back(); }, kGoodPlane, SliceFault::InvalidMesh,
     "multiple of 3"},
    {"PlaneNormalNaN", [](Mesh&) {}, {.normal = {kNaN, 0, 1}, .distance = 0}, SliceFault::PlaneNotFinite, "not finite"},
    {"PlaneDistanceInfinite",
     [](Mesh&) {},
     {.normal = {0, 0, 1}, .distance = -kInf},
     SliceFault::PlaneNotFinite,
     "not finite"},
    {"PlaneNormalZero",
     [](Mesh&) {},
     {.normal = {0, 0, 0}, .distance = 0.5f},
     SliceFault::ZeroPlaneNormal,
     "zero normal"},
    {"PlaneFromAZeroNormal", [](Mesh&) {}, Plane::FromNormalAndPoint({0, 0, 0}, {1, 2, 3}), SliceFault::ZeroPlaneNormal,
     "zero normal"},
    {"PlaneValueOverflows",
     [](Mesh& m) {
       m.positions[5] = {1e12f, 0, 0};
     },
     {.normal = {1e30f, 0, 0}, .distance = 0},
     SliceFault::PlaneValueNotFinite,
     "vertex 5"},
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, SaysWhyAndMakesNothing) {
  const RefusedCase& c = GetParam();
  Mesh mesh = gen::Box({});
  c.spoil(mesh);
  const auto result = game::slicing::Slice(mesh, c.plane, {});
  EXPECT_EQ(result.status, SliceStatus::Refused);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->fault, c.fault);
  EXPECT_EQ(result.error->meshError.has_value(), c.fault == SliceFault::InvalidMesh);
  EXPECT_NE(result.error->message.find(c.says), std::string::npos) << result.error->message;
  EXPECT_FALSE(result.pieces.has_value());
}

INSTANTIATE_TEST_SUITE_P(Slicing, Refused, ::testing::ValuesIn(kRefusedCases), support::CaseName());

}  // namespace
