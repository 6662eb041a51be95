#include "scene/art/alarm_clock_art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "scene/art/paint.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::render::Bitmap;
namespace art = scene::art;

constexpr float kPi = std::numbers::pi_v<float>;
// The face's centre and the radii of the body, its rim and the face (pixels, y up).
constexpr Vec2 kCentre{144, 126};
constexpr float kRimRadius = 92;
constexpr float kBodyRadius = 84;
constexpr float kFaceRadius = 68;

constexpr Color kRim = Color::FromBytes(170, 24, 40);
constexpr Color kBodyLow = Color::FromBytes(214, 38, 52);
constexpr Color kBodyHigh = Color::FromBytes(255, 96, 86);
constexpr Color kBellLow = Color::FromBytes(214, 140, 14);
constexpr Color kBellHigh = Color::FromBytes(255, 222, 96);
constexpr Color kMetal = Color::FromBytes(58, 56, 72);
constexpr Color kFace = Color::FromBytes(255, 251, 242);
constexpr Color kInk = Color::FromBytes(44, 42, 56);

[[nodiscard]] Vec2 Polar(float radius, float angle) noexcept {
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// A bell: a dome facing away from the face's centre along `direction`, with a darker lip.
void DrawBell(Bitmap& bitmap, Vec2 centre, Vec2 direction) {
  constexpr float kRadius = 36;
  const auto dome = [&](Vec2 p, float inset) {
    const float circle = art::SdCircle(p, centre, kRadius - inset);
    const float below = -(glm::dot(p - centre, direction) + 12 - inset);  // the flat lip side
    return std::max(circle, below);
  };
  // The lip's colour out to the edge, the gradient 5 px within, in one pass.
  const art::PixelBox box = art::BoxAround(centre, Vec2(kRadius + 2));
  art::PaintArea(bitmap, box, [&](Vec2 p) {
    const float coverage = art::EdgeCoverage(dome(p, 0));
    if (coverage <= 0) return Color::Clear();
    const float t = glm::dot(p - centre, direction) / kRadius * 0.5f + 0.5f;
    const Color shine = art::Mix(kBellLow, kBellHigh, t + 0.15f);
    return art::Mix(kBellLow, shine, art::EdgeCoverage(dome(p, 5))).WithAlpha(coverage);
  });
  // A glint on the dome.
  const Vec2 side(-direction.y, direction.x);
  const Vec2 glint = centre + direction * 14.0f + side * 10.0f;
  art::FillShape(bitmap, art::BoxAround(glint, Vec2(6)), Color::White().WithAlpha(0.7f),
                 [&](Vec2 p) { return art::SdCircle(p, glint, 5); });
}

void DrawLegsBellsAndHammer(Bitmap& bitmap) {
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 hip = kCentre + Vec2(side * 50, -68);
    const Vec2 foot = kCentre + Vec2(side * 78, -106);
    art::FillShape(bitmap, art::BoxAround((hip + foot) * 0.5f, Vec2(30)), kMetal,
                   [&](Vec2 p) { return art::SdSegment(p, hip, foot, 9); });
    const float angle = kPi * 0.5f - side * 0.68f;
    const Vec2 direction = Polar(1, angle);
    DrawBell(bitmap, kCentre + direction * 100.0f, direction);
  }
  // The hammer between the bells: a stem and a ball.
  const Vec2 stemBottom = kCentre + Vec2(0, 86);
  const Vec2 ball = kCentre + Vec2(0, 116);
  art::FillShape(bitmap, art::BoxAround(stemBottom, Vec2(12, 40)), kMetal,
                 [&](Vec2 p) { return art::SdSegment(p, stemBottom, ball, 5); });
  art::FillShape(bitmap, art::BoxAround(ball, Vec2(14)), kBellLow, [&](Vec2 p) { return art::SdCircle(p, ball, 12); });
  art::FillShape(bitmap, art::BoxAround(ball, Vec2(14)), kBellHigh,
                 [&](Vec2 p) { return art::SdCircle(p, ball + Vec2(-2, 2), 8); });
}

void DrawBody(Bitmap& bitmap) {
  // One pass for the rim and the case inside it: the rim's colour out to its edge, the case's
  // gradient within.
  const art::PixelBox box = art::BoxAround(kCentre, Vec2(kRimRadius + 2));
  art::PaintArea(bitmap, box, [&](Vec2 p) {
    const float d = glm::length(p - kCentre);
    const float coverage = art::EdgeCoverage(d - kRimRadius);
    if (coverage <= 0) return Color::Clear();
    const Color body = art::Mix(kBodyLow, kBodyHigh, (p.y - kCentre.y) / (2 * kBodyRadius) + 0.5f);
    return art::Mix(kRim, body, art::EdgeCoverage(d - kBodyRadius)).WithAlpha(coverage);
  });
  // The shine along the upper left of the case.
  const Vec2 shine = kCentre + Polar(kBodyRadius - 7, kPi * 0.72f);
  art::FillShape(bitmap, art::BoxAround(shine, Vec2(40)), Color::White().WithAlpha(0.45f),
                 [&](Vec2 p) { return art::SdArc(p, kCentre, kBodyRadius - 7, 3.5f, kPi * 0.72f, 0.42f); });
}

