// The generated shapes: their sizes, closed and facing out with unit normals, hard edges and
// seams where they should be, the phone slab's UV regions, and soups that repeat by seed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/mesh/generators.h"
#include "tests/support/case_name.h"
#include "tests/support/mesh_checks.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::mesh::Mesh;
namespace gen = engine::mesh;

struct ShapeCase {
  const char* name;
  std::function<Mesh()> make;
  std::size_t vertices;
  std::size_t triangles;
  double volume;
  double volumeTolerance;  // relative
};

// A slab with square corners is a plain box; with round ones it loses (4 − π) r² of its outline.
const float kSlabOutline = 0.75f * 1.5f - (4 - std::numbers::pi_v<float>)*0.1f * 0.1f;

const ShapeCase kShapes[] = {
    {"UnitBox", [] { return gen::Box({}); }, 24, 12, 1.0, 1e-6},
    {"OffsetBox",
     [] {
       return gen::Box({.size = {2, 3, 0.5f}, .center = {10, -4, 2}});
     },
     24, 12, 3.0, 1e-6},
    // Two octagonal pyramids (pole to the 45° ring) and two prismatoids (45° ring to the equator):
    // 2 (A1 h1 / 3 + h2 / 6 (A1 + 4 Am + A2)), with an octagon of circumradius ρ covering 2√2 ρ².
    {"CoarseSphere", [] { return gen::UvSphere({.segments = 8, .rings = 4}); }, 9 * 5, 48, 0.4023689, 1e-5},
    // Finer ones are inscribed polyhedra approaching the sphere's volume.
    {"FineSphere", [] { return gen::UvSphere({.radius = 2, .segments = 96, .rings = 48}); }, 97 * 49, 2 * 96 * 47,
     4.0 / 3 * std::numbers::pi * 8, 0.002},
    {"SquareSlab", [] { return gen::PhoneSlab({.cornerRadius = 0}); }, 2 * (1 + 2 * 4) + 2 * 4, 2 * (4 + 2 * 4) + 2 * 4,
     0.75 * 1.5 * 0.08, 1e-5},
    {"PhoneSlab", [] { return gen::PhoneSlab({.cornerSegments = 16, .edgeSegments = 3}); }, 2 * (1 + 2 * 76) + 2 * 76,
     2 * (76 + 2 * 76) + 2 * 76, kSlabOutline * 0.08, 0.002},
    // A blade-like pentagon: a 2 × 0.5 rectangle and a tip triangle 0.5 long, 0.3 units deep.
    {"Prism",
     [] {
       return gen::Prism({.outline = {{0, 0}, {2, 0}, {2.5f, 0.25f}, {2, 0.5f}, {0, 0.5f}}, .depth = 0.3f});
     },
     2 * 5 + 5 * 4, 2 * 3 + 5 * 2, (1.0 + 0.125) * 0.3, 1e-5},
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, SizeVolumeAndValidity) {
  const ShapeCase& c = GetParam();
  const Mesh mesh = c.make();
  ASSERT_FALSE(mesh.Validate().has_value()) << mesh.Validate()->message;
  EXPECT_EQ(mesh.VertexCount(), c.vertices);
  EXPECT_EQ(mesh.TriangleCount(), c.triangles);
  EXPECT_NEAR(support::SignedVolume(mesh), c.volume, c.volume * c.volumeTolerance) << "positive: facing out";
}

TEST_P(Shapes, ClosedByPositionWithUnitNormalsOnTheOutside) {
  const Mesh mesh = GetParam().make();
  const auto open = support::FindOpenEdge(mesh);
  EXPECT_FALSE(open.has_value()) << *open;
  for (const Vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
  // Every corner's normal leans the way its triangle faces.
  for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const Vec3 a = mesh.positions[mesh.triangles[t]], b = mesh.positions[mesh.triangles[t + 1]],
               c = mesh.positions[mesh.triangles[t + 2]];
    const Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-9f) continue;
    for (int k = 0; k < 3; ++k)
      EXPECT_GT(glm::dot(face, mesh.normals[mesh.triangles[t + k]]), 0) << "triangle " << t / 3 << " corner " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Mesh, Shapes, ::testing::ValuesIn(kShapes), support::CaseName());

// Vertices at one position: the box has three per corner (one per face, each with its face's
// normal); the sphere has them along its seam and at its poles, with their own UVs.
TEST(Shapes, HardEdgesAndSeamsAreVerticesOfTheirOwn) {
  const auto positionsSharedBy = [](const Mesh& mesh) {
    std::map<std::tuple<float, float, float>, std::set<std::tuple<float, float, float, float, float>>> at;
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
      const Vec3 p = mesh.positions[i], n = mesh.normals[i];
      const Vec2 uv = mesh.uvs[i];
      at[{p.x, p.y, p.z}].insert({n.x, n.y, n.z, uv.x, uv.y});
    }
    return at;
  };
  const auto box = positionsSharedBy(gen::Box({}));
  EXPECT_EQ(box.size(), 8u);
  for (const auto& [position, attributes] : box) EXPECT_EQ(attributes.size(), 3u) << "three faces at a corner";

  const int segments = 12, rings = 6;
  const auto sphere = positionsSharedBy(gen::UvSphere({.segments = segments, .rings = rings}));
  EXPECT_EQ(sphere.size(), static_cast<std::size_t>(segments * (rings - 1) + 2)) << "the seam column and the poles";
  EXPECT_EQ(sphere.at({0.0f, 0.5f, 0.0f}).size(), static_cast<std::size_t>(segments + 1)) << "the north pole";
}

