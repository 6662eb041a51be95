// Contact pictures, the current-level badge and the level disc.
#include <array>
#include <numbers>

#include "scene/art/art_parts.h"

namespace scene::art {
namespace {

// The emoji font's one strike is 128 px high: the face is drawn at that size, unscaled, so it
// stays crisp and costs nothing to resample, on a disc sized to frame it.
constexpr int kAvatarSize = 208;
constexpr int kBadgeSize = 160;
// How far an avatar's disc is lightened towards white at its top and deepened towards black at
// its bottom.
constexpr float kTopLift = 0.30f;
constexpr float kBottomDeepen = 0.06f;

/// The face drawn when the emoji font is missing: a plain smiley, so the picture still reads.
void PaintFallbackFace(Bitmap& target, Vec2 c) {
  FillShape(target, BoxAround(c, Vec2(64)), Color::FromBytes(255, 206, 84), [&](Vec2 p) { return SdCircle(p, c, 62); });
  const Color ink = Color::FromBytes(92, 60, 30);
  for (const float dx : {-20.0f, 20.0f}) {
    const Vec2 eye = c + Vec2(dx, 14);
    FillShape(target, BoxAround(eye, Vec2(9)), ink, [&](Vec2 p) { return SdCircle(p, eye, 7.5f); });
  }
  FillShape(target, BoxAround(c, Vec2(40)), ink,
            [&](Vec2 p) { return SdArc(p, c + Vec2(0, 2), 28, 4, -std::numbers::pi_v<float> / 2, 0.9f); });
}

}  // namespace

AvatarDisc::AvatarDisc() : cells_(static_cast<std::size_t>(kAvatarSize * kAvatarSize)) {
  const Vec2 c(kAvatarSize * 0.5f);
  const float r = kAvatarSize * 0.5f;
  for (int row = 0; row < kAvatarSize; ++row) {
    for (int x = 0; x < kAvatarSize; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(kAvatarSize - row) - 0.5f);
      // Lit from above: towards white at the top, a little deeper at the bottom, so the colour
      // is Mix(background × (1 - deepen), background + (1 - background) × lift, light).
      const float light = p.y / kAvatarSize;
      const float gain = (1.0f - kBottomDeepen) * (1.0f - light) + (1.0f - kTopLift) * light;
      // A faint shadow under the face, an ellipse a little below the centre, lifts it off.
      const float glow = std::max(1.0f - glm::length((p - c - Vec2(0, -12)) / Vec2(1.0f, 0.8f)) / 78.0f, 0.0f);
      const float shade = 255.0f * (1.0f - 0.10f * glow * glow);
      cells_[static_cast<std::size_t>(row * kAvatarSize + x)] = {gain * shade, kTopLift * light * shade + 0.5f,
                                                                 ToByte(EdgeCoverage(SdCircle(p, c, r)))};
    }
  }
}

Bitmap AvatarDisc::Paint(Color background) const {
  Bitmap bitmap(kAvatarSize, kAvatarSize);
  // gain + lift stays within 255.5 for any background in 0..1, so truncating rounds and never
  // overflows a byte. Pixels outside the edge keep the colour too, so a scaled picture's rim
  // blends into its own colour rather than into black.
  Rgba8* out = bitmap.Data();
  for (const Cell& cell : cells_) {
    *out++ = {static_cast<std::uint8_t>(background.r * cell.gain + cell.lift),
              static_cast<std::uint8_t>(background.g * cell.gain + cell.lift),
              static_cast<std::uint8_t>(background.b * cell.gain + cell.lift), cell.alpha};
  }
  return bitmap;
}

void DrawAvatarFace(Bitmap& picture, const Bitmap& face) {
  if (face.Empty()) {
    PaintFallbackFace(picture, Vec2(kAvatarSize * 0.5f));
    return;
  }
  DrawBitmap(picture, face, (kAvatarSize - face.Width()) / 2, (kAvatarSize - face.Height()) / 2 + 2);
}

Bitmap MakeCurrentLevelBadge() {
  Bitmap bitmap(kBadgeSize, kBadgeSize);
  const Vec2 c(kBadgeSize * 0.5f);
  const float rim = 64;
  const float disc = rim - 6;
  const Color glowColor = Color::FromBytes(255, 214, 92);
  const Color top = Color::FromBytes(255, 212, 59);
  const Color bottom = Color::FromBytes(255, 138, 0);
  // One pass, outside in: a warm glow fading to the bitmap's edge, a white rim, a gold disc.
  PaintArea(bitmap, WholeOf(bitmap), [&](Vec2 p) {
    const float d = glm::length(p - c);
    const float t = std::clamp(1.0f - (d - rim) / (c.x - rim), 0.0f, 1.0f);
    const Color glow = glowColor.WithAlpha(0.55f * t * t);
    const Color ring = Mix(glow, Color::White(), EdgeCoverage(d - rim));
    const Color gold = Mix(bottom, top, (p.y - (c.y - disc)) / (2 * disc));
    return Mix(ring, gold, EdgeCoverage(d - disc));
  });

  std::array<Vec2, 10> star{};
  StarCorners(c + Vec2(0, -1), 34, 15, 5, star);
  const Vec2 drop(0, -3);
  FillShape(bitmap, BoxAround(c, Vec2(40)), Color::FromBytes(196, 96, 0, 150),
            [&](Vec2 p) { return SdPolygon(p - drop, star) - 2.5f; });
  FillShape(bitmap, BoxAround(c, Vec2(40)), Color::White(), [&](Vec2 p) { return SdPolygon(p, star) - 2.5f; });
  return bitmap;
}

Bitmap MakeLevelDisc() {
  Bitmap bitmap(kBadgeSize, kBadgeSize);
  const float r = kBadgeSize * 0.5f - 6;
  const Vec2 face(kBadgeSize * 0.5f, kBadgeSize - r);
  const Vec2 lip(kBadgeSize * 0.5f, r);
  // A darker disc peeking out below the face makes it a raised button; a thin inner ring, a
  // shade darker, gives the face an edge when tinted.
  PaintArea(bitmap, WholeOf(bitmap), [&](Vec2 p) {
    const Color under = Grey(0.74f, EdgeCoverage(SdCircle(p, lip, r)));
    const float onFace = EdgeCoverage(SdCircle(p, face, r));
    const float onRing = EdgeCoverage(std::fabs(SdCircle(p, face, r - 10)) - 1.5f);
    return Mix(Mix(under, Color::White(), onFace), Grey(0.9f), onRing);
  });
  return bitmap;
}

}  // namespace scene::art
