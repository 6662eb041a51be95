// The fast cut gives the plain reference's output exactly, element by element and in order: on
// named meshes and planes under every combination of the settings, and on random ones.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
using game::slicing::Plane;
using game::slicing::SliceSettings;
using game::slicing::SliceStatus;
namespace gen = engine::mesh;
using reference::MatchesReference;

// Labels a failing comparison. "reverse" is printed whenever its flag is set, even beside "solid",
// where the reference's Cut skips the reversing step.
std::string Describe(const SliceSettings& s) {
  std::string text = s.isSolid ? "solid" : "hollow";
  if (s.reverseWireTriangles) text += " reverse";
  if (s.shareVertices) text += " share";
  if (s.smoothVertices) text += " smooth";
  return text;
}

// Counts from 0 to 15 and reads each of the four low bits as one flag, so no combination is missed
// or repeated. For example 5 is binary 0101, which gives solid and shared vertices without
// reversing or smoothing. A fifth flag would need a fifth bit and a limit of 32.
std::vector<SliceSettings> EverySetting() {
  std::vector<SliceSettings> all;
  for (int bits = 0; bits < 16; ++bits)
    all.push_back({.isSolid = (bits & 1) != 0,
                   .reverseWireTriangles = (bits & 2) != 0,
                   .shareVertices = (bits & 4) != 0,
                   .smoothVertices = (bits & 8) != 0});
  return all;
}

// The normals are fixed at +z whatever the winding, so they match the face only for corners that
// run counter-clockwise in the xy plane, as those of the callers here do.
Mesh Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0}, Vec2 uvC = {0, 1}) {
  return {.positions = {a, b, c},
          .triangles = {0, 1, 2},
          .normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
          .uvs = {uvA, uvB, uvC}};
}

// --- named meshes and planes, each under all sixteen settings ---------------------------------

struct NamedCase {
  const char* name;
  // A function, not a mesh, so the table holds only recipes and the geometry is built when a test
  // runs.
  std::function<Mesh()> mesh;
  Plane plane;
};

// Must stay above kNamedCases: both are initialised at run time in the order they are written, and
// the table reads this value.
const Vec3 kTilted = glm::normalize(Vec3{1, 0.3f, -0.2f});

// A point is on the positive side when dot(normal, p) + distance is above zero; a point exactly on
// the plane is negative. The single-triangle rows leave each corner alone in turn, which takes the
// reference's SplitTriangle through its three branches.
const NamedCase kNamedCases[] = {
    {"SingleTriangleCornerTwoAlone",
     [] {
       // The plane is x = 0.5. The corners score -0.5, 0.5 and -0.5, so the second is alone and
       // the crossings are (0.5, 0, 0) and (0.5, 0.5, 0).
       return Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
     },
     {.normal = {1, 0, 0}, .distance = -0.5f}},
    {"LongEdgeCrossedAtItsMiddle",
     [] {
       // An edge of length 2 tells distance along the edge from fraction of the edge. The crossing
       // at x = 1 is 1 unit along but half way, so its uv is (0.5, 0); on a unit edge the two
       // numbers would agree and a mix-up would pass.
       return Triangle({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0}, {1, 0}, {0, 1});
     },
     {.normal = {1, 0, 0}, .distance = -1}},
    {"SingleTriangleCornerOneAlone",
     [] {
       // Here -x - y + 0.4 is 0.4 at the first corner and -0.6 at the others. The normal is not
       // unit length, yet the crossings must still land at 0.4 along each axis.
       return Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
     },
     {.normal = {-1, -1, 0}, .distance = 0.4f}},
    {"SingleTriangleCornerThreeAlone",
     [] {
       return Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
     },
     {.normal = {0, 1, 0}, .distance = -0.5f}},
    {"BoxThroughItsCentre", [] { return gen::Box({}); }, {.normal = {1, 0, 0}, .distance = 0}},
    {"BoxThroughItsCentreTilted", [] { return gen::Box({}); }, Plane::FromNormalAndPoint(kTilted, {0, 0, 0})},
    {"BoxThroughAVertex", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, 2, 3}, {0.5f, 0.5f, -0.5f})},
    {"BoxThroughTwoOppositeEdges", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, -1, 0}, {0, 0, 0})},
    {"BoxAlongAFaceFacingIn", [] { return gen::Box({}); }, {.normal = {-1, 0, 0}, .distance = 0.5f}},
    {"BoxAlongAFaceFacingOut", [] { return gen::Box({}); }, {.normal = {1, 0, 0}, .distance = -0.5f}},
    // The corner on the plane counts as negative: the triangles round it split into slivers that
    // all cross at that corner.
    {"BoxTouchedAtAVertex", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, 1, 1}, {-0.5f, -0.5f, -0.5f})},
    {"BoxCornerCutOff", [] { return gen::Box({}); }, Plane::FromNormalAndPoint({1, 1, 1}, {0.3f, 0.3f, 0.3f})},
    {"PlaneMissesTheBox", [] { return gen::Box({}); }, {.normal = {0, 1, 0}, .distance = 3}},
    {"SphereOffCentre", [] { return gen::UvSphere({.segments = 16, .rings = 8}); },
     Plane::FromNormalAndPoint(kTilted, {0.1f, 0.05f, 0})},
    {"SphereThroughItsPolesAndSeam",
     [] { return gen::UvSphere({.segments = 16, .rings = 8}); },
     {.normal = {0, 0, 1}, .distance = 0}},
    {"PhoneAcrossItsScreen", [] { return gen::PhoneSlab({}); },
     Plane::FromNormalAndPoint({0.2f, 1, 0.1f}, {0.05f, 0.1f, 0})},
    {"PhoneThroughItsThickness", [] { return gen::PhoneSlab({}); }, {.normal = {0, 0, 1}, .distance = -0.01f}},
    {"Soup", [] { return gen::RandomSoup({.seed = 3, .triangleCount = 120, .vertexCount = 150}); },
     Plane::FromNormalAndPoint(kTilted, {0, 0, 0})},
    {"SoupWithEveryVertexApart",
     [] { return gen::RandomSoup({.seed = 4, .triangleCount = 60}); },
     {.normal = {0, 1, 0}, .distance = 0.1f}},
};

