/*
 * Computes sprite bitmaps pixel by pixel. Rectangles, circles and rings turn a signed distance
 * from the edge into coverage, which WhiteShape stores as the alpha of white; a bubble adds a
 * sampled tail, and a gradient writes its own colours. The geometry is y-up while bitmap rows run
 * downwards, so the fill loops flip the row. MakeSprite picks the maker for a spec, and
 * SliceBorderFor derives from the same spec the edges that must not stretch, so a change to a
 * shape's geometry concerns both. Resized stands apart and works on any bitmap.
 */
#include "engine/render/sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {
namespace {

// Bubble tails have no distance function; their edge is anti-aliased by sampling each pixel
// on a kSamples × kSamples grid.
constexpr int kSamples = 4;

// Clamping before scaling keeps the cast within 0 to 255; 0.5 gives 127.5, which rounds to 128.
[[nodiscard]] std::uint8_t Byte(float v) noexcept {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// Coverage of a pixel whose centre lies `sd` pixels outside a shape's edge (negative: inside).
[[nodiscard]] float Coverage(float sd) noexcept { return std::clamp(0.5f - sd, 0.0f, 1.0f); }

/// Signed distance from `p` to a rectangle of half extents `half` centred at the origin whose
/// corners are rounded by `radius`.
[[nodiscard]] float RoundedBoxDistance(Vec2 p, Vec2 half, float radius) noexcept {
  // A radius beyond the shorter half extent would put the corner centres past the middle; for half
  // extents 32 by 16, a radius of 20 becomes 16.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const Vec2 q = glm::abs(p) - (half - Vec2(radius));
  // q is measured from the nearest corner's centre. The first term is the distance outside the
  // inner box, the second the negative depth inside it. With half extents 32 and radius 16, the
  // point (32, 0) gives q = (16, -16) and 16 + 0 - 16 = 0, on the edge; the centre gives 0 - 16 -
  // 16 = -32.
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Fills a white bitmap whose alpha is `coverage(x, y)` at each pixel centre, in y-up pixel
/// coordinates with the origin at the bitmap's bottom-left corner.
template <class F>
[[nodiscard]] Bitmap WhiteShape(int width, int height, F coverage) {
  // Callers clamp their own sizes to 1 in the same way, so the shape's centre matches the bitmap
  // made here.
  width = std::max(width, 1);
  height = std::max(height, 1);
  Bitmap bitmap(width, height);
  for (int row = 0; row < height; ++row) {
    // Row 0 is the top: in a bitmap 4 high, row 0 has its centre at y = 3.5 and row 3 at 0.5.
    const float y = static_cast<float>(height - row) - 0.5f;
    for (int x = 0; x < width; ++x) {
      bitmap.At(x, row) = {255, 255, 255, Byte(coverage(static_cast<float>(x) + 0.5f, y))};
    }
  }
  return bitmap;
}

}  // namespace

Bitmap MakeRoundedRect(const RoundedRectSpec& shape) {
  const Vec2 half(static_cast<float>(std::max(shape.width, 1)) * 0.5f,
                  static_cast<float>(std::max(shape.height, 1)) * 0.5f);
  return WhiteShape(shape.width, shape.height, [&](float x, float y) {
    const float d = RoundedBoxDistance(Vec2(x, y) - half, half, shape.radius);
    if (shape.outline <= 0) return Coverage(d);
    // Adding the outline to the distance gives the same shape shrunk by that much, and subtracting
    // it leaves the band. With an outline of 2, d = -1 gives 1 - 0 = 1 and d = -5 gives 1 - 1 = 0.
    return Coverage(d) - Coverage(d + shape.outline);
  });
}

Bitmap MakeCircle(const CircleSpec& shape) {
  const float r = static_cast<float>(std::max(shape.diameter, 1)) * 0.5f;
  return WhiteShape(shape.diameter, shape.diameter,
                    [&](float x, float y) { return Coverage(glm::length(Vec2(x - r, y - r)) - r); });
}

Bitmap MakeRing(const RingSpec& shape) {
  const float r = static_cast<float>(std::max(shape.diameter, 1)) * 0.5f;
  return WhiteShape(shape.diameter, shape.diameter, [&](float x, float y) {
    const float d = glm::length(Vec2(x - r, y - r)) - r;
    // The band lies inwards from the diameter, so a thicker ring does not grow outwards.
    return Coverage(d) - Coverage(d + shape.thickness);
  });
}

Bitmap MakeGradient(const GradientSpec& shape) {
  const int width = std::max(shape.width, 1);
  const int height = std::max(shape.height, 1);
  const bool vertical = shape.direction == GradientDirection::Vertical;
  // One less than the pixel count, so the first and last pixels get exactly `from` and `to`. A
  // single pixel has no steps and takes `from`.
  const int steps = (vertical ? height : width) - 1;
  Bitmap bitmap(width, height);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const int along = vertical ? height - 1 - row : x;
      const float t = steps > 0 ? static_cast<float>(along) / static_cast<float>(steps) : 0.0f;
      const Color c = Lerp(shape.from, shape.to, t);
      bitmap.At(x, row) = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
  }
  return bitmap;
}

Bitmap MakeBubble(const BubbleSpec& shape) {
  const float w = static_cast<float>(std::max(shape.width, 1));
  const float h = static_cast<float>(std::max(shape.height, 1));
  // The tail may take at most half the width, so the body always keeps the other half.
  const float tailW = std::clamp(shape.tailWidth, 0.0f, w * 0.5f);
  const float tailH = std::clamp(shape.tailHeight, 0.0f, h);
  const float bodyWidth = w - tailW;
  const Vec2 half(bodyWidth * 0.5f, h * 0.5f);
  const float radius = std::min(shape.radius, std::min(half.x, half.y));
  const bool left = shape.tail == TailSide::Left;

  // Worked out for a tail on the left; a right tail is its mirror image.
  auto tailInside = [&](float x, float y) {
    // The size tests also keep the division below from running with a tail height of zero.
    if (y < 0 || y > tailH || tailH <= 0 || tailW <= 0) return false;
    // The tail's outer edge curves in from its tip at the bottom corner up to the body's side.
    const float edge = tailW * std::sqrt(y / tailH);
    // The tail runs under the body as far as the corner radius, filling the notch that the rounded
    // bottom corner would leave between them. With an 18 by 36 tail, the outer edge is at 0 for y
    // = 0, at 9 for y = 9 and at 18 for y = 36.
    return x >= edge && x <= tailW + radius;
  };
  return WhiteShape(shape.width, shape.height, [&](float px, float py) {
    const float x = left ? px : w - px;
    const float body = Coverage(RoundedBoxDistance(Vec2(x - tailW - half.x, py - half.y), half, radius));
    // Sampling is needed only near the tail. Samples lie up to 0.375 pixels from the pixel's
    // centre, so the margin of 1 misses none of them.
    if (body >= 1.0f || x > tailW + radius + 1 || py > tailH + 1) return body;
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
      for (int sx = 0; sx < kSamples; ++sx) {
        const float ox = (static_cast<float>(sx) + 0.5f) / kSamples - 0.5f;
        const float oy = (static_cast<float>(sy) + 0.5f) / kSamples - 0.5f;
        inside += tailInside(x + ox, py + oy) ? 1 : 0;
      }
    }
    // The larger of the two is taken, because adding them would count twice the area that body and
    // tail share.
    return std::max(body, static_cast<float>(inside) / (kSamples * kSamples));
  });
}

