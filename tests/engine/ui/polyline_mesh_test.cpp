// Polyline triangles: they cover exactly the thick line (their areas add up to the line's, so
// there are neither gaps nor overlaps where it bends gently), stay within half the thickness of
// it, and are rebuilt only when the line changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/polyline.h"

namespace {

using engine::Vec2;
using engine::ui::BuildPolylineMesh;
using engine::ui::LineJoin;
using engine::ui::PolylineMesh;
using engine::ui::PolylineStyle;

constexpr float kPi = std::numbers::pi_v<float>;

/// The sum of the triangles' areas: the line's area when none of them overlap.
[[nodiscard]] double TriangleArea(const PolylineMesh& mesh) {
  double area = 0;
  // The bound is written as i + 2 < size, so an empty index list runs no iteration and the
  // unsigned size never wraps below zero.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.positions[static_cast<std::size_t>(mesh.indices[i])];
    const Vec2 b = mesh.positions[static_cast<std::size_t>(mesh.indices[i + 1])];
    const Vec2 c = mesh.positions[static_cast<std::size_t>(mesh.indices[i + 2])];
    // Half the cross product of two edges. Taking the absolute value makes the winding irrelevant,
    // so overlapping triangles add up and cannot cancel out.
    area += std::fabs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x))) / 2;
  }
  return area;
}

[[nodiscard]] float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // The projection of p onto the segment, clamped to its ends. It divides by the squared length,
  // so a and b must differ.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

[[nodiscard]] float DistanceToLine(Vec2 p, const std::vector<Vec2>& points) {
  // Stays infinite for fewer than two points, which would fail a distance check and not slip
  // through it.
  float best = INFINITY;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    best = std::min(best, DistanceToSegment(p, points[i], points[i + 1]));
  return best;
}

[[nodiscard]] std::vector<Vec2> HalfCircle(float radius, int samples) {
  std::vector<Vec2> points;
  // Runs up to and including samples, giving samples + 1 points from (radius, 0) over the top to
  // (-radius, 0).
  for (int i = 0; i <= samples; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(samples);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

/// The area of a half disc drawn as arc triangles of at most π/8, as the builder draws caps.
[[nodiscard]] double ArcArea(float radius, float angle) {
  // A half turn is exactly 8 steps of π/8. The small subtraction keeps a rounding error from
  // pushing the ceiling to 9.
  const int steps = static_cast<int>(std::ceil(angle / (kPi / 8) - 1e-4f));
  // Each step is a triangle of area r²/2 × sin(step). For radius 5 and a half turn that is 8 ×
  // 12.5 × sin(22.5°), about 38.27, against 39.27 for a true half disc.
  return steps * 0.5 * radius * radius * std::sin(angle / static_cast<float>(steps));
}

TEST(PolylineMesh, TrianglesCoverTheLineExactly) {
  const PolylineStyle butt{.thickness = 10, .join = LineJoin::Miter, .roundCaps = false};
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    PolylineStyle style;
    double area;
  };
  const std::vector<Vec2> corner{{-100, 0}, {0, 0}, {0, 100}};
  // At the right angle two 100 × 10 strips overlap in a 5 × 5 square on the inner side, and the
  // miter adds a 5 × 5 square outside, so the sum is 2000. A bevel keeps half of that outer
  // square, hence less 12.5. A round join swaps all 25 for a quarter disc of 4 triangles, about
  // 19.13.
  const Case cases[] = {
      {"one segment", {{0, 0}, {100, 0}}, butt, 1000},
      {"a straight joint", {{0, 0}, {50, 0}, {100, 0}}, butt, 1000},
      {"round caps add two half discs", {{0, 0}, {100, 0}}, {.thickness = 10}, 1000 + 2 * ArcArea(5, kPi)},
      {"a mitred right angle", corner, butt, 2000},
      {"a right angle past the miter limit is bevelled",
       corner,
       {.thickness = 10, .join = LineJoin::Miter, .roundCaps = false, .miterLimit = 1},
       2000 - 12.5},
      {"a round right angle", corner, {.thickness = 10, .roundCaps = false}, 2000 - 25 + ArcArea(5, kPi / 2)},
      {"a right turn mirrors a left one", {{-100, 0}, {0, 0}, {0, -100}}, butt, 2000},
      // A half annulus: π × radius × thickness, less a hair for the chords.
      {"a densely sampled curve", HalfCircle(200, 400), {.thickness = 20, .roundCaps = false}, kPi * 200 * 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolylineMesh mesh = BuildPolylineMesh(c.points, c.style);
    // The tolerance is 0.2 %, or 4 on an area of 2000. That is tighter than the 5.87 between the
    // mitred and round corners, so a wrong join fails.
    EXPECT_NEAR(TriangleArea(mesh), c.area, c.area * 2e-3);
  }
}

TEST(PolylineMesh, StaysWithinHalfTheThicknessOfTheLine) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    // A round join never goes past half the thickness, so its rows use 1. A miter reaches further
    // at sharp corners and is allowed 4, which is 20 units here.
    float reach;  // the farthest a vertex may be from the line, in half thicknesses
    LineJoin join;
  };
  const Case cases[] = {
      {"curve, round", HalfCircle(200, 400), 1, LineJoin::Round},
      {"tight zigzag, round", {{0, 0}, {4, 30}, {8, 0}, {12, 30}, {16, 0}}, 1, LineJoin::Round},
      {"turning back on itself, round", {{0, 0}, {100, 0}, {0, 0.5f}}, 1, LineJoin::Round},
      {"turning back on itself, miter", {{0, 0}, {100, 0}, {0, 0.5f}}, 4, LineJoin::Miter},
      {"tight zigzag, miter", {{0, 0}, {4, 30}, {8, 0}, {12, 30}, {16, 0}}, 4, LineJoin::Miter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolylineMesh mesh = BuildPolylineMesh(c.points, {.thickness = 10, .join = c.join});
    // Without this an empty mesh would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(mesh.Empty());
    for (const Vec2& p : mesh.positions) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      EXPECT_LE(DistanceToLine(p, c.points), 5 * c.reach + 1e-3f) << p.x << ", " << p.y;
    }
  }
}

