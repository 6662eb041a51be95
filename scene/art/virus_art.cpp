/*
 * Paints the game's pictures into bitmaps, mostly from signed distances: a small function gives a
 * pixel's distance to a shape's edge, and the art helpers turn that into smooth coverage and a
 * colour. Coordinates are pixels with y pointing up. A picture is built back to front, and later
 * shapes hide the joins of earlier ones, so the order of the draw calls is part of the drawing.
 * Registration hands the registry callbacks that make the bitmaps, and these share nothing but
 * compile-time constants.
 */
#include "scene/art/virus_art.h"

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
constexpr Color kInk = Color::FromBytes(40, 30, 52);

[[nodiscard]] Vec2 Polar(float radius, float angle) noexcept {
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

/// An ellipse's signed distance, close enough for edges a pixel or two wide.
[[nodiscard]] float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii) noexcept {
  // Squashes the ellipse into a unit circle, measures there and scales back by the smaller radius,
  // so both radii must be above zero. The result is exact along the short axis and too small along
  // the long one: for radii 16 and 19, a point one pixel out gives 1 at the side but about 0.84 at
  // the top.
  const Vec2 q = (p - centre) / radii;
  return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// --- the viruses ---------------------------------------------------------------------------

struct VirusColors {
  Color low;   // the body's shaded side and the stalks
  Color high;  // the lit side and the knobs
  Color rim;
  Color cheek;
};

constexpr float kVirusHalf = kVirusSize * 0.5f;
constexpr Vec2 kVirusCentre{kVirusHalf, kVirusHalf};
constexpr float kBodyRadius = kVirusHalf * kVirusBodyFraction;

// Spaces nine spikes 40 degrees apart, starting at `turn` radians. With a body radius of 68 a
// knob's centre lies 89 px out and its 10 px disc ends at 99, just inside the 100 px half-picture,
// so a longer spike or a larger knob would be cut off.
void DrawSpikes(Bitmap& bitmap, const VirusColors& colors, float turn) {
  constexpr int kSpikes = 9;
  for (int i = 0; i < kSpikes; ++i) {
    const float angle = turn + 2 * kPi * static_cast<float>(i) / kSpikes;
    // The foot starts 10 px inside the body, which is painted later and covers it, so no gap shows
    // at the joint.
    const Vec2 foot = kVirusCentre + Polar(kBodyRadius - 10, angle);
    const Vec2 knob = kVirusCentre + Polar(kBodyRadius + 21, angle);
    art::FillShape(bitmap, art::BoxAround((foot + knob) * 0.5f, Vec2(24)), colors.rim,
                   [&](Vec2 p) { return art::SdSegment(p, foot, knob, 5.5f); });
    art::FillShape(bitmap, art::BoxAround(knob, Vec2(12)), colors.rim,
                   [&](Vec2 p) { return art::SdCircle(p, knob, 10); });
    // The smaller disc on top leaves 3 px of the rim colour as an outline.
    art::FillShape(bitmap, art::BoxAround(knob, Vec2(12)), colors.high,
                   [&](Vec2 p) { return art::SdCircle(p, knob, 7); });
    const Vec2 glint = knob + Vec2(-3, 3);
    art::FillShape(bitmap, art::BoxAround(glint, Vec2(5)), Color::White().WithAlpha(0.6f),
                   [&](Vec2 p) { return art::SdCircle(p, glint, 3); });
  }
}

void DrawVirusBody(Bitmap& bitmap, const VirusColors& colors) {
  // Lit from the upper left: a radial gradient, and the rim's colour within 4 px of the edge.
  const Vec2 light = kVirusCentre + Vec2(-22, 26);
  art::PaintArea(bitmap, art::BoxAround(kVirusCentre, Vec2(kBodyRadius + 2)), [&](Vec2 p) {
    const float d = glm::length(p - kVirusCentre);
    const float coverage = art::EdgeCoverage(d - kBodyRadius);
    if (coverage <= 0) return Color::Clear();
    // Goes from the high colour at the light towards the low one over 1.6 radii, about 109 px. The
    // body's centre is 34 px from the light, a mix of about 0.31, and the far edge 102 px, about
    // 0.94, so the shaded side stops short of the pure low colour.
    const Color body = art::Mix(colors.high, colors.low, glm::length(p - light) / (1.6f * kBodyRadius));
    // The inner edge, 64 px from the centre, switches from the gradient to the rim, while the
    // alpha comes from the outer edge at 68.
    return art::Mix(colors.rim, body, art::EdgeCoverage(d - (kBodyRadius - 4))).WithAlpha(coverage);
  });
  // Freckles, and the shine along the upper left.
  struct Spot {
    Vec2 at;
    float radius;
  };
  const std::array<Spot, 3> spots{{{{-40, 26}, 7}, {{42, -32}, 6}, {{18, 48}, 5}}};
  for (const Spot& s : spots) {
    const Vec2 at = kVirusCentre + s.at;
    art::FillShape(bitmap, art::BoxAround(at, Vec2(s.radius + 1)), colors.low.WithAlpha(0.55f),
                   [&](Vec2 p) { return art::SdCircle(p, at, s.radius); });
  }
  art::FillShape(bitmap, art::BoxAround(kVirusCentre, Vec2(kBodyRadius)), Color::White().WithAlpha(0.5f),
                 [&](Vec2 p) { return art::SdArc(p, kVirusCentre, kBodyRadius - 11, 4, kPi * 0.72f, 0.36f); });
}

void DrawVirusFace(Bitmap& bitmap, const VirusColors& colors) {
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 eye = kVirusCentre + Vec2(side * 21, 10);
    art::FillShape(bitmap, art::BoxAround(eye, Vec2(20, 23)), Color::White(), [&](Vec2 p) {
      return SdEllipse(p, eye, {16, 19});
    });
    // The x offset is not mirrored: it is 0 for the left eye and 4 for the right, so the pair
    // glances slightly to the right.
    const Vec2 pupil = eye + Vec2(side * 2 + 2, -3);
    art::FillShape(bitmap, art::BoxAround(pupil, Vec2(12)), kInk, [&](Vec2 p) { return art::SdCircle(p, pupil, 10); });
    const Vec2 glint = pupil + Vec2(-3, 4);
    art::FillShape(bitmap, art::BoxAround(glint, Vec2(5)), Color::White(),
                   [&](Vec2 p) { return art::SdCircle(p, glint, 3.6f); });
    // A raised brow, tilted down towards the middle: up to no good.
    const Vec2 outer = eye + Vec2(side * 15, 27);
    const Vec2 inner = eye + Vec2(-side * 7, 21);
    art::FillShape(bitmap, art::BoxAround((outer + inner) * 0.5f, Vec2(18, 10)), kInk,
                   [&](Vec2 p) { return art::SdSegment(p, outer, inner, 3.2f); });
    const Vec2 cheek = kVirusCentre + Vec2(side * 38, -12);
    art::FillShape(bitmap, art::BoxAround(cheek, Vec2(12, 8)), colors.cheek, [&](Vec2 p) {
      return SdEllipse(p, cheek, {10, 6});
    });
  }
  // A grin with one little fang.
  const Vec2 mouth = kVirusCentre + Vec2(0, -4);
  art::FillShape(bitmap, art::BoxAround(mouth + Vec2(0, -14), Vec2(22, 12)), kInk,
                 [&](Vec2 p) { return art::SdArc(p, mouth, 18, 3.2f, -kPi * 0.5f, 0.95f); });
  const float a = -kPi * 0.5f + 0.38f;
  const std::array<Vec2, 3> fang{mouth + Polar(16, a - 0.2f), mouth + Polar(16, a + 0.22f),
                                 mouth + Polar(27, a + 0.02f)};
  art::FillShape(bitmap, art::BoxOf(fang), Color::White(), [&](Vec2 p) { return art::SdPolygon(p, fang); });
}

