/*
 * Paints nine pictures of a desk seen from above, each pixel by pixel from signed distances:
 * negative inside a shape, positive outside. Each painter takes its bitmap size from one table,
 * which also gives callers the size in scene units without painting anything. Within a painter the
 * calls run back to front: the shadow where there is one, then the large bodies, then the details,
 * so reordering them changes what covers what. Coordinates are in pixels with y growing upwards,
 * so lighter tones sit at larger y and shadows fall towards smaller y. The registration at the end
 * ties each name to its painter, which runs lazily.
 */
#include "scene/art/charge_phone_art.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "scene/art/paint.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::render::Bitmap;
namespace art = scene::art;

constexpr float kPi = std::numbers::pi_v<float>;

// The pixel size of one picture, kept apart from its painter so that it can be read without
// painting.
struct Picture {
  const char* name;
  int width;
  int height;
};
// Painters place their shapes at fixed pixel positions, so changing a size here does not scale
// most drawings; it crops them or leaves a margin. The first row is also what PictureOf falls back
// to.
constexpr std::array<Picture, 9> kPictures{{{kChargeMat, 1008, 1044},
                                            {kChargeCharger, 144, 144},
                                            {kChargeConnector, 157, 87},
                                            {kChargePhone, 171, 306},
                                            {kChargeScissors, 468, 180},
                                            {kChargeSpill, 432, 171},
                                            {kChargeDrop, 90, 90},
                                            {kChargeMug, 236, 216},
                                            {kChargeCat, 660, 225}}};

// Compares names by content, so any copy of the text matches, but the pointer must not be null.
const Picture& PictureOf(const char* name) {
  for (const Picture& p : kPictures) {
    if (std::strcmp(p.name, name) == 0) return p;
  }
  // An unknown name gets the mat's row, so the result is always a valid reference. ChargeArtSize
  // searches by itself because it reports zero in that case.
  return kPictures[0];
}

// Every painter starts here, which keeps its bitmap in step with the size ChargeArtSize reports.
Bitmap Canvas(const char* name) {
  const Picture& p = PictureOf(name);
  return Bitmap(p.width, p.height);
}

// --- helpers ------------------------------------------------------------------------------

/// Fills the shape sd <= 0 with the colour `shade(p)` (its alpha kept), edges anti-aliased.
template <class Sdf, class Shade>
void FillShaded(Bitmap& bitmap, art::PixelBox box, Sdf sd, Shade shade) {
  // The shade is evaluated only where there is some coverage. That includes the soft edge, where
  // the distance may be slightly positive, which is why the shades clamp the values they derive
  // from it.
  art::PaintArea(bitmap, box, [&](Vec2 p) {
    const float coverage = art::EdgeCoverage(sd(p));
    if (coverage <= 0) return Color::Clear();
    const Color c = shade(p);
    return c.WithAlpha(c.a * coverage);
  });
}

/// A soft shadow of the shape, moved by `offset` and blurred over `blur` pixels.
template <class Sdf>
void SoftShadow(Bitmap& bitmap, art::PixelBox box, Sdf sd, Vec2 offset, float blur, float alpha) {
  // Sampling the shape at p - offset moves the shadow by +offset. The fade is centred on the moved
  // edge: with blur 12 it runs from full strength 6 pixels inside to nothing 6 pixels outside.
  art::PaintArea(bitmap, box, [&](Vec2 p) {
    float t = std::clamp(0.5f - sd(p - offset) / blur, 0.0f, 1.0f);
    // Smoothstep, which removes the visible crease at both ends of the linear ramp. Three pixels
    // outside with blur 12, t is 0.25 and becomes about 0.16.
    t = t * t * (3 - 2 * t);
    return Color::Black().WithAlpha(alpha * t);
  });
}

/// The smooth union of two distances, blending over `k` pixels.
[[nodiscard]] float SmoothMin(float a, float b, float k) noexcept {
  // Once the distances differ by k or more, h is 0 or 1 and the result is the plain minimum. Where
  // they are equal the result is k / 4 lower, which fills the corner between the shapes: with k =
  // 20, two zeros give -5. k must be above zero.
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

// Both radii must be above zero. The value is exact along the shorter axis and too small along the
// longer one, so anything measured from it, such as an outline or a rim, comes out wider that way.
[[nodiscard]] float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii) noexcept {
  // Scaled circle: close enough to a distance near the edge for anti-aliasing.
  const Vec2 q = (p - centre) / radii;
  // For radii {58, 42}, a point 10 pixels past the end of the long axis has k = 68 / 58, about
  // 1.17, and gets a distance of about 7.2.
  const float k = glm::length(q);
  return (k - 1.0f) * std::min(radii.x, radii.y);
}

// --- the mat --------------------------------------------------------------------------------

