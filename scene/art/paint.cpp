/*
 * Builds pixel boxes, blends colours into pixels and measures distances to polygons and arcs. A
 * distance becomes coverage through EdgeCoverage, and BlendOver passes it on to BlendInto only for
 * a partly covered pixel that already has colour. Boxes may reach past the bitmap, because
 * FillShape and PaintArea clip them. Points have y up while bitmap rows run from the top:
 * BlendOver does the flip, whereas DrawBitmap counts rows from the top throughout.
 */
#include "scene/art/paint.h"

#include <numbers>

namespace scene::art {
namespace {

// Drops the alpha, which DrawBitmap hands to BlendInto separately as the opacity.
[[nodiscard]] Color ColorOf(Rgba8 p) noexcept { return Color::FromBytes(p.r, p.g, p.b); }

[[nodiscard]] float Cross(Vec2 a, Vec2 b) noexcept { return a.x * b.y - a.y * b.x; }

}  // namespace

PixelBox BoxAround(Vec2 c, Vec2 reach) noexcept {
  return {static_cast<int>(std::floor(c.x - reach.x)) - 1, static_cast<int>(std::floor(c.y - reach.y)) - 1,
          static_cast<int>(std::ceil(c.x + reach.x)) + 1, static_cast<int>(std::ceil(c.y + reach.y)) + 1};
}

PixelBox BoxOf(std::span<const Vec2> points) noexcept {
  // An empty box makes the fill loops visit nothing.
  if (points.empty()) return {};
  Vec2 low = points[0];
  Vec2 high = points[0];
  for (const Vec2 p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return BoxAround((low + high) * 0.5f, (high - low) * 0.5f);
}

PixelBox WholeOf(const Bitmap& bitmap) noexcept { return {0, 0, bitmap.Width(), bitmap.Height()}; }

void BlendInto(Rgba8& d, Color color, float sa) noexcept {
  // `sa` and the pixel's alpha must not both be 0, or `oa` is 0 and the divisions fail; callers
  // skip clear sources. Example: 0.5 over an alpha of about 0.5 keeps 0.25, so `oa` is 0.75 and
  // the new colour weighs two thirds.
  const float keep = static_cast<float>(d.a) / 255.0f * (1.0f - sa);
  const float oa = sa + keep;
  const float ks = sa / oa;
  const float kd = keep / oa / 255.0f;
  d = {ToByte(color.r * ks + static_cast<float>(d.r) * kd), ToByte(color.g * ks + static_cast<float>(d.g) * kd),
       ToByte(color.b * ks + static_cast<float>(d.b) * kd), ToByte(oa)};
}

void DrawBitmap(Bitmap& target, const Bitmap& source, int x, int top) noexcept {
  // Starting at -top skips source rows above the target: with top = -5 the first row read is 5.
  for (int row = std::max(0, -top); row < source.Height() && top + row < target.Height(); ++row) {
    for (int col = std::max(0, -x); col < source.Width() && x + col < target.Width(); ++col) {
      const Rgba8 s = source.At(col, row);
      if (s.a == 0) continue;
      Rgba8& d = target.At(x + col, top + row);
      if (s.a == 255 || d.a == 0) {
        d = s;
      } else {
        BlendInto(d, ColorOf(s), static_cast<float>(s.a) / 255.0f);
      }
    }
  }
}

float SdPolygon(Vec2 p, std::span<const Vec2> corners) noexcept {
  // No corners means far outside, so coverage is 0.
  if (corners.empty()) return 1e9f;
  float nearestSq = glm::dot(p - corners[0], p - corners[0]);
  float sign = 1.0f;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
    const Vec2 e = corners[j] - corners[i];
    const Vec2 w = p - corners[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    nearestSq = std::min(nearestSq, glm::dot(b, b));
    // Crossing count along +x decides inside or out.
    const bool up = p.y >= corners[i].y;
    const bool down = p.y < corners[j].y;
    const bool left = Cross(e, w) > 0.0f;
    // One end of each edge is inclusive and the other exclusive, so a ray through a shared corner
    // is not counted twice.
    if ((up && down && left) || (!up && !down && !left)) sign = -sign;
  }
  return sign * std::sqrt(nearestSq);
}

float SdArc(Vec2 p, Vec2 centre, float radius, float halfWidth, float direction, float halfAngle) noexcept {
  const Vec2 d = p - centre;
  float delta = std::atan2(d.y, d.x) - direction;
  // Wraps the difference into [-π, π], so an arc may straddle the ±π seam of atan2: 1.5π becomes
  // -0.5π.
  delta = std::remainder(delta, 2.0f * std::numbers::pi_v<float>);
  if (std::fabs(delta) <= halfAngle) return std::fabs(glm::length(d) - radius) - halfWidth;
  // Beyond the arc's angles the nearest part is one of its ends, measured as a round cap.
  const Vec2 end1 = centre + radius * Vec2(std::cos(direction + halfAngle), std::sin(direction + halfAngle));
  const Vec2 end2 = centre + radius * Vec2(std::cos(direction - halfAngle), std::sin(direction - halfAngle));
  return std::min(glm::length(p - end1), glm::length(p - end2)) - halfWidth;
}

void StarCorners(Vec2 centre, float outer, float inner, int points, std::span<Vec2> out) noexcept {
  const int corners = std::min(static_cast<int>(out.size()), 2 * points);
  for (int i = 0; i < corners; ++i) {
    // Starts at 90° and steps π / points counter-clockwise, so even corners are tips: with 4
    // points, a tip at 90° and an inner corner at 135°.
    const float angle = std::numbers::pi_v<float> * 0.5f +
                        std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    out[static_cast<std::size_t>(i)] = centre + r * Vec2(std::cos(angle), std::sin(angle));
  }
}

}  // namespace scene::art