Bitmap MakeSprite(const SpriteSpec& shape) {
  // Each alternative of the variant needs its own branch here; one without a branch would reach
  // the lambda's end with no bitmap to return.
  return std::visit(
      [](const auto& s) -> Bitmap {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, RoundedRectSpec>) return MakeRoundedRect(s);
        if constexpr (std::is_same_v<T, CircleSpec>) return MakeCircle(s);
        if constexpr (std::is_same_v<T, RingSpec>) return MakeRing(s);
        if constexpr (std::is_same_v<T, GradientSpec>) return MakeGradient(s);
        if constexpr (std::is_same_v<T, BubbleSpec>) return MakeBubble(s);
      },
      shape);
}

SliceBorder SliceBorderFor(const SpriteSpec& shape) noexcept {
  if (const auto* r = std::get_if<RoundedRectSpec>(&shape)) {
    const int b = static_cast<int>(
        std::ceil(std::clamp(r->radius, 0.0f, 0.5f * static_cast<float>(std::min(r->width, r->height)))));
    // An outline wider than the radius must not be stretched either.
    const int edge = std::min(std::max(b, static_cast<int>(std::ceil(r->outline))), std::min(r->width, r->height) / 2);
    // Half the shorter side is the limit, so opposite borders cannot overlap. A 64 by 64 shape
    // with radius 16 and outline 20 gets 20 on each side.
    return {edge, edge, edge, edge};
  }
  if (const auto* bubble = std::get_if<BubbleSpec>(&shape)) {
    const int tailW =
        static_cast<int>(std::ceil(std::clamp(bubble->tailWidth, 0.0f, 0.5f * static_cast<float>(bubble->width))));
    const float bodyHalf = 0.5f * static_cast<float>(std::min(bubble->width - tailW, bubble->height));
    const int r = static_cast<int>(std::ceil(std::min(bubble->radius, bodyHalf)));
    const int bottom = std::max(r, static_cast<int>(std::ceil(bubble->tailHeight)));
    const int tailSide = tailW + r;
    // The order is left, bottom, right, top. The default bubble has tailW 18 and r 40, its bottom
    // is the larger of 40 and 36, and its tail side is 58, giving {58, 40, 40, 40} for a left
    // tail.
    return bubble->tail == TailSide::Left ? SliceBorder{tailSide, bottom, r, r} : SliceBorder{r, bottom, tailSide, r};
  }
  return {};
}

