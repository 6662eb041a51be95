#include "scene/art/match_them_art.h"

#include <algorithm>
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
constexpr Color kInk = Color::FromBytes(52, 36, 70);

struct PieceColours {
  Color low;    // the body at the bottom
  Color high;   // at the top
  Color rim;    // the thin darker edge
  Color blush;  // the cheeks
};

constexpr PieceColours kPink{Color::FromBytes(238, 82, 150), Color::FromBytes(255, 170, 205),
                             Color::FromBytes(196, 52, 118), Color::FromBytes(255, 90, 120)};
constexpr PieceColours kBlue{Color::FromBytes(62, 132, 240), Color::FromBytes(150, 214, 255),
                             Color::FromBytes(36, 92, 196), Color::FromBytes(255, 120, 170)};

int Pixels(float units) { return static_cast<int>(std::lround(units * kMatchArtPixelsPerUnit)); }

// A round sweetheart: a shaded disc with a gloss, two eyes whose pupils look `look` (−1 left,
// +1 right), rosy cheeks and a small open smile.
Bitmap MakePiece(float radiusUnits, const PieceColours& colours, float look) {
  const int side = Pixels(radiusUnits * 2);
  Bitmap bitmap(side, side);
  const float r = static_cast<float>(side) * 0.5f;
  const Vec2 c(r);
  const float rim = r * 0.07f;
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float d = glm::length(p - c);
    const float coverage = art::EdgeCoverage(d - (r - 0.5f));
    if (coverage <= 0) return Color::Clear();
    // Lit from the upper left: the gradient runs along that direction.
    const float t = glm::dot(p - c, glm::normalize(Vec2(-0.45f, 1.0f))) / (2 * r) + 0.5f;
    const Color body = art::Mix(colours.low, colours.high, t);
    return art::Mix(colours.rim, body, art::EdgeCoverage(d - (r - rim))).WithAlpha(coverage);
  });
  // The gloss: a soft oval at the upper left.
  const Vec2 gloss = c + Vec2(-0.38f, 0.5f) * r;
  art::PaintArea(bitmap, art::BoxAround(gloss, Vec2(r * 0.4f)), [&](Vec2 p) {
    const Vec2 q = (p - gloss) / Vec2(r * 0.3f, r * 0.17f);
    const float fall = std::clamp(1.0f - glm::length(q), 0.0f, 1.0f);
    return Color::White().WithAlpha(0.55f * std::sqrt(fall));
  });
  // Cheeks.
  for (const float s : {-1.0f, 1.0f}) {
    const Vec2 cheek = c + Vec2(s * 0.52f + look * 0.08f, -0.16f) * r;
    art::PaintArea(bitmap, art::BoxAround(cheek, Vec2(r * 0.25f)), [&](Vec2 p) {
      const Vec2 q = (p - cheek) / Vec2(r * 0.2f, r * 0.12f);
      const float fall = std::clamp(1.0f - glm::length(q), 0.0f, 1.0f);
      return colours.blush.WithAlpha(0.6f * std::sqrt(fall));
    });
  }
  // Eyes: tall dark ovals with a white glint, turned a little towards the other piece.
  for (const float s : {-1.0f, 1.0f}) {
    const Vec2 eye = c + Vec2(s * 0.3f + look * 0.1f, 0.1f) * r;
    const Vec2 half(r * 0.1f, r * 0.15f);
    art::FillShape(bitmap, art::BoxAround(eye, half + Vec2(2)), kInk, [&](Vec2 p) {
      const Vec2 q = (p - eye) / half;
      return (glm::length(q) - 1.0f) * std::min(half.x, half.y);
    });
    const Vec2 glint = eye + Vec2(look * 0.03f + 0.02f, 0.06f) * r;
    art::FillShape(bitmap, art::BoxAround(glint, Vec2(r * 0.05f + 2)), Color::White(),
                   [&](Vec2 p) { return art::SdCircle(p, glint, r * 0.045f); });
  }
  // The smile: an arc under the eyes, opening downwards.
  const Vec2 mouth = c + Vec2(look * 0.1f, -0.12f) * r;
  art::FillShape(bitmap, art::BoxAround(mouth, Vec2(r * 0.3f)), kInk,
                 [&](Vec2 p) { return art::SdArc(p, mouth, r * 0.16f, r * 0.035f, -kPi * 0.5f, 0.95f); });
  return bitmap;
}

