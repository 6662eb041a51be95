#include "scene/art/app_icons.h"

#include <algorithm>
#include <string_view>

#include "engine/render/emoji_sprite.h"
#include "scene/art/paint.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::render::Bitmap;

struct AppIcon {
  const char* name;
  std::string_view glyph;  // an emoji, drawn at the font's own 128 px strike
  Color bottom;            // the gradient, bottom to top
  Color top;
};

constexpr std::array<AppIcon, kAppIconNames.size()> kIcons{{
    {"Camera", "\U0001F4F7", Color::FromBytes(52, 58, 72), Color::FromBytes(120, 130, 150)},
    {"Music", "\U0001F3B5", Color::FromBytes(255, 45, 120), Color::FromBytes(255, 150, 90)},
    {"Maps", "\U0001F5FA\uFE0F", Color::FromBytes(40, 170, 90), Color::FromBytes(150, 230, 120)},
    {"Mail", "\u2709\uFE0F", Color::FromBytes(20, 110, 240), Color::FromBytes(90, 190, 255)},
    {"Weather", "\u26C5", Color::FromBytes(60, 140, 230), Color::FromBytes(150, 215, 255)},
    {"Photos", "\U0001F304", Color::FromBytes(250, 245, 240), Color::FromBytes(255, 255, 255)},
    {"Clock", "\u23F0", Color::FromBytes(25, 25, 35), Color::FromBytes(70, 70, 90)},
    {"Notes", "\U0001F4DD", Color::FromBytes(255, 196, 40), Color::FromBytes(255, 235, 140)},
    {"Calendar", "\U0001F4C5", Color::FromBytes(235, 70, 60), Color::FromBytes(255, 140, 120)},
    {"Chat", "\U0001F4AC", Color::FromBytes(40, 190, 90), Color::FromBytes(110, 230, 140)},
    {"Calculator", "\U0001F9EE", Color::FromBytes(255, 130, 30), Color::FromBytes(255, 190, 90)},
    {"Games", "\U0001F3AE", Color::FromBytes(110, 60, 220), Color::FromBytes(190, 120, 255)},
}};

// The shape of every icon: a rounded square with a soft gloss on its upper half.
constexpr float kCorner = 44;
constexpr float kInset = 4;

[[nodiscard]] Bitmap PaintIcon(const AppIcon& icon, const Bitmap& glyph) {
  Bitmap bitmap(kAppIconSize, kAppIconSize);
  const Vec2 c(kAppIconSize * 0.5f);
  const Vec2 half(c.x - kInset);
  const float h = static_cast<float>(kAppIconSize);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float coverage = art::EdgeCoverage(art::SdRoundedBox(p, c, half, kCorner));
    if (coverage <= 0) return Color::Clear();
    Color base = art::Mix(icon.bottom, icon.top, p.y / h);
    // The gloss: a little lighter towards the top, fading out by the middle.
    const float gloss = std::clamp((p.y / h - 0.45f) * 0.35f, 0.0f, 0.2f);
    base = art::Mix(base, Color::White(), gloss);
    return base.WithAlpha(coverage);
  });
  if (glyph.Empty()) {
    // No emoji font: a white disc still tells the icons apart by their colours.
    art::FillShape(bitmap, art::WholeOf(bitmap), Color::White().WithAlpha(0.85f),
                   [&](Vec2 p) { return art::SdCircle(p, c, 46); });
    return bitmap;
  }
  // A soft shadow under the glyph, then the glyph, centred and a little high.
  const int x = (kAppIconSize - glyph.Width()) / 2;
  const int top = (kAppIconSize - glyph.Height()) / 2 - 2;
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float d = glm::length((p - Vec2(c.x, c.y - 10)) / Vec2(1.0f, 0.55f));
    const float t = std::clamp(1.0f - d / 70.0f, 0.0f, 1.0f);
    return Color::Black().WithAlpha(0.16f * t * t);
  });
  art::DrawBitmap(bitmap, glyph, x, top);
  return bitmap;
}

[[nodiscard]] constexpr bool IconsFollowNames() noexcept {
  for (std::size_t i = 0; i < kIcons.size(); ++i) {
    if (std::string_view(kIcons[i].name) != kAppIconNames[i]) return false;
  }
  return true;
}
static_assert(IconsFollowNames(), "kIcons must list kAppIconNames in the same order");

}  // namespace

void RegisterAppIcons(engine::render::SpriteRegistry& sprites) {
  // Painted when a minigame first shows them, not at start-up.
  for (std::size_t i = 0; i < kIcons.size(); ++i) {
    sprites.RegisterLazy(kAppIconNames[i], [&icon = kIcons[i]] {
      return PaintIcon(icon, engine::render::RenderEmoji(icon.glyph, 0).value_or(Bitmap{}));
    });
  }
}

std::vector<std::string> AppIconNames() { return {kAppIconNames.begin(), kAppIconNames.end()}; }

}  // namespace scene
