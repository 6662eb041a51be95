#include "engine/ui/polyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {
namespace {

constexpr float kMinSegment = 1e-4f;  // points closer than this are one point, local units
// Turns gentler than this share one pair of mitred vertices between their segments: on a
// densely sampled curve that is exact to a tiny fraction of a unit and keeps the strip lean.
constexpr float kGentleTurn = 0.2f;                        // radians
constexpr float kArcStep = std::numbers::pi_v<float> / 8;  // largest angle of one arc triangle

[[nodiscard]] Vec2 LeftNormal(Vec2 d) noexcept { return {-d.y, d.x}; }
[[nodiscard]] float Cross(Vec2 a, Vec2 b) noexcept { return a.x * b.y - a.y * b.x; }
[[nodiscard]] Vec2 Rotate(Vec2 v, float angle) noexcept {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// The two vertices across the line where a segment starts or ends.
struct Edge {
  int left = 0;
  int right = 0;
};

class Builder {
 public:
  explicit Builder(PolylineMesh& mesh) : mesh_(mesh) {}

  int Add(Vec2 p) {
    mesh_.positions.push_back(p);
    return static_cast<int>(mesh_.positions.size() - 1);
  }
  void Triangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
  /// A fan around `center` from `center + from`, turning by `angle` radians (positive: CCW).
  void Arc(Vec2 center, Vec2 from, float angle) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kArcStep)));
    const int c = Add(center);
    int previous = Add(center + from);
    for (int i = 1; i <= steps; ++i) {
      const int next = Add(center + Rotate(from, angle * static_cast<float>(i) / static_cast<float>(steps)));
      Triangle(c, previous, next);
      previous = next;
    }
  }

 private:
  PolylineMesh& mesh_;
};

struct Segment {
  Vec2 dir;
  Vec2 normal;  // left of dir
  float length;
};

/// The corner at `p` between segments `a` and `b`: sets where `a` ends and `b` starts and adds
/// the triangles that fill the corner.
void Corner(Builder& b, Vec2 p, const Segment& in, const Segment& out, const PolylineStyle& style, Edge& inEnd,
            Edge& outStart) {
  const float hw = style.thickness * 0.5f;
  const float cross = Cross(in.dir, out.dir);
  const float dot = std::clamp(glm::dot(in.dir, out.dir), -1.0f, 1.0f);
  const float side = cross > 0 ? 1.0f : -1.0f;  // +1: turning left, the inside of the turn is on the left
  const float angle = side * std::acos(dot);    // signed turn, the same for the directions and the normals
  const Vec2 m = in.normal + out.normal;
  const float mm = glm::dot(m, m);
  // The inner edges meet at the miter point, if it lies within half of each segment (each
  // segment's other half belongs to its other end).
  const bool innerMeets = mm > 1e-4f && 2 * hw * std::fabs(cross) / mm <= 0.5f * std::min(in.length, out.length);
  auto place = [side](Edge& e, int inner, int outer) { e = side > 0 ? Edge{inner, outer} : Edge{outer, inner}; };

  if (innerMeets && std::fabs(angle) < kGentleTurn) {
    const int inner = b.Add(p + side * m * (2 * hw / mm));
    const int outer = b.Add(p - side * m * (2 * hw / mm));
    place(inEnd, inner, outer);
    outStart = inEnd;
    return;
  }
  const Vec2 outerIn = p - side * in.normal * hw;
  const Vec2 outerOut = p - side * out.normal * hw;
  const int center = b.Add(p);
  const int a0 = b.Add(outerIn);
  const int a1 = b.Add(outerOut);
  if (innerMeets) {
    const int inner = b.Add(p + side * m * (2 * hw / mm));
    b.Triangle(inner, a0, center);
    b.Triangle(inner, center, a1);
    place(inEnd, inner, a0);
    place(outStart, inner, a1);
  } else {
    // Too sharp for the segments' length: each ends square across the corner and the two
    // overlap on the inside.
    place(inEnd, b.Add(p + side * in.normal * hw), a0);
    place(outStart, b.Add(p + side * out.normal * hw), a1);
  }
  const bool miter = style.join == LineJoin::Miter && mm > 1e-4f && 2 / std::sqrt(mm) <= style.miterLimit;
  if (style.join == LineJoin::Round) {
    b.Arc(p, outerIn - p, angle);
  } else if (miter) {
    const int tip = b.Add(p - side * m * (2 * hw / mm));
    b.Triangle(center, a0, tip);
    b.Triangle(center, tip, a1);
  } else {
    b.Triangle(center, a0, a1);  // bevel
  }
}

}  // namespace

PolylineMesh BuildPolylineMesh(std::span<const Vec2> points, const PolylineStyle& style) {
  PolylineMesh mesh;
  const float hw = style.thickness * 0.5f;
  if (!(hw > 0)) return mesh;
  std::vector<Vec2> p;
  p.reserve(points.size());
  for (const Vec2& point : points) {
    if (p.empty() || glm::distance(point, p.back()) > kMinSegment) p.push_back(point);
  }
  if (p.size() < 2) return mesh;

  std::vector<Segment> segments;
  segments.reserve(p.size() - 1);
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const Vec2 d = p[i + 1] - p[i];
    const float length = glm::length(d);
    segments.push_back({d / length, LeftNormal(d / length), length});
  }
  Builder b(mesh);
  std::vector<Edge> starts(segments.size());
  std::vector<Edge> ends(segments.size());
  const Segment& first = segments.front();
  const Segment& last = segments.back();
  starts.front() = {b.Add(p.front() + first.normal * hw), b.Add(p.front() - first.normal * hw)};
  for (std::size_t i = 1; i < segments.size(); ++i)
    Corner(b, p[i], segments[i - 1], segments[i], style, ends[i - 1], starts[i]);
  ends.back() = {b.Add(p.back() + last.normal * hw), b.Add(p.back() - last.normal * hw)};
  if (style.roundCaps) {
    // Half turns around the ends, out through the back of the first and the front of the last.
    b.Arc(p.front(), first.normal * hw, std::numbers::pi_v<float>);
    b.Arc(p.back(), -last.normal * hw, std::numbers::pi_v<float>);
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    b.Triangle(starts[i].left, starts[i].right, ends[i].right);
    b.Triangle(starts[i].left, ends[i].right, ends[i].left);
  }
  return mesh;
}

const PolylineMesh& Polyline::Mesh() const {
  const PolylineStyle style = Style();
  if (!built_ || style != builtStyle_ || points != builtPoints_) {
    mesh_ = BuildPolylineMesh(points, style);
    builtPoints_ = points;
    builtStyle_ = style;
    built_ = true;
    ++builds_;
  }
  return mesh_;
}

}  // namespace engine::ui