// A glassy shelf: a rounded bar, bright along its top, with a soft darker underside.
Bitmap MakeShelf(Vec2 sizeUnits) {
  Bitmap bitmap(Pixels(sizeUnits.x), Pixels(sizeUnits.y));
  const Vec2 size(static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height()));
  const Vec2 c = size * 0.5f;
  const float round = size.y * 0.45f;
  const Color top = Color::FromBytes(255, 255, 255, 235);
  const Color bottom = Color::FromBytes(196, 184, 255, 210);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float sd = art::SdRoundedBox(p, c, c - Vec2(0.5f), round);
    const float coverage = art::EdgeCoverage(sd);
    if (coverage <= 0) return Color::Clear();
    const Color fill = art::Mix(bottom, top, p.y / size.y);
    return fill.WithAlpha(fill.a * coverage);
  });
  // A thin shine a little below the top edge.
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(), [&](Vec2 p) {
    return art::SdSegment(p, {round, size.y - 6}, {size.x - round, size.y - 6}, 1.5f);
  });
  return bitmap;
}

// The height of a surface (points left to right) at x, flat beyond its ends.
float SurfaceAt(const std::vector<Vec2>& surface, float x) {
  if (surface.empty()) return 0;
  if (x <= surface.front().x) return surface.front().y;
  for (std::size_t i = 1; i < surface.size(); ++i) {
    if (x <= surface[i].x) {
      const Vec2 a = surface[i - 1];
      const Vec2 b = surface[i];
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return surface.back().y;
}

// The valley floor: a glowing band under the surface, brightest at its edge, deeper in colour
// below and fading out at the bottom.
Bitmap MakeGround(Vec2 sizeUnits, const std::vector<Vec2>& surfaceUnits) {
  Bitmap bitmap(Pixels(sizeUnits.x), Pixels(sizeUnits.y));
  const Vec2 size(static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height()));
  std::vector<Vec2> surface;
  for (const Vec2 u : surfaceUnits) surface.push_back(u * kMatchArtPixelsPerUnit + size * 0.5f);
  const Color edge = Color::FromBytes(255, 226, 246, 250);
  const Color shallow = Color::FromBytes(176, 126, 255, 235);
  const Color deep = Color::FromBytes(82, 52, 168, 245);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float depth = SurfaceAt(surface, p.x) - p.y;  // pixels under the surface
    const float coverage = art::EdgeCoverage(-depth);
    if (coverage <= 0) return Color::Clear();
    const Color body = art::Mix(shallow, deep, depth / (size.y * 0.6f));
    const Color c = art::Mix(edge, body, (depth - 3) / 6);
    // The bottom fades into the wallpaper instead of ending on a hard edge.
    const float fade = std::clamp(p.y / (size.y * 0.4f), 0.0f, 1.0f);
    return c.WithAlpha(c.a * coverage * fade * fade * (3 - 2 * fade));
  });
  return bitmap;
}

}  // namespace

void RegisterMatchThemArt(engine::render::SpriteRegistry& sprites, const MatchThemArtDef& def) {
  sprites.RegisterLazy(kMatchPiecePink, [r = def.pieceRadius] { return MakePiece(r, kPink, 1); });
  sprites.RegisterLazy(kMatchPieceBlue, [r = def.pieceRadius] { return MakePiece(r, kBlue, -1); });
  sprites.RegisterLazy(kMatchShelf, [size = def.shelfSize] { return MakeShelf(size); });
  sprites.RegisterLazy(kMatchGround,
                       [size = def.groundSize, surface = def.groundSurface] { return MakeGround(size, surface); });
}

}  // namespace scene