Bitmap Resized(const Bitmap& source, int width, int height) {
  if (source.Empty() || width <= 0 || height <= 0) return {};
  if (width == source.Width() && height == source.Height()) return source;
  // Source pixels per destination pixel: above 1 when shrinking, so that several source cells are
  // averaged into one.
  const float sx = static_cast<float>(source.Width()) / static_cast<float>(width);
  const float sy = static_cast<float>(source.Height()) / static_cast<float>(height);
  // How much of source cell `i` lies in the destination span [a, b).
  auto overlap = [](int i, float a, float b) {
    return std::max(0.0f, std::min(static_cast<float>(i + 1), b) - std::max(static_cast<float>(i), a));
  };
  Bitmap out(width, height);
  for (int y = 0; y < height; ++y) {
    const float y0 = static_cast<float>(y) * sy;
    // The least span keeps some overlap, and so some weight, when the scale step is tiny.
    const float y1 = std::max(y0 + sy, y0 + 1e-3f);
    for (int x = 0; x < width; ++x) {
      const float x0 = static_cast<float>(x) * sx;
      const float x1 = std::max(x0 + sx, x0 + 1e-3f);
      float r = 0, g = 0, b = 0, a = 0, total = 0;
      // The end is capped at the bitmap's height because rounding in y1 can reach just past the
      // last row.
      for (int iy = static_cast<int>(y0); iy < std::min(static_cast<int>(std::ceil(y1)), source.Height()); ++iy) {
        const float wy = overlap(iy, y0, y1);
        for (int ix = static_cast<int>(x0); ix < std::min(static_cast<int>(std::ceil(x1)), source.Width()); ++ix) {
          const float weight = wy * overlap(ix, x0, x1);
          const Rgba8 p = source.At(ix, iy);
          // Colours are weighted by alpha as well as area. Opaque red and transparent black in
          // equal parts give red 255 at alpha 128, not a darkened red.
          const float pa = static_cast<float>(p.a) * weight;
          r += static_cast<float>(p.r) * pa;
          g += static_cast<float>(p.g) * pa;
          b += static_cast<float>(p.b) * pa;
          a += pa;
          total += weight;
        }
      }
      // With no alpha there is no colour to recover and r / a would divide by zero, so the pixel
      // stays as the new bitmap holds it.
      if (a <= 0 || total <= 0) continue;
      out.At(x, y) = {static_cast<std::uint8_t>(std::lround(r / a)), static_cast<std::uint8_t>(std::lround(g / a)),
                      static_cast<std::uint8_t>(std::lround(b / a)),
                      static_cast<std::uint8_t>(std::lround(std::clamp(a / total, 0.0f, 255.0f)))};
    }
  }
  return out;
}

}  // namespace engine::render
