// The two portrait photos of the photo editor, painted at 0.4 pixels per canvas unit (they are
// soft pictures, stretched without harm). Everything is laid out in canvas units from the photo's
// centre, y up, on a 680 × 850 design that the painter scales to the photo's size and maps to
// pixels; the blemishes are reported in the photo's own units, where the patches go.
#include <array>
#include <numbers>

#include "scene/art/art_parts.h"
#include "scene/art/photo_art.h"

namespace scene::art {
namespace {

constexpr float kScale = 0.4f;  // pixels per canvas unit
constexpr Vec2 kHalf = kPhotoSize * 0.5f;
constexpr Vec2 kDesignHalf{340, 425};
constexpr float kDesign = kHalf.x / kDesignHalf.x;  // canvas units per design unit
// A patch is cut in whole pixels and must come out kPatchSize across.
static_assert(kPatchSize * kScale == static_cast<float>(static_cast<int>(kPatchSize * kScale)));
constexpr float kPi = std::numbers::pi_v<float>;
using engine::Vec3;

enum class Hair { Long, Short };

struct Spot {
  Vec2 at;
  float radius;
  bool mole;  // a brown spot instead of a red one
};

struct Look {
  Color skyTop, skyBottom, bokeh;
  Color skin, skinShade, blush;
  Color hair, hairLight;
  Color iris, lips, brows;
  Color shirt, shirtShade;
  Hair hairStyle;
  bool glasses;
  bool stubble;
  std::array<Spot, 7> spots;
  int spotCount;
};

// Level 7: a young woman with shoulder-length chestnut hair, in a teal top, before a warm sunset
// blur. Level 16: a man with short black hair and round glasses, in a mustard sweater, before a
// blue evening blur.
constexpr std::array<Look, 2> kLooks{{
    {.skyTop = Color::FromBytes(255, 222, 178),
     .skyBottom = Color::FromBytes(239, 142, 136),
     .bokeh = Color::FromBytes(255, 248, 220),
     .skin = Color::FromBytes(247, 208, 180),
     .skinShade = Color::FromBytes(224, 164, 134),
     .blush = Color::FromBytes(240, 140, 140),
     .hair = Color::FromBytes(112, 58, 34),
     .hairLight = Color::FromBytes(176, 104, 60),
     .iris = Color::FromBytes(86, 126, 70),
     .lips = Color::FromBytes(206, 86, 96),
     .brows = Color::FromBytes(92, 50, 32),
     .shirt = Color::FromBytes(34, 150, 152),
     .shirtShade = Color::FromBytes(20, 104, 112),
     .hairStyle = Hair::Long,
     .glasses = false,
     .stubble = false,
     .spots = {{{{-52, 176}, 12, false},
                {{58, 150}, 10, false},
                {{-92, 8}, 13, false},
                {{96, -20}, 11, false},
                {{10, -106}, 12, false},
                {{-56, -74}, 9, true}}},
     .spotCount = 6},
    {.skyTop = Color::FromBytes(150, 192, 238),
     .skyBottom = Color::FromBytes(84, 100, 186),
     .bokeh = Color::FromBytes(220, 236, 255),
     .skin = Color::FromBytes(184, 128, 92),
     .skinShade = Color::FromBytes(146, 94, 64),
     .blush = Color::FromBytes(196, 104, 92),
     .hair = Color::FromBytes(38, 30, 28),
     .hairLight = Color::FromBytes(84, 68, 58),
     .iris = Color::FromBytes(74, 46, 30),
     .lips = Color::FromBytes(150, 78, 72),
     .brows = Color::FromBytes(40, 30, 28),
     .shirt = Color::FromBytes(230, 172, 52),
     .shirtShade = Color::FromBytes(184, 124, 30),
     .hairStyle = Hair::Short,
     .glasses = true,
     .stubble = true,
     .spots = {{{{-40, 196}, 12, false},
                {{64, 176}, 10, true},
                {{0, 148}, 9, false},
                {{-104, 10}, 12, false},
                {{100, -10}, 13, false},
                {{14, -96}, 11, false},
                {{-18, -150}, 10, true}}},
     .spotCount = 7},
}};

// The head, in canvas units from the photo's centre.
constexpr Vec2 kFace{0, 70};
constexpr Vec2 kFaceRadii{140, 176};
constexpr float kEyeY = 84;
constexpr float kEyeX = 56;

/// An ellipse's signed distance, close enough near the edge for anti-aliasing.
[[nodiscard]] inline float SdEllipse(Vec2 p, Vec2 c, Vec2 r) noexcept {
  const Vec2 q = p - c;
  const float k0 = glm::length(q / r);
  const float k1 = glm::length(q / (r * r));
  return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
}

/// The face: an ellipse that narrows towards the chin.
[[nodiscard]] float SdFace(Vec2 p) noexcept {
  const float below = std::clamp((kFace.y - p.y) / kFaceRadii.y, 0.0f, 1.0f);
  return SdEllipse(p, kFace, {kFaceRadii.x * (1.0f - 0.24f * below * below), kFaceRadii.y});
}

/// 1 well inside, 0 outside, over a soft edge `width` units wide.
[[nodiscard]] float Soft(float sd, float width) noexcept {
  const float t = std::clamp(0.5f - sd / width, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// Pixels per design unit: what a design-unit distance is worth at an edge.
constexpr float kPixels = kScale * kDesign;
/// The painter works in square tiles of this many pixels: a tile whose centre lies far enough
/// outside a shape is skipped whole, one far enough inside is covered without asking the edge.
constexpr int kTile = 8;
/// How far (pixels) a tile's centre must be from an edge for the tile to be taken whole: its
/// half diagonal, doubled because the ellipse distances are only estimates, plus the edge.
constexpr float kTileMargin = 2.0f * 0.7072f * kTile + 1.0f;

class Painter {
 public:
  explicit Painter(Bitmap& bitmap) : bitmap_(bitmap) {}

  /// Fills `sd(p) <= 0` with `paint(p)` (p and sd in design units, the colour's alpha its
  /// opacity), anti-aliased, within `reach` of `c`.
  template <class Sdf, class Paint>
  void Fill(Vec2 c, Vec2 reach, Sdf sd, Paint paint) {
    PixelBox box = Box(c, reach);
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, bitmap_.Width());
    box.y1 = std::min(box.y1, bitmap_.Height());
    for (int ty = box.y0; ty < box.y1; ty += kTile) {
      for (int tx = box.x0; tx < box.x1; tx += kTile) {
        const Vec2 tileCentre(static_cast<float>(tx) + kTile * 0.5f, static_cast<float>(ty) + kTile * 0.5f);
        const float d = sd(ToUnits(tileCentre)) * kPixels;
        if (d > kTileMargin) continue;
        const bool whole = d < -kTileMargin;
        for (int y = ty; y < std::min(ty + kTile, box.y1); ++y) {
          for (int x = tx; x < std::min(tx + kTile, box.x1); ++x) {
            const Vec2 p = ToUnits(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            const float coverage = whole ? 1.0f : EdgeCoverage(sd(p) * kPixels);
            if (coverage <= 0.0f) continue;
            const Color color = paint(p);
            BlendOver(bitmap_, x, y, color, coverage);
          }
        }
      }
    }
  }
  template <class Sdf>
  void Fill(Vec2 c, Vec2 reach, Color color, Sdf sd) {
    Fill(c, reach, sd, [color](Vec2) { return color; });
  }
  /// A soft round glow of `color` (its alpha the strength at the centre).
  void Glow(Vec2 c, float radius, Color color) {
    Fill(
        c, Vec2(radius), [&](Vec2 p) { return SdCircle(p, c, radius); },
        [&](Vec2 p) {
          const float t = std::clamp(1.0f - glm::length(p - c) / radius, 0.0f, 1.0f);
          return color.WithAlpha(color.a * t * t);
        });
  }
  /// Sets every pixel to `row(t)` (t from 0 at the bottom to 1 at the top), darkened by
  /// `cornerShade` towards the corners: the background, written straight into the pixels.
  template <class Row>
  void Cover(Row row, Color cornerShade) {
    const int w = bitmap_.Width();
    const int h = bitmap_.Height();
    const Vec2 half(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    for (int y = 0; y < h; ++y) {
      const float qy = (static_cast<float>(y) + 0.5f) / half.y - 1.0f;
      const Color sky = row((static_cast<float>(y) + 0.5f) / static_cast<float>(h));
      const Rgba8 plain{ToByte(sky.r), ToByte(sky.g), ToByte(sky.b), 255};
      for (int x = 0; x < w; ++x) {
        const float qx = (static_cast<float>(x) + 0.5f) / half.x - 1.0f;
        // Untouched inside an ellipse touching the edges, shading in towards the corners.
        const float t = std::clamp((qx * qx + qy * qy - 0.64f) * 0.4f, 0.0f, 0.35f);
        Rgba8& pixel = bitmap_.At(x, h - 1 - y);
        if (t <= 0.0f) {
          pixel = plain;
        } else {
          const Color c = Mix(sky, cornerShade, t);
          pixel = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
        }
      }
    }
  }

 private:
  [[nodiscard]] static Vec2 ToUnits(Vec2 px) noexcept { return (px * (1.0f / kScale) - kHalf) * (1.0f / kDesign); }
  [[nodiscard]] static PixelBox Box(Vec2 c, Vec2 reach) noexcept {
    return BoxAround((c * kDesign + kHalf) * kScale, reach * kPixels);
  }

  Bitmap& bitmap_;
};

void PaintBackground(Painter& painter, const Look& look) {
  // A sky gradient darkening towards the corners, then blurred lights behind the head.
  painter.Cover([&](float t) { return Mix(look.skyBottom, look.skyTop, t); },
                Mix(look.skyBottom, Color::Black(), 0.4f));
  constexpr std::array<Vec3, 6> kLights{
      {{-250, 330, 70}, {-190, 170, 40}, {230, 280, 90}, {280, 80, 50}, {-280, -60, 60}, {200, 380, 36}}};
  for (const Vec3& light : kLights) {
    const Vec2 c(light.x, light.y);
    painter.Fill(
        c, Vec2(light.z + 12), [&](Vec2 p) { return SdCircle(p, c, light.z + 10); },
        [&](Vec2 p) {
          const float d = glm::length(p - c) - light.z;
          return look.bokeh.WithAlpha(0.38f * Soft(d, 10) + 0.12f * Soft(d - 8, 14));
        });
  }
}

void PaintBackHair(Painter& painter, const Look& look) {
  if (look.hairStyle != Hair::Long) return;
  const auto sd = [](Vec2 p) {
    return std::min(SdCircle(p, {0, 116}, 192), SdRoundedBox(p, {0, -30}, {188, 170}, 96));
  };
  // Light on the left, where the sun is.
  painter.Fill({0, 70}, {200, 260}, sd, [&](Vec2 p) {
    const float light = std::clamp((-p.x - 60.0f) / 160.0f, 0.0f, 1.0f) * std::clamp((p.y + 80) / 200.0f, 0.0f, 1.0f);
    return Mix(look.hair, look.hairLight, 0.55f * light);
  });
}

void PaintBody(Painter& painter, const Look& look) {
  // The neck, shaded under the chin.
  const Color neckSkin = Mix(look.skin, look.skinShade, 0.35f);
  painter.Fill(
      {0, -170}, {70, 126},
      [](Vec2 p) {
        return SdRoundedBox(p, {0, -170}, {64, 120}, 34);
      },
      [&](Vec2 p) {
        if (p.y < -170) return neckSkin;
        return Mix(neckSkin, look.skinShade, 0.8f * Soft(SdEllipse(p, {0, -96}, {84, 50}), 40));
      });
  // Shoulders with a round neckline that shows the neck, darker at the sides and the collar.
  painter.Fill(
      {0, -330}, {360, 110},
      [](Vec2 p) {
        return std::max(SdEllipse(p, {0, -600}, {360, 380}), -SdEllipse(p, {0, -226}, {92, 64}));
      },
      [&](Vec2 p) {
        const float side = std::clamp((std::fabs(p.x) - 120.0f) / 220.0f, 0.0f, 1.0f);
        const float collar = p.y < -330 ? 0.0f : Soft(SdEllipse(p, {0, -226}, {108, 80}), 24);
        return Mix(look.shirt, look.shirtShade, std::max(0.7f * side, 0.6f * collar));
      });
}

void PaintFace(Painter& painter, const Look& look) {
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 ear{side * 136, 66};
    painter.Fill(ear, {28, 42}, look.skinShade, [&](Vec2 p) { return SdEllipse(p, ear, {24, 38}); });
    painter.Fill(ear, {20, 32}, look.skin, [&](Vec2 p) { return SdEllipse(p, ear + Vec2(side * -3, 0), {15, 28}); });
  }
  // Rounding: darker towards the edge and the jaw, lighter on the sunny side; a shadow of
  // stubble round the jaw for the man.
  painter.Fill(kFace, kFaceRadii + Vec2(4), SdFace, [&](Vec2 p) {
    // How far out towards the edge, 0 at the centre and 1 on it (a cheap stand-in for the
    // distance to the edge).
    const float out = glm::length((p - kFace) / kFaceRadii);
    const float edge = 1.0f - std::clamp((out - 0.62f) / 0.4f, 0.0f, 1.0f);
    const float jaw = std::clamp((kFace.y - 60 - p.y) / 140.0f, 0.0f, 1.0f);
    Color skin = Mix(look.skin, look.skinShade, std::clamp(0.75f * (1 - edge) + 0.25f * jaw, 0.0f, 0.85f));
    const float sun = std::clamp(1.0f - glm::length(p - Vec2(-40, 120)) / 120.0f, 0.0f, 1.0f);
    skin = Mix(skin, Color::White(), 0.16f * sun * sun);
    if (look.stubble && p.y < 40) {
      const float around =
          Soft(SdEllipse(p, {0, -70}, {150, 100}), 30) * (1.0f - Soft(SdEllipse(p, {0, 10}, {96, 70}), 30));
      skin = Mix(skin, look.hair, 0.22f * around);
    }
    return skin;
  });
  for (const float side : {-1.0f, 1.0f}) painter.Glow({side * 84, -6}, 46, look.blush.WithAlpha(0.32f));
}

void PaintEyes(Painter& painter, const Look& look) {
  constexpr Vec2 kHalfEye{30, 14};
  // An almond: the overlap of two circles.
  constexpr float kR = (kHalfEye.x * kHalfEye.x + kHalfEye.y * kHalfEye.y) / (2 * kHalfEye.y);
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 c{side * kEyeX, kEyeY};
    const auto eye = [&](Vec2 p) {
      return std::max(SdCircle(p, c + Vec2(0, kR - kHalfEye.y), kR), SdCircle(p, c - Vec2(0, kR - kHalfEye.y), kR));
    };
    painter.Fill(c, kHalfEye + Vec2(4), Color::FromBytes(250, 248, 244), eye);
    const Vec2 iris = c + Vec2(side * -2, -1);
    painter.Fill(c, kHalfEye + Vec2(4), look.iris, [&](Vec2 p) { return std::max(SdCircle(p, iris, 12), eye(p)); });
    painter.Fill(iris, Vec2(8), Color::FromBytes(24, 18, 16), [&](Vec2 p) { return SdCircle(p, iris, 5.5f); });
    painter.Fill(iris, Vec2(12), Color::White(), [&](Vec2 p) { return SdCircle(p, iris + Vec2(4, 4), 2.6f); });
    // The upper lid line, thicker at the outer corner, and the brow above.
    const Vec2 lidCentre = c - Vec2(0, kR - kHalfEye.y);
    const float halfAngle = std::asin(kHalfEye.x / kR);
    painter.Fill(c, kHalfEye + Vec2(8), Color::FromBytes(50, 34, 30), [&](Vec2 p) {
      const float outer = std::clamp(side * (p.x - c.x) / kHalfEye.x, 0.0f, 1.0f);
      return SdArc(p, lidCentre, kR, 1.8f + 1.6f * outer, kPi * 0.5f, halfAngle);
    });
    const Vec2 brow{side * (kEyeX + 4), kEyeY - 22};
    painter.Fill(brow + Vec2(0, 56), {40, 20}, look.brows, [&](Vec2 p) {
      const float inner = std::clamp(-side * (p.x - brow.x) / 34.0f + 0.5f, 0.0f, 1.0f);
      return SdArc(p, brow, 60, 3.5f + 3.5f * inner, kPi * 0.5f, 0.5f);
    });
  }
}

void PaintNoseAndMouth(Painter& painter, const Look& look) {
  const Color line = Mix(look.skinShade, Color::FromBytes(90, 50, 40), 0.35f);
  painter.Fill({0, 8}, {30, 20}, line.WithAlpha(0.75f), [](Vec2 p) {
    return SdArc(p, {0, 20}, 15, 2.4f, -kPi * 0.5f, 1.0f);
  });
  const auto bridge = [](Vec2 p) { return SdSegment(p, {14, 72}, {12, 22}, 4); };
  painter.Fill(
      {10, 44}, {20, 40}, [&](Vec2 p) { return bridge(p) - 8; },
      [&](Vec2 p) { return look.skinShade.WithAlpha(0.35f * Soft(bridge(p), 14)); });
  // An open smile: the lower half of an ellipse, teeth along its top, lips round it.
  constexpr Vec2 kMouth{0, -40};
  const auto mouth = [&](Vec2 p) { return std::max(SdEllipse(p, kMouth, {48, 32}), p.y - kMouth.y); };
  painter.Fill(kMouth, {56, 40}, look.lips, [&](Vec2 p) { return mouth(p) - 5.0f; });
  painter.Fill(kMouth, {56, 40}, Color::FromBytes(120, 40, 44), mouth);
  painter.Fill(kMouth, {56, 40}, Color::FromBytes(252, 250, 246),
               [&](Vec2 p) { return std::max(mouth(p), kMouth.y - 12 - p.y); });
  painter.Glow(kMouth + Vec2(0, -44), 30, Color::White().WithAlpha(0.12f));
}

void PaintFrontHair(Painter& painter, const Look& look) {
  if (look.hairStyle == Hair::Long) {
    // A cap round the top of the head with a fringe swept to the right, a sheen along it.
    const auto hair = [](Vec2 p) {
      return std::max(SdEllipse(p, {0, 122}, {160, 172}), -SdEllipse(p, {34, 44}, {132, 180}));
    };
    painter.Fill({0, 120}, {170, 180}, hair, [&](Vec2 p) {
      return Mix(look.hair, look.hairLight, 0.6f * Soft(SdArc(p, {20, 130}, 140, 10, kPi * 0.62f, 0.5f), 26));
    });
    return;
  }
  // Short hair: a cap above the forehead with short sides.
  const auto hair = [](Vec2 p) {
    const float cap = SdEllipse(p, {0, 160}, {150, 118});
    const float forehead = SdEllipse(p, {0, 96}, {124, 138});
    // The sides end in short sideburns, lowest by the ears.
    const float sides = std::max(SdEllipse(p, {0, 130}, {148, 130}), 96.0f + (148.0f - std::fabs(p.x)) * 0.9f - p.y);
    return std::min(std::max(cap, -forehead), std::max(sides, -SdEllipse(p, {0, 70}, {128, 200})));
  };
  painter.Fill({0, 190}, {160, 100}, hair, [&](Vec2 p) {
    return Mix(look.hair, look.hairLight, 0.7f * Soft(SdArc(p, {-20, 150}, 110, 8, kPi * 0.6f, 0.45f), 22));
  });
}

void PaintGlasses(Painter& painter, const Look& look) {
  if (!look.glasses) return;
  const Color frame = Color::FromBytes(30, 26, 30);
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 c{side * (kEyeX + 2), kEyeY - 2};
    // A faint reflection on the upper half of each lens.
    painter.Fill(
        c, Vec2(44), [&](Vec2 p) { return SdCircle(p, c, 40); },
        [&](Vec2 p) { return Color::White().WithAlpha(0.10f * std::clamp((p.y - c.y + 40) / 80.0f, 0.0f, 1.0f)); });
    painter.Fill(c, Vec2(50), frame, [&](Vec2 p) { return std::fabs(SdCircle(p, c, 42)) - 3.5f; });
    painter.Fill({side * 120, kEyeY + 6}, {26, 10}, frame, [&](Vec2 p) {
      return SdSegment(p, {side * 98, kEyeY + 8}, {side * 136, kEyeY + 12}, 3);
    });
  }
  painter.Fill({0, kEyeY + 4}, {20, 12}, frame, [](Vec2 p) {
    return SdArc(p, {0, kEyeY - 6}, 15, 3, kPi * 0.5f, 0.9f);
  });
}

/// A red spot (a soft halo with a raised core) or a small brown mole.
void PaintSpot(Painter& painter, const Spot& spot) {
  if (spot.mole) {
    painter.Fill(spot.at, Vec2(spot.radius + 2), Color::FromBytes(96, 60, 44),
                 [&](Vec2 p) { return SdCircle(p, spot.at, spot.radius * 0.7f); });
    return;
  }
  painter.Glow(spot.at, spot.radius * 1.9f, Color::FromBytes(214, 84, 84, 150));
  painter.Fill(spot.at, Vec2(spot.radius + 2), Color::FromBytes(196, 62, 66),
               [&](Vec2 p) { return SdCircle(p, spot.at, spot.radius * 0.62f); });
  painter.Glow(spot.at + Vec2(-spot.radius * 0.22f, spot.radius * 0.22f), spot.radius * 0.4f,
               Color::FromBytes(255, 200, 190, 200));
}

/// The pixel square a patch around `at` (design units) is cut from: snapped to whole pixels, so
/// the patch lies exactly over what it was cut from. x0 and y0 are its lower-left pixel, y up.
struct PatchCut {
  int side;
  int x0;
  int y0;
  /// The square's centre, canvas units from the photo's centre.
  [[nodiscard]] Vec2 Centre() const {
    const float outer = static_cast<float>(side) * 0.5f;
    return Vec2(static_cast<float>(x0) + outer, static_cast<float>(y0) + outer) / kScale - kHalf;
  }
};

PatchCut CutAround(Vec2 at) {
  const int side = static_cast<int>(kPatchSize * kScale);
  const Vec2 px = (at * kDesign + kHalf) * kScale;
  return {side, static_cast<int>(std::lround(px.x - static_cast<float>(side) * 0.5f)),
          static_cast<int>(std::lround(px.y - static_cast<float>(side) * 0.5f))};
}

/// The clean photo in the cut around `at`, kPatchSize across, under a soft round mask.
Bitmap CutPatch(const Bitmap& photo, Vec2 at) {
  const auto [side, x0, y0] = CutAround(at);
  Bitmap patch(side, side);
  const float outer = static_cast<float>(side) * 0.5f;
  const float core = outer * kPatchCore;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int sx = std::clamp(x0 + x, 0, photo.Width() - 1);
      const int sy = std::clamp(y0 + y, 0, photo.Height() - 1);
      Rgba8 p = photo.AtYUp(sx, sy);
      const float d = glm::length(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - Vec2(outer));
      const float t = std::clamp((outer - d) / (outer - core), 0.0f, 1.0f);
      p.a = ToByte(t * t * (3.0f - 2.0f * t));
      patch.At(x, side - 1 - y) = p;
    }
  }
  return patch;
}

}  // namespace

