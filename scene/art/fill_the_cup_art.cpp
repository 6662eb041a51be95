#include "scene/art/fill_the_cup_art.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/render/emoji_sprite.h"
#include "scene/art/paint.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::render::Bitmap;

struct EmojiPicture {
  const char* name;
  std::string_view glyph;
};

// Happy faces only: every piece smiles, grey or not.
constexpr std::array<EmojiPicture, 14> kEmojis{{
    {"emoji_grinning", "\U0001F600"},
    {"emoji_smiley", "\U0001F603"},
    {"emoji_smile", "\U0001F604"},
    {"emoji_grin", "\U0001F601"},
    {"emoji_laughing", "\U0001F606"},
    {"emoji_blush", "\U0001F60A"},
    {"emoji_heart_eyes", "\U0001F60D"},
    {"emoji_smiling_hearts", "\U0001F970"},
    {"emoji_star_struck", "\U0001F929"},
    {"emoji_sunglasses", "\U0001F60E"},
    {"emoji_yum", "\U0001F60B"},
    {"emoji_wink_tongue", "\U0001F61C"},
    {"emoji_hugging", "\U0001F917"},
    {"emoji_partying", "\U0001F973"},
}};

/// Pixels across an emoji picture: a little more than a piece covers on a 1080-pixel-wide screen.
constexpr int kEmojiPixels = 72;

constexpr Color kGoldDark = Color::FromBytes(176, 104, 18);
constexpr Color kGold = Color::FromBytes(248, 184, 40);
constexpr Color kGoldLight = Color::FromBytes(255, 236, 150);

// Without the emoji font: a yellow face with a smile, so the pieces still read as emojis.
Bitmap PaintFallbackFace() {
  Bitmap bitmap(kEmojiPixels, kEmojiPixels);
  const Vec2 c(kEmojiPixels * 0.5f);
  const float r = kEmojiPixels * 0.46f;
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float coverage = art::EdgeCoverage(art::SdCircle(p, c, r));
    if (coverage <= 0) return Color::Clear();
    return art::Mix(Color::FromBytes(255, 170, 20), Color::FromBytes(255, 222, 80), p.y / (2 * r)).WithAlpha(coverage);
  });
  const Color ink = Color::FromBytes(90, 50, 20);
  for (const float side : {-1.0f, 1.0f}) {
    art::FillShape(bitmap, art::BoxAround(c + Vec2(side * r * 0.35f, r * 0.25f), Vec2(r * 0.2f)), ink,
                   [&](Vec2 p) { return art::SdCircle(p, c + Vec2(side * r * 0.35f, r * 0.25f), r * 0.12f); });
  }
  art::FillShape(bitmap, art::WholeOf(bitmap), ink,
                 [&](Vec2 p) { return art::SdArc(p, c + Vec2(0, r * 0.05f), r * 0.5f, r * 0.07f, -1.5707963f, 0.9f); });
  return bitmap;
}

// A bar with a rounded profile: dark at its edges, bright along its top third.
Bitmap PaintShaft() {
  Bitmap bitmap(64, 24);
  const float h = static_cast<float>(bitmap.Height());
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float t = p.y / h;
    const float shine = std::exp(-std::pow((t - 0.68f) / 0.16f, 2.0f));
    Color c = art::Mix(kGoldDark, kGold, std::sin(t * 3.14159f));
    c = art::Mix(c, kGoldLight, shine * 0.8f);
    return c;
  });
  return bitmap;
}

// The handle: a thick ring, lit from the top left, with the shaft's neck reaching in from the left.
Bitmap PaintRing() {
  constexpr int kSize = 96;
  Bitmap bitmap(kSize, kSize);
  const Vec2 c(kSize * 0.5f);
  constexpr float kOuter = 40;
  constexpr float kInner = 22;
  const auto ring = [&](Vec2 p) {
    const float d = glm::length(p - c);
    return std::max(d - kOuter, kInner - d);
  };
  // A soft shadow first, down and to the right.
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float sd = ring(p + Vec2(-3, 4));
    return Color::Black().WithAlpha(0.28f * std::clamp(1.0f - sd / 4.0f, 0.0f, 1.0f));
  });
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float coverage = art::EdgeCoverage(ring(p));
    if (coverage <= 0) return Color::Clear();
    const Vec2 d = glm::normalize(p - c + Vec2(0.001f));
    const float light = glm::dot(d, glm::normalize(Vec2(-0.6f, 0.8f))) * 0.5f + 0.5f;
    const float band = 1.0f - std::abs(glm::length(p - c) - (kOuter + kInner) * 0.5f) / ((kOuter - kInner) * 0.5f);
    Color col = art::Mix(kGoldDark, kGold, light);
    col = art::Mix(col, kGoldLight, std::clamp(band * light - 0.35f, 0.0f, 1.0f));
    return col.WithAlpha(coverage);
  });
  return bitmap;
}