// A green cutting mat with a fine grid every 0.25 units and a stronger line every unit.
Bitmap MakeMat() {
  Bitmap bitmap = Canvas(kChargeMat);
  const Vec2 size(static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height()));
  const Vec2 centre = size * 0.5f;
  const Color low = Color::FromBytes(24, 88, 82);
  const Color high = Color::FromBytes(38, 120, 108);
  const float unit = kChargeArtPixelsPerUnit;
  // The centre is also half the size, so centre - Vec2(2) is the half-extent that leaves a 2-pixel
  // margin for the smooth edge.
  const auto mat = [&](Vec2 p) { return art::SdRoundedBox(p, centre, centre - Vec2(2), 44); };
  FillShaded(bitmap, art::WholeOf(bitmap), mat, [&](Vec2 p) {
    Color c = art::Mix(low, high, p.y / size.y);
    // Grid lines from the mat's centre, so they sit symmetrically.
    const Vec2 q = (p - centre) / (unit * 0.25f);
    // Subtracting the nearest whole number leaves the offset from the nearest line in cells, and
    // multiplying by the cell turns it back into pixels. With 45-pixel cells, a point 100 pixels
    // from the centre is at 2.22 cells, so it lies 10 pixels from a line.
    const Vec2 f = glm::abs(q - glm::round(q)) * (unit * 0.25f);
    const Vec2 m = (p - centre) / unit;
    const Vec2 g = glm::abs(m - glm::round(m)) * unit;
    // The larger of the two axes is taken rather than their sum, so crossings are no brighter than
    // the lines themselves.
    const float fine = std::max(art::EdgeCoverage(f.x - 0.6f), art::EdgeCoverage(f.y - 0.6f));
    const float bold = std::max(art::EdgeCoverage(g.x - 1.1f), art::EdgeCoverage(g.y - 1.1f));
    c = art::Mix(c, Color::FromBytes(150, 214, 196), 0.16f * fine);
    // Every fourth fine line coincides with a strong one, so the strong colour is mixed in second
    // to stay on top.
    c = art::Mix(c, Color::FromBytes(170, 230, 210), 0.3f * bold);
    // A soft darkening towards the edge.
    const float edge = std::clamp(-mat(p) / 60.0f, 0.0f, 1.0f);
    // The grid colour has a weight of 0.55 at the rim and 1 from 60 pixels inwards; 30 pixels in,
    // it is 0.775.
    return art::Mix(Color::FromBytes(14, 58, 56), c, 0.55f + 0.45f * edge);
  });
  return bitmap;
}

// --- the charger and its connector ------------------------------------------------------------

Bitmap MakeCharger() {
  Bitmap bitmap = Canvas(kChargeCharger);
  // Set left of and above the middle of the 144-pixel picture to leave room for the shadow. The
  // body ends at x = 124, and the shadow reaches 5 + 6 pixels further, to 135.
  const Vec2 c(68, 76);
  const Vec2 half(56, 56);
  const auto body = [&](Vec2 p) { return art::SdRoundedBox(p, c, half, 20); };
  SoftShadow(bitmap, art::WholeOf(bitmap), body, {5, -7}, 12, 0.45f);
  FillShaded(bitmap, art::WholeOf(bitmap), body, [&](Vec2 p) {
    // Light falls from the upper left: t is 1 at that corner, (56 + 56) / 224 + 0.5, and 0 at the
    // lower right.
    const float t = std::clamp(((p.y - c.y) - (p.x - c.x)) / (4 * half.x) + 0.5f, 0.0f, 1.0f);
    const Color face = art::Mix(Color::FromBytes(206, 210, 220), Color::FromBytes(252, 252, 255), t);
    // The edge colour gives way to the face colour over 7 pixels, which reads as a bevel.
    const float rim = std::clamp(-body(p) / 7.0f, 0.0f, 1.0f);
    return art::Mix(Color::FromBytes(170, 174, 188), face, rim);
  });
  // The USB-C port on the right side, where the cable leaves.
  const Vec2 port(c.x + half.x - 3, c.y);
  // The port spans x = 115 to 127, so it sticks out 3 pixels past the body. The box given to
  // FillShape is a half-extent larger than the shape, as a tighter one would cut off the smooth
  // edge.
  art::FillShape(bitmap, art::BoxAround(port, {12, 18}), Color::FromBytes(60, 62, 74), [&](Vec2 p) {
    return art::SdRoundedBox(p, port, {6, 15}, 5);
  });
  // A lightning bolt on the top face.
  const std::array<Vec2, 6> bolt{Vec2(c.x + 6, c.y + 32), Vec2(c.x - 16, c.y - 2), Vec2(c.x - 1, c.y - 2),
                                 Vec2(c.x - 8, c.y - 32), Vec2(c.x + 16, c.y + 6), Vec2(c.x + 1, c.y + 6)};
  // Subtracting 1 from the distance grows the bolt by a pixel and rounds its corners.
  art::FillShape(bitmap, art::BoxOf(bolt), Color::FromBytes(255, 196, 0),
                 [&](Vec2 p) { return art::SdPolygon(p, bolt) - 1.0f; });
  return bitmap;
}

