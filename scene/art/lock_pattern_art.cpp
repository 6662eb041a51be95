#include "scene/art/lock_pattern_art.h"

#include <numbers>

#include "scene/art/paint.h"

namespace scene {
namespace {

using art::Bitmap;
using art::Color;
using art::Vec2;

constexpr int kDotSize = 128;
constexpr float kDotCore = 30;  // px, the solid disc; the glow fades out to the bitmap's edge
constexpr int kLockWidth = 160;
constexpr int kLockHeight = 212;
constexpr float kShackleRadius = 40;
constexpr float kShackleHalfWidth = 11;

// Soft, so cheap to draw small: the dots are shown at about their own size.
Bitmap MakeDot() {
  Bitmap bitmap(kDotSize, kDotSize);
  const Vec2 c(kDotSize * 0.5f);
  const float reach = kDotSize * 0.5f;
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float t = std::clamp((reach - glm::length(p - c)) / (reach - kDotCore), 0.0f, 1.0f);
    return Color::White().WithAlpha(0.5f * t * t);
  });
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(), [&](Vec2 p) { return art::SdCircle(p, c, kDotCore); });
  return bitmap;
}

Bitmap MakeRing() {
  Bitmap bitmap(kDotSize, kDotSize);
  const Vec2 c(kDotSize * 0.5f);
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White().WithAlpha(0.3f),
                 [&](Vec2 p) { return art::SdCircle(p, c, 58); });
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(),
                 [&](Vec2 p) { return std::fabs(art::SdCircle(p, c, 58)) - 2.5f; });
  return bitmap;
}

// The body with its keyhole, under a shackle: an upper half circle round `arcCentre` whose legs
// run down from its ends to the heights given (px from the bottom).
Bitmap MakePadlock(Vec2 arcCentre, float leftBottom, float rightBottom) {
  Bitmap bitmap(kLockWidth, kLockHeight);
  const Vec2 left(arcCentre.x - kShackleRadius, arcCentre.y);
  const Vec2 right(arcCentre.x + kShackleRadius, arcCentre.y);
  constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
  art::FillShape(bitmap, art::WholeOf(bitmap), art::Grey(0.86f), [&](Vec2 p) {
    const float arc = art::SdArc(p, arcCentre, kShackleRadius, kShackleHalfWidth, kHalfPi, kHalfPi);
    const float legs = std::min(art::SdSegment(p, left, Vec2(left.x, leftBottom), kShackleHalfWidth),
                                art::SdSegment(p, right, Vec2(right.x, rightBottom), kShackleHalfWidth));
    return std::min(arc, legs);
  });
  const Vec2 body(80, 58);
  const Vec2 half(70, 56);
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(),
                 [&](Vec2 p) { return art::SdRoundedBox(p, body, half, 20); });
  // A lighter band across the top of the body, and a shade along its bottom.
  art::PaintArea(bitmap, art::BoxAround(body, half), [&](Vec2 p) {
    const float inside = art::EdgeCoverage(art::SdRoundedBox(p, body, half - Vec2(1), 19));
    const float shade = std::clamp((body.y - half.y + 22 - p.y) / 22, 0.0f, 1.0f);
    return art::Grey(0.72f).WithAlpha(inside * shade * 0.6f);
  });
  art::FillShape(bitmap, art::WholeOf(bitmap), art::Grey(0.38f), [&](Vec2 p) {
    return std::min(art::SdCircle(p, Vec2(80, 70), 14), art::SdSegment(p, Vec2(80, 64), Vec2(80, 36), 6));
  });
  return bitmap;
}

}  // namespace

void RegisterLockPatternArt(engine::render::SpriteRegistry& sprites) {
  if (sprites.Contains(kPatternDot)) return;
  sprites.RegisterLazy(kPatternDot, MakeDot);
  sprites.RegisterLazy(kPatternRing, MakeRing);
  sprites.RegisterLazy(kPadlockClosed, [] { return MakePadlock({80, 130}, 100, 100); });
  // Open: the shackle lifted by 30 px, its right leg clear of the body.
  sprites.RegisterLazy(kPadlockOpen, [] { return MakePadlock({80, 160}, 100, 140); });
}

}  // namespace scene