class NamedCases : public ::testing::TestWithParam<NamedCase> {};

TEST_P(NamedCases, FastCutEqualsTheReferenceUnderEverySetting) {
  const NamedCase& c = GetParam();
  const Mesh mesh = c.mesh();
  // EXPECT lets the loop go on after a mismatch, so one run lists every setting that differs.
  for (const SliceSettings& settings : EverySetting())
    EXPECT_TRUE(MatchesReference(mesh, c.plane, settings)) << Describe(settings);
}

INSTANTIATE_TEST_SUITE_P(Slicing, NamedCases, ::testing::ValuesIn(kNamedCases), support::CaseName());

// --- random meshes and planes -------------------------------------------------------------------

/// A plane of one of four kinds: through the inside, through a vertex exactly, axis-aligned
/// through a vertex (so whole faces of a box lie on it), or past the mesh; sometimes with a
/// normal that is not unit length.
Plane RandomPlane(const Mesh& mesh, engine::Random& random, std::string& kind) {
  // Needs a mesh with at least one vertex, and an integer Range that leaves out its upper bound.
  // The vertex is drawn even for the kinds that don't use it.
  const Vec3 vertex = mesh.positions[static_cast<std::size_t>(random.Range(0, static_cast<int>(mesh.VertexCount())))];
  Plane plane;
  switch (random.Range(0, 4)) {
    case 0:
      kind = "inside";
      plane = support::RandomPlaneThrough(mesh, random);
      break;
    case 1:
      kind = "through a vertex";
      // The fixed z of 0.5 keeps the normal from being zero. The braces also fix the order of the
      // two draws, which plain function arguments would not.
      plane = Plane::FromNormalAndPoint({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.5f}, vertex);
      break;
    case 2: {
      kind = "axis through a vertex";
      Vec3 axis{0, 0, 0};
      // The sign matters because points on the plane count as negative. For a box face at x = 0.5,
      // +x leaves nothing positive and so no cut, while -x puts the rest of the box on the
      // positive side.
      axis[random.Range(0, 3)] = random.Value() < 0.5f ? 1.0f : -1.0f;
      plane = Plane::FromNormalAndPoint(axis, vertex);
      break;
    }
    default:
      kind = "past";
      // The plane is y = -100, so a mesh near the origin is wholly positive.
      plane = {.normal = {0, 1, 0}, .distance = 100};
      break;
  }
  // Normal and distance must be scaled together: (0, 1, 0) with 100 becomes (0, 2, 0) with 200,
  // still y = -100. Scaling the normal alone would move the plane. The factor can be below 1, so
  // the label also covers shortened normals.
  if (random.Value() < 0.2f) {
    kind += ", long normal";
    const float scale = random.Range(0.5f, 4.0f);
    plane.normal *= scale;
    plane.distance *= scale;
  }
  return plane;
}

TEST(RandomCases, FastCutEqualsTheReference) {
  // The fixed seed makes the cases repeat from run to run. They all share one stream, so adding,
  // removing or reordering a draw changes the cases after it.
  engine::Random random(20240611);
  int cut = 0, notCut = 0;
  for (int i = 0; i < 300; ++i) {
    std::string shape;
    Mesh mesh;
    if (random.Value() < 0.5f) {
      mesh = gen::RandomSoup({.seed = random.NextU64(),
                              .triangleCount = random.Range(1, 150),
                              .vertexCount = random.Range(0, 120),
                              .sharedPositions = random.Range(0.0f, 0.5f)});
      shape = "soup of " + std::to_string(mesh.TriangleCount());
    } else {
      mesh = support::RandomConvexMesh(random, &shape);
    }
    std::string kind;
    const Plane plane = RandomPlane(mesh, random, kind);
    const SliceSettings settings{.isSolid = random.Value() < 0.5f,
                                 .reverseWireTriangles = random.Value() < 0.5f,
                                 .shareVertices = random.Value() < 0.5f,
                                 .smoothVertices = random.Value() < 0.3f};
    // ASSERT ends the test at the first mismatch, so the totals below are checked only when all
    // 300 cases agree.
    ASSERT_TRUE(MatchesReference(mesh, plane, settings))
        << "case " << i << ": " << shape << ", plane " << kind << ", " << Describe(settings);
    (game::slicing::Slice(mesh, plane, settings).status == SliceStatus::Cut ? cut : notCut)++;
  }
  // Equality alone would also hold if no plane ever cut, so the totals prove both outcomes were
  // compared.
  EXPECT_GT(cut, 150) << "most random planes cut";
  // About a quarter of the planes, some 75 of 300, are of the "past" kind, which leaves this limit
  // a wide margin. Any status other than Cut is counted here.
  EXPECT_GT(notCut, 30) << "and the planes past the mesh do not";
}

}  // namespace