// The body has to follow the spikes to cover their feet, and the face goes on top of the body.
// `turn` rotates just the spikes; light and face stay put.
Bitmap MakeVirus(const VirusColors& colors, float turn) {
  Bitmap bitmap(kVirusSize, kVirusSize);
  DrawSpikes(bitmap, colors, turn);
  DrawVirusBody(bitmap, colors);
  DrawVirusFace(bitmap, colors);
  return bitmap;
}

// --- the recycle bin -----------------------------------------------------------------------

constexpr float kBinCentreX = kRecycleBinSize.x * 0.5f;
constexpr float kBinBottom = 8;
constexpr float kBinTop = 200;
constexpr float kBinHalfBottom = 64;
constexpr float kBinHalfTop = 86;
constexpr Color kBinLow = Color::FromBytes(30, 96, 196);
constexpr Color kBinHigh = Color::FromBytes(104, 178, 255);
constexpr Color kBinRim = Color::FromBytes(196, 226, 255);
constexpr Color kBinInside = Color::FromBytes(16, 34, 78);

/// The x of the can's side `side` (−1, 1) at height y: it widens towards the top.
[[nodiscard]] float BinSide(float side, float y) noexcept {
  // t is 0 at the bottom and 1 at the top. Halfway up, at y 104, the half-width is 75 and the
  // sides are at x 35 and 185.
  const float t = (y - kBinBottom) / (kBinTop - kBinBottom);
  return kBinCentreX + side * (kBinHalfBottom + (kBinHalfTop - kBinHalfBottom) * t);
}