// The grid times 1.4 is 156.8 by 86.8, which is where the table's 157 by 87 comes from; a new
// scale needs a new row there.
Bitmap MakeConnector() {
  Bitmap bitmap = Canvas(kChargeConnector);
  // Laid out on a 112 × 62 grid and drawn kScale times larger.
  constexpr float kScale = 1.4f;
  // Used for positions and for half-extents alike, which works because the grid shares its origin
  // with the picture.
  const auto at = [](float x, float y) { return Vec2(x, y) * kScale; };
  // The metal tip, ahead of the boot.
  const Vec2 tip = at(88, 31);
  // Painted before the boot, which hides its rear end: the tip starts at grid x = 69 and the boot
  // ends at 72.
  FillShaded(
      bitmap, art::BoxAround(tip, at(22, 14)),
      [&](Vec2 p) { return art::SdRoundedBox(p, tip, at(19, 11), 7 * kScale); },
      [&](Vec2 p) {
        const float t = std::clamp((p.y - tip.y) / (22 * kScale) + 0.5f, 0.0f, 1.0f);
        return art::Mix(Color::FromBytes(120, 126, 140), Color::FromBytes(226, 230, 238), t);
      });
  const Vec2 slot = tip + at(4, 0);
  art::FillShape(bitmap, art::BoxAround(slot, at(14, 5)), Color::FromBytes(70, 74, 86),
                 [&](Vec2 p) { return art::SdRoundedBox(p, slot, at(11, 2.5f), 2.5f * kScale); });
  // The boot: a white rounded body with a strain relief where the cable goes in.
  const Vec2 boot = at(42, 31);
  // The boot's front edge is at grid x = 72, or 100.8 pixels, which kChargeConnectorFront gives as
  // 100. Change that constant too if the boot moves or changes width.
  const auto shape = [&](Vec2 p) {
    // The strain relief starts at x = 0, so it touches the picture's left edge and leaves no gap
    // before the cable. The smooth union turns the step between it and the boot into a curve.
    return SmoothMin(art::SdRoundedBox(p, boot, at(30, 19), 12 * kScale),
                     art::SdRoundedBox(p, at(10, 31), at(10, 11), 6 * kScale), 6 * kScale);
  };
  FillShaded(bitmap, art::WholeOf(bitmap), shape, [&](Vec2 p) {
    const float t = std::clamp((p.y - boot.y) / (38 * kScale) + 0.5f, 0.0f, 1.0f);
    const Color face = art::Mix(Color::FromBytes(200, 204, 214), Color::White(), t);
    return art::Mix(Color::FromBytes(150, 154, 168), face, std::clamp(-shape(p) / 3.0f, 0.0f, 1.0f));
  });
  // Grip ridges.
  for (const float x : {48.0f, 56.0f, 64.0f}) {
    art::FillShape(bitmap, art::BoxAround(at(x, 31), at(3, 14)), Color::FromBytes(196, 200, 212),
                   [&](Vec2 p) { return art::SdSegment(p, at(x, 21), at(x, 41), 1.4f * kScale); });
  }
  return bitmap;
}

// --- the phone ----------------------------------------------------------------------------