TEST(Shapes, SlabFrontAndBackUseTheirUvRegions) {
  const gen::PhoneSlabDef def{.frontUv = {0.1f, 0.2f, 0.3f, 0.6f}, .backUv = {0.5f, 0, 0.5f, 1}};
  const Mesh slab = gen::PhoneSlab(def);
  int front = 0, back = 0;
  for (std::size_t i = 0; i < slab.VertexCount(); ++i) {
    const Vec2 uv = slab.uvs[i];
    const engine::Rect& region = slab.normals[i].z > 0.5f ? def.frontUv : def.backUv;
    (slab.normals[i].z > 0.5f ? front : back)++;
    EXPECT_GE(uv.x, region.x - 1e-6f);
    EXPECT_LE(uv.x, region.x + region.width + 1e-6f);
    EXPECT_GE(uv.y, region.y - 1e-6f);
    EXPECT_LE(uv.y, region.y + region.height + 1e-6f);
  }
  EXPECT_GT(front, 0);
  EXPECT_GT(back, 0);
  // The front's centre is the middle of the display region; the top-right corner seen from the
  // front is the region's top-right, and from behind the back region is mirrored.
  EXPECT_EQ(slab.uvs[0], Vec2(0.25f, 0.5f));
  const Mesh square = gen::PhoneSlab({.cornerRadius = 0, .frontUv = def.frontUv});
  const auto squareUvAt = [&](Vec3 p, float normalZ) {
    for (std::size_t i = 0; i < square.VertexCount(); ++i)
      if (glm::distance(square.positions[i], p) < 1e-6f && square.normals[i].z == normalZ) return square.uvs[i];
    return Vec2{-1, -1};
  };
  const Vec2 frontCorner = squareUvAt({0.375f, 0.75f, 0.04f}, 1);
  EXPECT_NEAR(frontCorner.x, 0.4f, 1e-6f);
  EXPECT_NEAR(frontCorner.y, 0.8f, 1e-6f);
  const Vec2 backCorner = squareUvAt({0.375f, 0.75f, -0.04f}, -1);
  EXPECT_NEAR(backCorner.x, 0.5f, 1e-6f) << "mirrored: the right edge seen from the front is the left from behind";
  EXPECT_NEAR(backCorner.y, 1.0f, 1e-6f);
}

TEST(Shapes, PanelIsAGridOfQuadsFacingZ) {
  const Mesh panel = gen::Panel({.size = {4, 2}, .columns = 4, .rows = 3});
  ASSERT_FALSE(panel.Validate().has_value());
  EXPECT_EQ(panel.VertexCount(), 5u * 4u);
  EXPECT_EQ(panel.TriangleCount(), 2u * 4u * 3u);
  double area = 0;
  for (std::size_t t = 0; t < panel.triangles.size(); t += 3) {
    const Vec3 a = panel.positions[panel.triangles[t]], b = panel.positions[panel.triangles[t + 1]],
               c = panel.positions[panel.triangles[t + 2]];
    const float z = glm::cross(b - a, c - a).z;
    EXPECT_GT(z, 0) << "triangle " << t / 3 << " faces away from +z";
    area += z / 2;
  }
  EXPECT_NEAR(area, 8.0, 1e-5);
  EXPECT_EQ(panel.uvs.front(), Vec2(0, 0));
  EXPECT_EQ(panel.uvs.back(), Vec2(1, 1));
}

TEST(Shapes, SoupRepeatsBySeedAndHasSharedPositions) {
  const Mesh a = gen::RandomSoup({.seed = 7, .triangleCount = 200});
  const Mesh b = gen::RandomSoup({.seed = 7, .triangleCount = 200});
  const Mesh c = gen::RandomSoup({.seed = 8, .triangleCount = 200});
  ASSERT_TRUE(a.IsValid());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.TriangleCount(), 200u);
  EXPECT_EQ(a.VertexCount(), 600u);
  std::set<std::tuple<float, float, float>> distinct;
  for (const Vec3& p : a.positions) distinct.insert({p.x, p.y, p.z});
  EXPECT_LT(distinct.size(), a.VertexCount()) << "some vertices share a position";
  const Mesh unique = gen::RandomSoup({.seed = 7, .triangleCount = 50, .vertexCount = 20, .sharedPositions = 0});
  EXPECT_EQ(unique.VertexCount(), 20u);
}

}  // namespace