void DrawBinBody(Bitmap& bitmap) {
  // The corners are pulled in by 10 px and the distance below is lowered by 10 again, which
  // restores the can's extent and rounds its corners.
  const std::array<Vec2, 4> can{
      Vec2(BinSide(-1, kBinBottom) + 10, kBinBottom + 10), Vec2(BinSide(1, kBinBottom) - 10, kBinBottom + 10),
      Vec2(BinSide(1, kBinTop) - 10, kBinTop - 10), Vec2(BinSide(-1, kBinTop) + 10, kBinTop - 10)};
  // A cylinder lit from the left: bright a third of the way across, darker at both sides.
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float sd = art::SdPolygon(p, can) - 10;
    const float coverage = art::EdgeCoverage(sd);
    if (coverage <= 0) return Color::Clear();
    const float half = BinSide(1, p.y) - kBinCentreX;
    const float across = (p.x - kBinCentreX) / half;  // −1 .. 1
    // Peaks at 1 where `across` is -0.35 and falls to 0 at the right side, but to about 0.52 at
    // the left. Squaring narrows the highlight, and the added 0.1 keeps the right side a little
    // above the pure low colour.
    const float lit = 1.0f - std::abs(across + 0.35f) / 1.35f;
    return art::Mix(kBinLow, kBinHigh, lit * lit + 0.1f).WithAlpha(coverage);
  });
  // Grooves down the front.
  for (const float f : {-0.62f, -0.21f, 0.21f, 0.62f}) {
    const Vec2 low(kBinCentreX + f * kBinHalfBottom, 26);
    const Vec2 high(kBinCentreX + f * (kBinHalfBottom + (kBinHalfTop - kBinHalfBottom) * 0.85f), 170);
    art::FillShape(bitmap, art::BoxOf(std::array{low, high}), kBinLow.WithAlpha(0.55f),
                   [&](Vec2 p) { return art::SdSegment(p, low, high, 3.5f); });
    art::FillShape(bitmap, art::BoxOf(std::array{low, high}), Color::White().WithAlpha(0.18f),
                   [&](Vec2 p) { return art::SdSegment(p, low + Vec2(5, 0), high + Vec2(5, 0), 1.6f); });
  }
}

// Three arrows chasing each other round a circle, on a white disc.
void DrawRecycleSign(Bitmap& bitmap) {
  const Vec2 c(kBinCentreX, 100);
  art::FillShape(bitmap, art::BoxAround(c, Vec2(44)), Color::White().WithAlpha(0.92f),
                 [&](Vec2 p) { return art::SdCircle(p, c, 42); });
  constexpr Color kGreen = Color::FromBytes(46, 174, 92);
  constexpr float kRadius = 24;
  for (int i = 0; i < 3; ++i) {
    const float middle = kPi * 0.5f + 2 * kPi * static_cast<float>(i) / 3;
    // The 0.12 shifts the arc counter-clockwise to make room for the head at its other end. The
    // arc runs from middle - 0.5 to middle + 0.74, and the head takes about 0.46 more, which
    // leaves a gap before the next arrow.
    art::FillShape(bitmap, art::BoxAround(c, Vec2(kRadius + 8)), kGreen,
                   [&](Vec2 p) { return art::SdArc(p, c, kRadius, 4.5f, middle + 0.12f, 0.62f); });
    // The head at the clockwise end, pointing on round the circle.
    const float end = middle + 0.12f - 0.62f;
    const Vec2 onward(std::sin(end), -std::cos(end));
    const Vec2 base = c + Polar(kRadius, end);
    const std::array<Vec2, 3> head{base + Polar(10, end), base - Polar(10, end), base + onward * 12.0f};
    art::FillShape(bitmap, art::BoxOf(head), kGreen, [&](Vec2 p) { return art::SdPolygon(p, head); });
  }
}

// Covers the can's straight top edge: the rim reaches 94 px to both sides, the can 86.
void DrawBinMouth(Bitmap& bitmap) {
  const Vec2 mouth(kBinCentreX, kBinTop);
  const Vec2 outer(kBinHalfTop + 8, 22);
  art::FillShape(bitmap, art::BoxAround(mouth, outer + Vec2(2)), kBinRim,
                 [&](Vec2 p) { return SdEllipse(p, mouth, outer); });
  art::PaintArea(bitmap, art::BoxAround(mouth, outer), [&](Vec2 p) {
    // Raising the opening by 2 px makes the rim 10 px deep at the front and 6 px at the back.
    const float coverage = art::EdgeCoverage(SdEllipse(p, mouth + Vec2(0, 2), {kBinHalfTop - 6, 14}));
    if (coverage <= 0) return Color::Clear();
    // Darker towards the back, where the inside is in shadow.
    return art::Mix(kBinInside, kBinLow, (mouth.y + 14 - p.y) / 40).WithAlpha(coverage);
  });
}