TEST(PolylineMesh, TooFewPointsOrNoThicknessMakeNothing) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float thickness;
  };
  const Case cases[] = {
      {"no points", {}, 10},
      {"one point", {{5, 5}}, 10},
      {"one point repeated", {{5, 5}, {5, 5}, {5, 5}}, 10},
      {"no thickness", {{0, 0}, {100, 0}}, 0},
      {"negative thickness", {{0, 0}, {100, 0}}, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolylineMesh mesh = BuildPolylineMesh(c.points, {.thickness = c.thickness});
    // Positions are checked as well as Empty(), so no stray vertices are left behind without
    // triangles.
    EXPECT_TRUE(mesh.Empty());
    EXPECT_TRUE(mesh.positions.empty());
  }
  // Repeats inside a line are dropped, not turned into zero-length segments.
  const PolylineMesh mesh =
      BuildPolylineMesh(std::vector<Vec2>{{0, 0}, {50, 0}, {50, 0}, {100, 0}}, {.thickness = 10, .roundCaps = false});
  // The line is 100 long and 10 thick. The repeated point at x = 50 must add nothing to the area.
  EXPECT_NEAR(TriangleArea(mesh), 1000, 1e-3);
  // A zero-length segment has no direction, and normalising it would put NaN into the vertices.
  for (const Vec2& p : mesh.positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Polyline, RebuildsItsTrianglesOnlyWhenTheLineChanges) {
  engine::ui::Polyline line;
  line.points = {{0, 0}, {100, 0}, {100, 100}};
  (void)line.Mesh();
  (void)line.Mesh();
  // The first Mesh() call builds and the second returns the stored triangles.
  EXPECT_EQ(line.MeshBuilds(), 1);

  struct Change {
    const char* name;
    void (*apply)(engine::ui::Polyline&);
  };
  // Changes pile up on one line, so each row starts from the state the previous one left. They
  // write public fields directly, so the line has to notice a difference by itself when Mesh() is
  // next called.
  const Change changes[] = {
      {"a point moved", [](engine::ui::Polyline& l) { l.points[1].x = 90; }},
      {"a point added",
       [](engine::ui::Polyline& l) {
         l.points.push_back({0, 100});
       }},
      {"thickness", [](engine::ui::Polyline& l) { l.thickness = 20; }},
      {"join", [](engine::ui::Polyline& l) { l.join = LineJoin::Miter; }},
      {"caps", [](engine::ui::Polyline& l) { l.roundCaps = false; }},
  };
  int builds = 1;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // The line has not changed since the last build, so this call does not add to the count.
    const double before = TriangleArea(line.Mesh());
    change.apply(line);
    // A new area shows that the mesh was rebuilt from the new values, and the count below that it
    // took one build only.
    EXPECT_NE(TriangleArea(line.Mesh()), before);
    EXPECT_EQ(line.MeshBuilds(), ++builds);
  }
}

}  // namespace