Bitmap MakePhone() {
  Bitmap bitmap = Canvas(kChargePhone);
  // Off centre to make room for the shadow: the body's foot is at y = 16 and the shadow ends 8 + 7
  // pixels lower, at y = 1.
  const Vec2 c(82, 158);
  const Vec2 half(72, 142);
  const auto body = [&](Vec2 p) { return art::SdRoundedBox(p, c, half, 26); };
  SoftShadow(bitmap, art::WholeOf(bitmap), body, {6, -8}, 14, 0.5f);
  FillShaded(bitmap, art::WholeOf(bitmap), body, [&](Vec2 p) {
    // Here the edge is the lighter colour, so the 3-pixel rim looks like a metal frame around dark
    // glass.
    const float rim = std::clamp(-body(p) / 3.0f, 0.0f, 1.0f);
    return art::Mix(Color::FromBytes(150, 156, 172), Color::FromBytes(34, 36, 46), rim);
  });
  // The screen: a dim blue that brightens a little towards the top.
  const Vec2 screenHalf = half - Vec2(9);
  const auto screen = [&](Vec2 p) { return art::SdRoundedBox(p, c, screenHalf, 18); };
  FillShaded(bitmap, art::WholeOf(bitmap), screen, [&](Vec2 p) {
    return art::Mix(Color::FromBytes(16, 24, 52), Color::FromBytes(44, 62, 118),
                    (p.y - c.y) / (2 * screenHalf.y) + 0.5f);
  });
  // A shine across the glass.
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    // The shine stops hard at the edge of the screen, which hardly shows because its alpha is at
    // most 0.08.
    if (screen(p) > 0) return Color::Clear();
    // Zero along a slanted line above the centre and 1 where the light has faded out. At the
    // screen's centre it is 60 / 40 = 1.5, so there is no shine; 40 pixels straight above, it is
    // 0.5, giving an alpha of 0.04.
    const float band = std::abs((p.x - c.x) * 0.8f + (p.y - c.y) - 60) / 40.0f;
    return Color::White().WithAlpha(0.08f * std::clamp(1 - band, 0.0f, 1.0f));
  });
  // The camera pill.
  art::FillShape(bitmap, art::BoxAround({c.x, c.y + half.y - 22}, {22, 8}), Color::Black(), [&](Vec2 p) {
    return art::SdRoundedBox(p, {c.x, c.y + half.y - 22}, {18, 6}, 6);
  });
  // An empty battery, upright, with a red sliver at its foot.
  const Vec2 battery(c.x, c.y + 6);
  const Vec2 cell(24, 44);
  // Taking the absolute distance and subtracting 3.5 turns the filled box into a 7-pixel outline
  // centred on its edge, so it reaches 3.5 pixels beyond the cell.
  art::FillShape(bitmap, art::BoxAround(battery, cell + Vec2(8)), Color::White(),
                 [&](Vec2 p) { return std::abs(art::SdRoundedBox(p, battery, cell, 9)) - 3.5f; });
  // The battery's terminal. It starts 46 pixels above the centre, while the outline ends at 47.5,
  // so the two overlap and no gap shows.
  art::FillShape(bitmap, art::BoxAround(battery + Vec2(0, cell.y + 6), {12, 6}), Color::White(), [&](Vec2 p) {
    return art::SdRoundedBox(p, battery + Vec2(0, cell.y + 6), {10, 4}, 2);
  });
  const Vec2 level(battery.x, battery.y - cell.y + 14);
  // The sliver stays clear of the outline's inner edge, by 4.5 pixels below and 5.5 at the sides.
  art::FillShape(bitmap, art::BoxAround(level, {18, 10}), Color::FromBytes(255, 70, 70), [&](Vec2 p) {
    return art::SdRoundedBox(p, level, {15, 6}, 3);
  });
  // A lightning bolt under it: plug me in.
  const Vec2 b(c.x, c.y - 84);
  const std::array<Vec2, 6> bolt{Vec2(b.x + 5, b.y + 26), Vec2(b.x - 14, b.y - 2), Vec2(b.x - 1, b.y - 2),
                                 Vec2(b.x - 6, b.y - 26), Vec2(b.x + 14, b.y + 5), Vec2(b.x + 1, b.y + 5)};
  art::FillShape(bitmap, art::BoxOf(bolt), Color::FromBytes(255, 196, 0),
                 [&](Vec2 p) { return art::SdPolygon(p, bolt) - 1.0f; });
  // The charging port at its foot.
  art::FillShape(bitmap, art::BoxAround({c.x, c.y - half.y + 2}, {16, 5}), Color::FromBytes(12, 12, 16), [&](Vec2 p) {
    // The shape sits a pixel above the centre of its box but stays within it: y = 16.5 to 21.5
    // inside 13 to 23. That keeps it on the frame, below the screen's edge at y = 25.
    return art::SdRoundedBox(p, {c.x, c.y - half.y + 3}, {12, 2.5f}, 2.5f);
  });
  return bitmap;
}

// --- the obstacles --------------------------------------------------------------------------