// --- floor, arrow, glow --------------------------------------------------------------------

Bitmap MakeFloor() {
  Bitmap bitmap(static_cast<int>(kVirusFloorSize.x), static_cast<int>(kVirusFloorSize.y));
  const float h = kVirusFloorSize.y;
  const Color tint = Color::FromBytes(214, 232, 255);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float fromTop = h - p.y;
    if (fromTop < 3) return Color::White().WithAlpha(0.9f);          // the lit edge
    if (fromTop < 7) return tint.WithAlpha(0.55f);                   // its bevel
    if (p.y < 2) return Color::White().WithAlpha(0.3f);              // the lower edge
    // Between the bevel and the lower edge fromTop runs from 7 to 54, and h - 9 is 47, so the
    // alpha drops from 0.34 to 0.12.
    return tint.WithAlpha(0.34f - 0.22f * (fromTop - 7) / (h - 9));  // glass, clearing downwards
  });
  return bitmap;
}

Bitmap MakeArrow() {
  Bitmap bitmap(static_cast<int>(kAimArrowSize.x), static_cast<int>(kAimArrowSize.y));
  const float mid = kAimArrowSize.y * 0.5f;
  const Vec2 tail(16, mid);
  const Vec2 neck(150, mid);
  const std::array<Vec2, 3> head{Vec2(136, mid + 38), Vec2(kAimArrowSize.x - 10, mid), Vec2(136, mid - 38)};
  // The smaller of two distances is the union of the shapes, and taking 3 off the head's distance
  // rounds its corners.
  const auto shape = [&](Vec2 p) { return std::min(art::SdSegment(p, tail, neck, 12), art::SdPolygon(p, head) - 3); };
  // A dark halo so that the white arrow reads on any wallpaper.
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::Black().WithAlpha(0.28f), [&](Vec2 p) { return shape(p) - 5; });
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(), shape);
  return bitmap;
}

Bitmap MakeGlow() {
  Bitmap bitmap(128, 128);
  const Vec2 c(64, 64);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    // Without the clamp the corners would light up again: they are about 90 px out, where t would
    // be -0.41 and its square 0.17. Squaring gives a soft falloff, 0.25 halfway out.
    const float t = std::clamp(1.0f - glm::length(p - c) / 64, 0.0f, 1.0f);
    return Color::White().WithAlpha(t * t);
  });
  return bitmap;
}

}  // namespace

// The callbacks capture nothing, so they do not depend on when they run. The three `turn` values
// stay below the 0.698 radians between two spikes, so the viruses differ in how their spikes
// stand.
void RegisterVirusArt(engine::render::SpriteRegistry& sprites) {
  sprites.RegisterLazy(kVirusGreen, [] {
    return MakeVirus({.low = Color::FromBytes(44, 150, 70),
                      .high = Color::FromBytes(164, 236, 112),
                      .rim = Color::FromBytes(26, 104, 52),
                      .cheek = Color::FromBytes(255, 130, 150, 120)},
                     0.1f);
  });
  sprites.RegisterLazy(kVirusPurple, [] {
    return MakeVirus({.low = Color::FromBytes(118, 62, 196),
                      .high = Color::FromBytes(208, 158, 255),
                      .rim = Color::FromBytes(78, 36, 146),
                      .cheek = Color::FromBytes(255, 130, 190, 130)},
                     0.4f);
  });
  sprites.RegisterLazy(kVirusPink, [] {
    return MakeVirus({.low = Color::FromBytes(218, 52, 108),
                      .high = Color::FromBytes(255, 150, 178),
                      .rim = Color::FromBytes(160, 28, 76),
                      .cheek = Color::FromBytes(255, 226, 120, 140)},
                     0.25f);
  });
  sprites.RegisterLazy(kRecycleBin, [] {
    Bitmap bitmap(static_cast<int>(kRecycleBinSize.x), static_cast<int>(kRecycleBinSize.y));
    DrawBinBody(bitmap);
    DrawRecycleSign(bitmap);
    DrawBinMouth(bitmap);
    return bitmap;
  });
  sprites.RegisterLazy(kVirusFloor, MakeFloor);
  sprites.RegisterLazy(kAimArrow, MakeArrow);
  sprites.RegisterLazy(kBinGlow, MakeGlow);
}

}  // namespace scene