PortraitPhoto DescribePortrait(int variant) {
  const Look& look = kLooks[static_cast<std::size_t>(variant)];
  PortraitPhoto photo;
  for (int i = 0; i < look.spotCount; ++i) {
    const Spot& spot = look.spots[static_cast<std::size_t>(i)];
    photo.blemishes.push_back({.at = CutAround(spot.at).Centre(), .radius = spot.radius * kDesign, .sprite = {}});
  }
  return photo;
}

PortraitPictures PaintPortrait(int variant) {
  const Look& look = kLooks[static_cast<std::size_t>(variant)];
  PortraitPictures pictures;
  pictures.photo = Bitmap(static_cast<int>(kPhotoSize.x * kScale), static_cast<int>(kPhotoSize.y * kScale));
  Painter painter(pictures.photo);
  PaintBackground(painter, look);
  PaintBackHair(painter, look);
  PaintBody(painter, look);
  PaintFace(painter, look);
  PaintEyes(painter, look);
  PaintNoseAndMouth(painter, look);
  PaintFrontHair(painter, look);
  PaintGlasses(painter, look);
  // Each patch is cut from the clean photo before its spot is painted over it.
  for (int i = 0; i < look.spotCount; ++i) {
    pictures.patches.push_back(CutPatch(pictures.photo, look.spots[static_cast<std::size_t>(i)].at));
  }
  for (int i = 0; i < look.spotCount; ++i) PaintSpot(painter, look.spots[static_cast<std::size_t>(i)]);
  return pictures;
}

}  // namespace scene::art
