#pragma once
// A tiny CPU painter for the chat art: shapes given by signed distance functions are filled
// with anti-aliased edges into a Bitmap and blended over what is there (straight alpha, "over").
// Coordinates are pixels, y up, origin at the bitmap's bottom-left corner, as in sprite_shapes;
// a pixel's centre is at (x + 0.5, y + 0.5).
//
// Only the pixels inside a shape's bounds are visited, so many small shapes on a large bitmap
// (the status bar) cost what their own area costs.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/math.h"
#include "engine/render/bitmap.h"

namespace scene::art {

using engine::Color;
using engine::Vec2;
using engine::render::Bitmap;
using engine::render::Rgba8;

/// An axis-aligned pixel area, y up: columns [x0, x1), rows from the bottom [y0, y1).
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

/// The pixels around a centre `c` out to `reach` in every direction (plus one for the edge).
[[nodiscard]] PixelBox BoxAround(Vec2 c, Vec2 reach) noexcept;
/// The pixels around a set of points (a polygon's corners), plus one for the edge.
[[nodiscard]] PixelBox BoxOf(std::span<const Vec2> points) noexcept;
/// The whole bitmap.
[[nodiscard]] PixelBox WholeOf(const Bitmap& bitmap) noexcept;

[[nodiscard]] inline std::uint8_t ToByte(float v) noexcept {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Mixes `color` at opacity `sa` (0..1) into a pixel that already has some colour.
void BlendInto(Rgba8& pixel, Color color, float sa) noexcept;

/// Blends `color` at `coverage` (0..1) over the pixel at column `x`, row `y` counted from the bottom.
inline void BlendOver(Bitmap& target, int x, int y, Color color, float coverage) noexcept {
  Rgba8& d = target.At(x, target.Height() - 1 - y);
  const float sa = std::min(color.a * coverage, 1.0f);
  if (sa <= 0.0f) return;
  // Most pixels are either fully covered or land on nothing yet: no mixing needed.
  if (sa >= 1.0f || d.a == 0) {
    d = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(sa)};
    return;
  }
  BlendInto(d, color, sa);
}

/// Coverage of a pixel whose centre is `sd` pixels outside an edge (negative: inside).
[[nodiscard]] inline float EdgeCoverage(float sd) noexcept { return std::clamp(0.5f - sd, 0.0f, 1.0f); }

/// Fills the shape `sd(p) <= 0` inside `box` with `color`.
template <class Sdf>
void FillShape(Bitmap& target, PixelBox box, Color color, Sdf sd) {
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, target.Width());
  box.y1 = std::min(box.y1, target.Height());
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const float c = EdgeCoverage(sd(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
      if (c > 0.0f) BlendOver(target, x, y, color, c);
    }
  }
}

/// Blends the colour `paint(p)` over every pixel of `box`, its alpha standing for coverage:
/// gradients, glows and shading that one edge alone does not describe.
template <class Paint>
void PaintArea(Bitmap& target, PixelBox box, Paint paint) {
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, target.Width());
  box.y1 = std::min(box.y1, target.Height());
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const Color c = paint(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      if (c.a > 0.0f) BlendOver(target, x, y, c.WithAlpha(1.0f), c.a);
    }
  }
}

/// Blends `source` over `target` with its top-left pixel at column `x`, row `top` from the top.
void DrawBitmap(Bitmap& target, const Bitmap& source, int x, int top) noexcept;

// Signed distances (pixels; negative inside).
[[nodiscard]] inline float SdCircle(Vec2 p, Vec2 centre, float radius) noexcept {
  return glm::length(p - centre) - radius;
}

[[nodiscard]] inline float SdRoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) noexcept {
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const Vec2 q = glm::abs(p - centre) - (half - Vec2(radius));
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// A stroke of half-width `halfWidth` from `a` to `b`, with round ends.
[[nodiscard]] inline float SdSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) noexcept {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float lengthSq = glm::dot(ba, ba);
  const float t = lengthSq > 0.0f ? std::clamp(glm::dot(pa, ba) / lengthSq, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * t) - halfWidth;
}

/// A closed polygon (convex or not) given by its corners in order.
[[nodiscard]] float SdPolygon(Vec2 p, std::span<const Vec2> corners) noexcept;
/// A band `halfWidth` either side of the circle of `radius`, kept only where the direction from
/// the centre lies within `halfAngle` radians of `direction` (radians, 0 = +x), with round ends.
[[nodiscard]] float SdArc(Vec2 p, Vec2 centre, float radius, float halfWidth, float direction,
                          float halfAngle) noexcept;

/// The corners of a star with `points` tips, outer radius `outer`, inner radius `inner`, the
/// first tip straight up; `out` must hold 2 × points corners.
void StarCorners(Vec2 centre, float outer, float inner, int points, std::span<Vec2> out) noexcept;

[[nodiscard]] constexpr Color Grey(float v, float a = 1.0f) noexcept { return {v, v, v, a}; }
/// `a` blended towards `b` by `t`, clamped to [0, 1]; alpha blends too.
[[nodiscard]] inline Color Mix(Color a, Color b, float t) noexcept {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace scene::art
