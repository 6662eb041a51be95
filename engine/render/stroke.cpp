/*
 * Turns a polyline into triangles. Points are first filtered, then measured along the line for
 * width and colour; each one kept adds a vertex on either side of the line, and each segment joins
 * two such pairs with two triangles. Discs for round joints and ends are appended last. Output is
 * added to whatever the caller's vectors hold, so indices are offset by the vertices already
 * there.
 */
#include "engine/render/stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {
namespace {

// A joint whose mitre would reach farther than this many half-widths is drawn round instead.
constexpr float kMiterLimit = 2.0f;
constexpr float kMinLength = 1e-4f;  // px: points closer than this are one point

Vec2 Perpendicular(Vec2 d) noexcept { return {-d.y, d.x}; }

void AddDisc(Vec2 centre, float radius, Color color, std::vector<Vertex>& vertices, std::vector<int>& indices) {
  // Discs this small are left out. Otherwise the number of sides grows with the radius: 4 gives 8
  // (the minimum), 10 gives 12, and 32 is the most.
  if (radius <= 0.25f) return;
  const int sides = std::clamp(static_cast<int>(radius * 1.2f), 8, 32);
  const int first = static_cast<int>(vertices.size());
  vertices.push_back({centre, color, {0, 0}});
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    vertices.push_back({centre + radius * Vec2(std::cos(a), std::sin(a)), color, {0, 0}});
  }
  for (int i = 0; i < sides; ++i) {
    // The modulo joins the last rim vertex back to the first.
    indices.insert(indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % sides});
  }
}

}  // namespace

void TessellateStroke(std::span<const Vec2> input, const StrokeStyle& style, std::vector<Vertex>& vertices,
                      std::vector<int>& indices) {
  std::vector<Vec2> points;
  points.reserve(input.size() + 1);
  for (const Vec2 p : input) {
    // One NaN or infinite point would spoil the running length, and with it the width and colour
    // of the points after it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (points.empty() || glm::distance(points.back(), p) > kMinLength) points.push_back(p);
  }
  // A closed line that repeats its first point at the end would have a closing segment of almost
  // no length, with no usable direction to normalize.
  if (style.closed && points.size() > 2 && glm::distance(points.front(), points.back()) <= kMinLength) {
    points.pop_back();
  }
  if (points.empty()) return;

  // Where each point lies along the line, 0..1, for the width and colour.
  std::vector<float> along(points.size(), 0.0f);
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The closing segment of a closed stroke is not counted: the last point has the end width and
    // colour, and that segment blends back to the start's.
    total += glm::distance(points[i - 1], points[i]);
    along[i] = total;
  }
  const auto widthAt = [&](std::size_t i) {
    const float t = total > 0 ? along[i] / total : 0.0f;
    return style.startWidth + (style.endWidth - style.startWidth) * t;
  };
  const auto colorAt = [&](std::size_t i) { return Lerp(style.startColor, style.endColor, total > 0 ? along[i] / total : 0.0f); };

  if (points.size() == 1) {
    if (style.roundEnds) AddDisc(points[0], widthAt(0) * 0.5f, colorAt(0), vertices, indices);
    return;
  }

  // Two points cannot enclose anything, so they are drawn as an open line, with ends.
  const bool closed = style.closed && points.size() > 2;
  const std::size_t n = points.size();
  const auto direction = [&](std::size_t from, std::size_t to) { return glm::normalize(points[to] - points[from]); };
  const int first = static_cast<int>(vertices.size());
  std::vector<std::size_t> roundJoints;
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasPrev = i > 0 || closed;
    const bool hasNext = i + 1 < n || closed;
    const Vec2 in = hasPrev ? direction(i > 0 ? i - 1 : n - 1, i) : direction(i, i + 1);
    const Vec2 out = hasNext ? direction(i, (i + 1) % n) : in;
    const Vec2 normalIn = Perpendicular(in);
    Vec2 miter = normalIn;
    float scale = 1;
    // Here in + out is close to zero, so its direction cannot be trusted for a mitre.
    bool round = glm::dot(in, out) < -0.999f;  // doubles back on itself
    if (!round) {
      miter = Perpendicular(glm::normalize(in + out));
      const float cosine = glm::dot(miter, normalIn);
      // The cosine is that of half the turn. A 90 degree turn gives 0.707 and lengthens the offset
      // by 1.414 to keep the segment's width; from 120 degrees on it is 0.5 or less and the joint
      // goes round.
      round = cosine <= 1.0f / kMiterLimit;
      if (round) {
        miter = normalIn;  // squared off along the incoming segment, then rounded
      } else {
        scale = 1.0f / cosine;
      }
    }
    if (round) roundJoints.push_back(i);
    const float half = widthAt(i) * 0.5f * scale;
    const Color c = colorAt(i);
    vertices.push_back({points[i] + miter * half, c, {0, 0}});
    vertices.push_back({points[i] - miter * half, c, {0, 0}});
  }
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t s = 0; s < segments; ++s) {
    // Point i owns vertices first + 2i and the one after it, so the loop above must add exactly
    // two vertices for each point.
    const int a = first + static_cast<int>(2 * s);
    const int b = first + static_cast<int>(2 * ((s + 1) % n));
    indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  // Discs add vertices of their own, so they wait until the pairs are complete.
  for (const std::size_t i : roundJoints) AddDisc(points[i], widthAt(i) * 0.5f, colorAt(i), vertices, indices);
  if (style.roundEnds && !closed) {
    AddDisc(points.front(), widthAt(0) * 0.5f, colorAt(0), vertices, indices);
    AddDisc(points.back(), widthAt(n - 1) * 0.5f, colorAt(n - 1), vertices, indices);
  }
}

void DrawStroke(Renderer& renderer, std::span<const Vec2> points, const StrokeStyle& style) {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  TessellateStroke(points, style, vertices, indices);
  if (!indices.empty()) renderer.DrawTriangles(nullptr, vertices, indices);
}

}  // namespace engine::render