// Pale glass: nearly clear, a touch bluer at the sides, with a bright streak down the left.
Bitmap PaintTubeGlass() {
  Bitmap bitmap(48, 96);
  const float w = static_cast<float>(bitmap.Width());
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float x = p.x / w;
    const float edge = std::pow(std::abs(x - 0.5f) * 2.0f, 3.0f);
    const float streak = std::exp(-std::pow((x - 0.2f) / 0.06f, 2.0f));
    const Color base = Color::FromBytes(200, 230, 255);
    return base.WithAlpha(0.10f + 0.16f * edge + 0.22f * streak);
  });
  return bitmap;
}

Bitmap PaintShadow() {
  Bitmap bitmap(96, 32);
  const Vec2 c(48, 16);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float d = glm::length((p - c) / Vec2(46, 14));
    const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
    return Color::Black().WithAlpha(0.45f * t * t);
  });
  return bitmap;
}

}  // namespace

std::vector<std::string> EmojiPictureNames() {
  std::vector<std::string> names;
  for (const EmojiPicture& e : kEmojis) names.emplace_back(e.name);
  return names;
}

void RegisterFillTheCupArt(engine::render::SpriteRegistry& sprites) {
  if (sprites.Contains(kPinShaft)) return;
  for (const EmojiPicture& e : kEmojis) {
    sprites.RegisterLazy(e.name, [glyph = e.glyph] {
      std::optional<Bitmap> face = engine::render::RenderEmoji(glyph, kEmojiPixels);
      return face ? std::move(*face) : PaintFallbackFace();
    });
  }
  sprites.RegisterLazy(kPinShaft, PaintShaft);
  sprites.RegisterLazy(kPinRing, PaintRing);
  sprites.RegisterLazy(kTubeGlass, PaintTubeGlass);
  sprites.RegisterLazy(kCupShadow, PaintShadow);
}

void RegisterCupGlass(engine::render::SpriteRegistry& sprites, const std::string& name, float taper, float aspect) {
  sprites.RegisterLazy(name, [taper, aspect] {
    constexpr int kHeight = 96;
    const int width = static_cast<int>(std::lround(kHeight * aspect));
    Bitmap bitmap(width, kHeight);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(kHeight);
    // The tumbler's sides, from the bottom corners (rounded) to the rim.
    const float bottomHalf = w * 0.5f * taper;
    const std::array<Vec2, 4> outline{Vec2(w * 0.5f - bottomHalf, 0), Vec2(w * 0.5f + bottomHalf, 0), Vec2(w, h),
                                      Vec2(0, h)};
    art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
      const float coverage = art::EdgeCoverage(art::SdPolygon(p, outline));
      if (coverage <= 0) return Color::Clear();
      // Where across the glass this pixel is, 0 at the left side to 1 at the right.
      const float half = bottomHalf + (w * 0.5f - bottomHalf) * (p.y / h);
      const float x = std::clamp((p.x - (w * 0.5f - half)) / (2 * half), 0.0f, 1.0f);
      const float edge = std::pow(std::abs(x - 0.5f) * 2.0f, 4.0f);
      const float streak =
          std::exp(-std::pow((x - 0.16f) / 0.05f, 2.0f)) + 0.5f * std::exp(-std::pow((x - 0.86f) / 0.03f, 2.0f));
      const float foot = std::clamp(1.0f - p.y / (h * 0.12f), 0.0f, 1.0f);  // thicker glass at the base
      const Color base = art::Mix(Color::FromBytes(150, 210, 255), Color::FromBytes(225, 245, 255), p.y / h);
      return base.WithAlpha((0.16f + 0.25f * edge + 0.35f * streak + 0.35f * foot) * coverage);
    });
    return bitmap;
  });
}

}  // namespace scene