void DrawFace(Bitmap& bitmap) {
  // The face with a soft inner shadow under the rim, heavier at the top, in one pass.
  const art::PixelBox box = art::BoxAround(kCentre, Vec2(kFaceRadius + 2));
  art::PaintArea(bitmap, box, [&](Vec2 p) {
    const float d = kFaceRadius - glm::length(p - kCentre);
    const float coverage = art::EdgeCoverage(-d);
    if (coverage <= 0) return Color::Clear();
    const float t = std::clamp(1.0f - d / 12.0f, 0.0f, 1.0f);
    const float top = std::clamp((p.y - kCentre.y) / kFaceRadius * 0.5f + 0.6f, 0.0f, 1.0f);
    return art::Mix(kFace, Color::Black(), 0.16f * t * t * top).WithAlpha(coverage);
  });
  for (int hour = 0; hour < 12; ++hour) {
    const float angle = kPi * 0.5f - static_cast<float>(hour) * kPi / 6.0f;
    const bool quarter = hour % 3 == 0;
    const Vec2 outer = kCentre + Polar(kFaceRadius - 9, angle);
    const Vec2 inner = kCentre + Polar(kFaceRadius - (quarter ? 22.0f : 16.0f), angle);
    art::FillShape(bitmap, art::BoxAround(outer, Vec2(18)), kInk,
                   [&](Vec2 p) { return art::SdSegment(p, inner, outer, quarter ? 3.5f : 2.2f); });
  }
  // Ten past ten, as clocks are shown; and the red alarm hand on seven.
  const auto hand = [&](float angle, float length, float halfWidth, Color color) {
    const Vec2 tip = kCentre + Polar(length, angle);
    const std::array<Vec2, 2> ends{kCentre, tip};
    art::PixelBox around = art::BoxOf(ends);
    const int pad = static_cast<int>(halfWidth) + 1;
    around = {around.x0 - pad, around.y0 - pad, around.x1 + pad, around.y1 + pad};
    art::FillShape(bitmap, around, color, [&](Vec2 p) { return art::SdSegment(p, kCentre, tip, halfWidth); });
  };
  hand(kPi * 0.5f + kPi / 3.0f, 34, 5.5f, kInk);
  hand(kPi * 0.5f - kPi / 3.0f, 50, 4, kInk);
  hand(kPi * 0.5f - 7 * kPi / 6.0f, 46, 1.8f, kBodyLow);
  art::FillShape(bitmap, art::BoxAround(kCentre, Vec2(10)), kInk, [&](Vec2 p) { return art::SdCircle(p, kCentre, 8); });
  art::FillShape(bitmap, art::BoxAround(kCentre, Vec2(10)), kBodyLow,
                 [&](Vec2 p) { return art::SdCircle(p, kCentre, 3.5f); });
}

// Two short ringing arcs on each side of the bells.
void DrawRingLines(Bitmap& bitmap) {
  const Vec2 centre = kCentre + Vec2(0, 40);
  for (const float side : {-1.0f, 1.0f}) {
    const float direction = side > 0 ? 0.25f : kPi - 0.25f;
    // The arcs span 0 to 0.5 rad from the horizontal, 113 to 139 px out: only that corner is visited.
    const art::PixelBox box = art::BoxAround(centre + Vec2(side * 118, 34), Vec2(28, 46));
    art::FillShape(bitmap, box, Color::White().WithAlpha(0.9f), [&](Vec2 p) {
      return std::min(art::SdArc(p, centre, 118, 4.5f, direction, 0.26f),
                      art::SdArc(p, centre, 134, 4.5f, direction, 0.26f));
    });
  }
}

}  // namespace

void RegisterAlarmClockArt(engine::render::SpriteRegistry& sprites) {
  sprites.RegisterLazy(kAlarmClock, [] {
    Bitmap bitmap(kAlarmClockSize, kAlarmClockSize);
    DrawRingLines(bitmap);
    DrawLegsBellsAndHammer(bitmap);
    DrawBody(bitmap);
    DrawFace(bitmap);
    return bitmap;
  });
}

}  // namespace scene