// Open scissors: two orange handle loops on the left, crossing at the screw, blades to the right.
Bitmap MakeScissors() {
  Bitmap bitmap = Canvas(kChargeScissors);
  const Vec2 pivot(230, 90);
  const Color plasticLow = Color::FromBytes(226, 64, 40);
  const Color plasticHigh = Color::FromBytes(255, 128, 72);
  // Each blade runs from behind the pivot to its tip, wide at the pivot and sharp at the tip.
  struct Blade {
    Vec2 tip;
    Vec2 tail;
    Vec2 loop;
  };
  // The two halves mirror each other about y = 90, the height of the pivot. Each has its tip and
  // its loop on opposite sides of that line, which is what makes them cross.
  const std::array<Blade, 2> blades{{{{458, 128}, {200, 80}, {84, 48}}, {{458, 52}, {200, 100}, {84, 132}}}};
  const auto bladeShape = [&](const Blade& blade, Vec2 p) {
    const Vec2 along = glm::normalize(blade.tip - blade.tail);
    const Vec2 side(-along.y, along.x);
    const float length = glm::length(blade.tip - blade.tail);
    // Runs from 0 at the tail to 1 at the tip and drives the taper: the half-width goes from 16
    // through 9 halfway to 2. Tip and tail must differ, or the direction and this division are
    // undefined.
    const float t = std::clamp(glm::dot(p - blade.tail, along) / length, 0.0f, 1.0f);
    const float halfWidth = 16.0f * (1.0f - t) + 2.0f * t;
    const float across = std::abs(glm::dot(p - blade.tail, side) - 4.0f * (1 - t));
    const float before = -glm::dot(p - blade.tail, along);
    const float beyond = glm::dot(p - blade.tip, along);
    // The largest value is the intersection of the three limits: inside the tapering strip, not
    // behind the tail and not past the tip.
    return std::max({across - halfWidth, before, beyond});
  };
  const auto loopShape = [&](const Blade& blade, Vec2 p) {
    // An outline of the ellipse, so the finger hole stays open. Because of how SdEllipse scales,
    // the band is thicker at the left and right than at the top and bottom.
    const float ring = std::abs(SdEllipse(p, blade.loop, {58, 42})) - 11.0f;
    // The shank starts 40 pixels from the loop's centre, near the ring, because starting at the
    // centre would fill the hole.
    const float shank = art::SdSegment(p, blade.loop + glm::normalize(pivot - blade.loop) * 40.0f, pivot, 12);
    return std::min(ring, shank);
  };
  // The union of all the parts exists for the shadow: one shadow per part would darken twice where
  // they overlap.
  const auto all = [&](Vec2 p) {
    float d = 1e9f;
    for (const Blade& blade : blades) d = std::min({d, bladeShape(blade, p), loopShape(blade, p)});
    return d;
  };
  SoftShadow(bitmap, art::WholeOf(bitmap), all, {6, -8}, 10, 0.42f);
  for (const Blade& blade : blades) {
    FillShaded(
        bitmap, art::WholeOf(bitmap), [&](Vec2 p) { return bladeShape(blade, p); },
        [&](Vec2 p) {
          const float t = std::clamp((p.y - pivot.y) / 90.0f + 0.5f, 0.0f, 1.0f);
          const Color steel = art::Mix(Color::FromBytes(140, 148, 164), Color::FromBytes(236, 240, 246), t);
          return art::Mix(Color::FromBytes(96, 102, 118), steel, std::clamp(-bladeShape(blade, p) / 3.0f, 0.0f, 1.0f));
        });
  }
  // A second pass over the pair, so both handles lie on top of both blades. In a single pass the
  // second blade would cover the first handle's shank.
  for (const Blade& blade : blades) {
    FillShaded(
        bitmap, art::WholeOf(bitmap), [&](Vec2 p) { return loopShape(blade, p); },
        [&](Vec2 p) {
          const float t = std::clamp((p.y - blade.loop.y) / 110.0f + 0.5f, 0.0f, 1.0f);
          const Color plastic = art::Mix(plasticLow, plasticHigh, t);
          return art::Mix(Color::FromBytes(176, 40, 28), plastic, std::clamp(-loopShape(blade, p) / 3.0f, 0.0f, 1.0f));
        });
  }
  // The screw.
  art::FillShape(bitmap, art::BoxAround(pivot, Vec2(13)), Color::FromBytes(70, 74, 88),
                 [&](Vec2 p) { return art::SdCircle(p, pivot, 11); });
  // A smaller, lighter disc shifted up and to the left gives the screw a highlight; its box is
  // widened to 8 to take in the shift.
  art::FillShape(bitmap, art::BoxAround(pivot, Vec2(8)), Color::FromBytes(200, 206, 218),
                 [&](Vec2 p) { return art::SdCircle(p, pivot + Vec2(-2, 2), 5); });
  return bitmap;
}

// Shared by the spill and the drop so that they look like the same water. The alpha of 225 lets a
// little of what lies below show through.
const Color kWaterDeep = Color::FromBytes(40, 150, 235, 225);
const Color kWaterLight = Color::FromBytes(140, 214, 255, 225);

// A spill of water: a smooth blob of puddles with light on its edge.
Bitmap MakeSpill() {
  Bitmap bitmap = Canvas(kChargeSpill);
  struct Blob {
    Vec2 centre;
    Vec2 radii;
  };
  const std::array<Blob, 5> blobs{{{{110, 90}, {88, 62}},
                                   {{214, 78}, {90, 56}},
                                   {{318, 94}, {96, 66}},
                                   {{392, 70}, {40, 34}},
                                   {{170, 128}, {50, 30}}}};
  const auto puddle = [&](Vec2 p) {
    float d = 1e9f;
    // The first step returns the first puddle unchanged, as the starting distance is far beyond
    // the blend range. After that the order matters slightly, because a smooth union of several
    // shapes depends on the order in which they are joined.
    for (const Blob& b : blobs) d = SmoothMin(d, SdEllipse(p, b.centre, b.radii), 26);
    return d;
  };
  SoftShadow(bitmap, art::WholeOf(bitmap), puddle, {3, -4}, 8, 0.25f);
  FillShaded(bitmap, art::WholeOf(bitmap), puddle, [&](Vec2 p) {
    // The light colour is at the edge and the deep one from 22 pixels inwards, so the rim seems to
    // catch the light.
    const float inner = std::clamp(-puddle(p) / 22.0f, 0.0f, 1.0f);
    return art::Mix(kWaterLight, kWaterDeep, inner);
  });
  // Highlights on the surface.
  for (const Blob& b : {blobs[0], blobs[2]}) {
    // Up and to the left by 35% of the radii, matching the side the light comes from; for the
    // first puddle that is about (79, 112).
    const Vec2 at = b.centre + Vec2(-b.radii.x * 0.35f, b.radii.y * 0.35f);
    art::FillShape(bitmap, art::BoxAround(at, {28, 12}), Color::White().WithAlpha(0.6f), [&](Vec2 p) {
      return SdEllipse(p, at, {24, 8});
    });
  }
  return bitmap;
}

