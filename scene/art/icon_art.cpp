// Line icons and win effects: white on transparent, tinted where they are shown.
#include <array>
#include <numbers>

#include "scene/art/art_parts.h"

namespace scene::art {
namespace {

constexpr int kBackSize = 72;
constexpr int kIconSize = 96;
constexpr int kGearTeeth = 8;

// Turns `v` counter-clockwise for a positive angle, since y points up.
[[nodiscard]] Vec2 Rotated(Vec2 v, float angle) noexcept {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Bitmap MakeBackIcon() {
  Bitmap bitmap(kBackSize, kBackSize);
  const Vec2 tip(24, 36);
  const Vec2 top(44, 58);
  const Vec2 bottom(44, 14);
  // The smaller of two distances joins both strokes into one shape, so soft edge pixels near the
  // shared tip are blended once, not twice.
  FillShape(bitmap, WholeOf(bitmap), Color::White(),
            [&](Vec2 p) { return std::min(SdSegment(p, tip, top, 4.5f), SdSegment(p, tip, bottom, 4.5f)); });
  return bitmap;
}

Bitmap MakeDoneIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  const Vec2 start(22, 50);
  const Vec2 corner(40, 31);
  const Vec2 end(75, 67);
  FillShape(bitmap, WholeOf(bitmap), Color::White(),
            [&](Vec2 p) { return std::min(SdSegment(p, start, corner, 7), SdSegment(p, corner, end, 7)); });
  return bitmap;
}

Bitmap MakeSettingsIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  const Vec2 c(kIconSize * 0.5f);
  const float step = 2.0f * std::numbers::pi_v<float> / kGearTeeth;
  FillShape(bitmap, WholeOf(bitmap), Color::White(), [&](Vec2 p) {
    const Vec2 d = p - c;
    // Only the nearest tooth matters: turn p into that tooth's frame.
    const float angle = std::round(std::atan2(d.y, d.x) / step) * step;
    // Turning back by the tooth's angle lets one box on the +x axis serve for all eight teeth: a
    // pixel at 50° is 1.11 steps of 45°, rounds to 1 and lands at 5°.
    const Vec2 local = Rotated(d, -angle);
    // Spans 24 to 44 px from the centre, so the tooth's root is buried in the disc of radius 31
    // and no gap shows.
    const float tooth = SdRoundedBox(local, Vec2(34, 0), Vec2(10, 8.5f), 3);
    const float body = std::min(SdCircle(d, Vec2(0), 31), tooth);
    // Taking the larger with a negated circle cuts the hole: at the centre, max(-31, 13) gives 13,
    // which is outside.
    return std::max(body, -SdCircle(d, Vec2(0), 13));
  });
  return bitmap;
}

Bitmap MakeSparkle() {
  Bitmap bitmap(kIconSize, kIconSize);
  const Vec2 c(kIconSize * 0.5f);
  PaintArea(bitmap, WholeOf(bitmap), [&](Vec2 p) {
    const float t = std::clamp(1.0f - glm::length(p - c) / 30.0f, 0.0f, 1.0f);
    return Color::White().WithAlpha(0.45f * t * t);
  });
  std::array<Vec2, 8> twinkle{};
  // Four tips need eight corners, exactly what `twinkle` holds.
  StarCorners(c, 46, 9, 4, twinkle);
  FillShape(bitmap, WholeOf(bitmap), Color::White(), [&](Vec2 p) { return SdPolygon(p, twinkle); });
  return bitmap;
}

}  // namespace scene::art