// One drop, round at the bottom and pointed at the top.
Bitmap MakeDrop() {
  Bitmap bitmap = Canvas(kChargeDrop);
  const Vec2 c(45, 36);
  const std::array<Vec2, 3> cone{Vec2(c.x - 24, c.y + 12), Vec2(c.x + 24, c.y + 12), Vec2(c.x, c.y + 50)};
  // The cone's base corners are about 26.8 pixels from the centre, just inside the circle of 28,
  // so they do not stick out and the sides run smoothly into the round part.
  const auto drop = [&](Vec2 p) { return SmoothMin(art::SdCircle(p, c, 28), art::SdPolygon(p, cone), 6); };
  SoftShadow(bitmap, art::WholeOf(bitmap), drop, {3, -4}, 6, 0.3f);
  FillShaded(bitmap, art::WholeOf(bitmap), drop,
             [&](Vec2 p) { return art::Mix(kWaterLight, kWaterDeep, std::clamp(-drop(p) / 14.0f, 0.0f, 1.0f)); });
  art::FillShape(bitmap, art::BoxAround(c + Vec2(-10, 8), Vec2(10)), Color::White().WithAlpha(0.75f), [&](Vec2 p) {
    return SdEllipse(p, c + Vec2(-10, 8), {6, 9});
  });
  return bitmap;
}

// A coffee mug from above: its handle to the left, coffee with a little foam.
Bitmap MakeMug() {
  Bitmap bitmap = Canvas(kChargeMug);
  const Vec2 c(132, 112);
  constexpr float kRim = 82;
  // An outline 22 pixels wide around a rounded box. Its right side lies under the cup, whose edge
  // is at x = 50, so the handle has to be painted before the cup.
  const auto handle = [&](Vec2 p) {
    return std::abs(art::SdRoundedBox(p, {c.x - kRim - 4, c.y}, {30, 30}, 22)) - 11.0f;
  };
  const auto mug = [&](Vec2 p) { return std::min(art::SdCircle(p, c, kRim), handle(p)); };
  SoftShadow(bitmap, art::WholeOf(bitmap), mug, {6, -8}, 12, 0.45f);
  const Color ceramic = Color::FromBytes(250, 244, 236);
  const Color ceramicShade = Color::FromBytes(204, 192, 180);
  FillShaded(bitmap, art::WholeOf(bitmap), handle, [&](Vec2 p) {
    return art::Mix(ceramicShade, ceramic, std::clamp((p.y - c.y) / 60.0f + 0.5f, 0.0f, 1.0f));
  });
  FillShaded(
      bitmap, art::WholeOf(bitmap), [&](Vec2 p) { return art::SdCircle(p, c, kRim); },
      [&](Vec2 p) {
        return art::Mix(ceramicShade, ceramic, std::clamp((p.y - c.y) / kRim * 0.5f + 0.6f, 0.0f, 1.0f));
      });
  // Leaves a ring of ceramic 14 pixels wide around the coffee.
  const float coffee = kRim - 14;
  FillShaded(
      bitmap, art::WholeOf(bitmap), [&](Vec2 p) { return art::SdCircle(p, c, coffee); },
      [&](Vec2 p) {
        const float t = std::clamp(glm::length(p - c) / coffee, 0.0f, 1.0f);
        // Squaring t keeps the lighter brown broad in the middle: halfway out, only a quarter of
        // the dark colour is mixed in.
        return art::Mix(Color::FromBytes(120, 70, 38), Color::FromBytes(66, 36, 18), t * t);
      });
  // A heart of foam.
  const Vec2 h = c + Vec2(0, -6);
  const auto heart = [&](Vec2 p) {
    const float lobes = std::min(art::SdCircle(p, h + Vec2(-13, 10), 15), art::SdCircle(p, h + Vec2(13, 10), 15));
    const std::array<Vec2, 3> point{Vec2(h.x - 26, h.y + 6), Vec2(h.x + 26, h.y + 6), Vec2(h.x, h.y - 26)};
    // Two circles form the top and a downward triangle the point; the small blend of 4 smooths the
    // joins without filling the notch between the lobes.
    return SmoothMin(lobes, art::SdPolygon(p, point), 4);
  };
  art::FillShape(bitmap, art::BoxAround(h, Vec2(34)), Color::FromBytes(236, 210, 176), heart);
  return bitmap;
}

// A ginger cat asleep on its side: a long body, the head on the left, ears up, eyes shut, the
// tail curled along its front, and two little z's.
Bitmap MakeCat() {
  Bitmap bitmap = Canvas(kChargeCat);
  const Color furLow = Color::FromBytes(222, 126, 44);
  const Color furHigh = Color::FromBytes(255, 178, 92);
  const Color stripe = Color::FromBytes(196, 98, 30);
  const Color cream = Color::FromBytes(255, 230, 196);
  const Color ink = Color::FromBytes(70, 40, 26);
  const Vec2 head(126, 108);
  constexpr float kHeadRadius = 70;
  // The corner radius equals the half-height, so the loaf has fully round ends. The hump's top is
  // at y = 166 against the loaf's 152, which arches the back.
  const auto body = [&](Vec2 p) {
    const float loaf = art::SdRoundedBox(p, {400, 82}, {228, 70}, 70);
    const float hump = SdEllipse(p, {430, 96}, {180, 70});
    return SmoothMin(loaf, hump, 20);
  };
  const auto ears = [&](Vec2 p) {
    const std::array<Vec2, 3> left{Vec2(head.x - 58, head.y + 30), Vec2(head.x - 52, head.y + 104),
                                   Vec2(head.x - 8, head.y + 62)};
    const std::array<Vec2, 3> right{Vec2(head.x + 4, head.y + 66), Vec2(head.x + 50, head.y + 106),
                                    Vec2(head.x + 62, head.y + 30)};
    return std::min(art::SdPolygon(p, left), art::SdPolygon(p, right)) - 4;
  };
  const auto headShape = [&](Vec2 p) {
    return SmoothMin(SdEllipse(p, head, {kHeadRadius + 8, kHeadRadius}), ears(p), 8);
  };
  // The centre (440, 128) and the radius 118 are written again where the tail's stripes are
  // painted, so change them together.
  const auto tail = [&](Vec2 p) { return art::SdArc(p, {440, 128}, 118, 15, -kPi * 0.5f - 0.45f, 0.95f); };
  const auto whole = [&](Vec2 p) { return std::min({body(p), headShape(p), tail(p)}); };
  SoftShadow(bitmap, art::WholeOf(bitmap), whole, {6, -8}, 12, 0.42f);
  // Each part passes its own distance, so it gets its own dark rim, while the base tone depends on
  // the height in the picture and therefore matches between parts.
  const auto fur = [&](Vec2 p, float sd) {
    const Color base = art::Mix(furLow, furHigh, std::clamp(p.y / 180.0f, 0.0f, 1.0f));
    return art::Mix(Color::FromBytes(178, 88, 24), base, std::clamp(-sd / 4.0f, 0.0f, 1.0f));
  };
  FillShaded(bitmap, art::WholeOf(bitmap), body, [&](Vec2 p) {
    Color c = fur(p, body(p));
    // Stripes across the back: bands that fade out towards the belly.
    const float band = std::abs(std::fmod(p.x + 0.25f * p.y, 62.0f) - 31.0f);
    const float onBack = std::clamp((p.y - 70.0f) / 50.0f, 0.0f, 1.0f);
    c = art::Mix(c, stripe, art::EdgeCoverage(band - 9.0f) * onBack);
    // A cream belly along the bottom.
    return art::Mix(c, cream, std::clamp((40.0f - p.y) / 26.0f, 0.0f, 1.0f));
  });
  // The tail lies over the flank: a darker rim sets it apart from the body under it.
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::FromBytes(170, 84, 22), [&](Vec2 p) { return tail(p) - 3; });
  FillShaded(bitmap, art::WholeOf(bitmap), tail, [&](Vec2 p) {
    Color c = fur(p, tail(p));
    const Vec2 d = p - Vec2(440, 128);
    const float angle = std::atan2(d.y, d.x);
    // Angle times radius is the length along the tail, so the stripes keep an even spacing round
    // the curve. Adding 1000 keeps the value positive, since the angle can bring it down to about
    // -371 and fmod keeps the sign of its input.
    const float band = std::abs(std::fmod(angle * 118.0f + 1000.0f, 44.0f) - 22.0f);
    return art::Mix(c, stripe, art::EdgeCoverage(band - 7.0f));
  });
  // The head comes after the body and the tail so that it covers them, and before the features of
  // the face, which it would otherwise hide.
  FillShaded(bitmap, art::WholeOf(bitmap), headShape, [&](Vec2 p) { return fur(p, headShape(p)); });
  // Inner ears.
  const std::array<Vec2, 3> innerLeft{Vec2(head.x - 48, head.y + 46), Vec2(head.x - 46, head.y + 88),
                                      Vec2(head.x - 20, head.y + 62)};
  const std::array<Vec2, 3> innerRight{Vec2(head.x + 10, head.y + 66), Vec2(head.x + 44, head.y + 92),
                                       Vec2(head.x + 50, head.y + 46)};
  for (const auto* ear : {&innerLeft, &innerRight}) {
    art::FillShape(bitmap, art::BoxOf(*ear), Color::FromBytes(255, 170, 170),
                   [&](Vec2 p) { return art::SdPolygon(p, *ear) + 1; });
  }
  // Forehead stripes.
  for (const float dx : {-16.0f, 0.0f, 16.0f}) {
    const Vec2 top(head.x + dx, head.y + 62);
    // The middle stripe is 22 pixels long and the outer two 14, as 16 * 0.5 is taken off. The
    // box's half-height of 26 just holds the longest one with its radius of 4.
    art::FillShape(bitmap, art::BoxAround(top, {8, 26}), stripe,
                   [&](Vec2 p) { return art::SdSegment(p, top, top + Vec2(0, -22 + std::abs(dx) * 0.5f), 4); });
  }
  // The muzzle, closed eyes, nose and whiskers.
  const Vec2 muzzle(head.x + 6, head.y - 26);
  art::FillShape(bitmap, art::BoxAround(muzzle, {42, 28}), cream, [&](Vec2 p) {
    return std::min(SdEllipse(p, muzzle + Vec2(-16, 0), {26, 20}), SdEllipse(p, muzzle + Vec2(16, 0), {26, 20}));
  });
  for (const float dx : {-28.0f, 32.0f}) {
    const Vec2 eye(head.x + dx, head.y + 10);
    // Only the lower part of a circle centred 10 pixels above the eye is drawn, so the lid curves
    // downwards as if shut.
    art::FillShape(bitmap, art::BoxAround(eye, {20, 14}), ink,
                   [&](Vec2 p) { return art::SdArc(p, eye + Vec2(0, 10), 14, 2.6f, -kPi * 0.5f, 0.9f); });
  }
  const std::array<Vec2, 3> nose{Vec2(muzzle.x - 9, muzzle.y + 14), Vec2(muzzle.x + 9, muzzle.y + 14),
                                 Vec2(muzzle.x, muzzle.y + 4)};
  art::FillShape(bitmap, art::BoxOf(nose), Color::FromBytes(240, 120, 130),
                 [&](Vec2 p) { return art::SdPolygon(p, nose) - 2; });
  for (const float side : {-1.0f, 1.0f}) {
    for (const float dy : {-4.0f, 6.0f}) {
      // Both ends scale with dy, the outer one more, so the whiskers fan out: the upper one rises
      // from 3 to 9.6 pixels above the muzzle's centre.
      const Vec2 from = muzzle + Vec2(side * 30, dy * 0.5f);
      const Vec2 to = muzzle + Vec2(side * 74, dy * 1.6f);
      art::FillShape(bitmap, art::BoxAround((from + to) * 0.5f, {26, 10}), ink.WithAlpha(0.7f),
                     [&](Vec2 p) { return art::SdSegment(p, from, to, 1.2f); });
    }
  }
  // A front paw tucked under the chin.
  const Vec2 paw(206, 26);
  art::FillShape(bitmap, art::BoxAround(paw, {30, 20}), cream, [&](Vec2 p) { return SdEllipse(p, paw, {26, 16}); });
  // Two z's over the head.
  for (const auto& [at, size] : {std::pair{Vec2(226, 176), 22.0f}, std::pair{Vec2(262, 204), 15.0f}}) {
    const Vec2 a = at + Vec2(-size, size);
    const Vec2 b = at + Vec2(size, size);
    const Vec2 c = at + Vec2(-size, -size);
    const Vec2 d = at + Vec2(size, -size);
    art::FillShape(bitmap, art::BoxAround(at, Vec2(size + 6)), Color::White().WithAlpha(0.9f), [&](Vec2 p) {
      // Top stroke, diagonal, bottom stroke. The box adds 6 to the letter's half-size, which
      // covers the stroke radius of 3.5.
      return std::min({art::SdSegment(p, a, b, 3.5f), art::SdSegment(p, b, c, 3.5f), art::SdSegment(p, c, d, 3.5f)});
    });
  }
  return bitmap;
}

}  // namespace

// The mat's 1008 by 1044 pixels give 5.6 by 5.8 units, for example. The name is compared as text
// and must not be null.
engine::Vec2 ChargeArtSize(const char* sprite) noexcept {
  for (const Picture& p : kPictures) {
    if (std::strcmp(p.name, sprite) == 0) {
      return Vec2(static_cast<float>(p.width), static_cast<float>(p.height)) / kChargeArtPixelsPerUnit;
    }
  }
  return {0, 0};
}

// A new picture needs a row in kPictures, a painter that asks Canvas for the same name, and a line
// here. Without the row its canvas takes the mat's size and ChargeArtSize reports zero.
void RegisterChargePhoneArt(engine::render::SpriteRegistry& sprites) {
  sprites.RegisterLazy(kChargeMat, MakeMat);
  sprites.RegisterLazy(kChargeCharger, MakeCharger);
  sprites.RegisterLazy(kChargeConnector, MakeConnector);
  sprites.RegisterLazy(kChargePhone, MakePhone);
  sprites.RegisterLazy(kChargeScissors, MakeScissors);
  sprites.RegisterLazy(kChargeSpill, MakeSpill);
  sprites.RegisterLazy(kChargeDrop, MakeDrop);
  sprites.RegisterLazy(kChargeMug, MakeMug);
  sprites.RegisterLazy(kChargeCat, MakeCat);
}

}  // namespace scene
