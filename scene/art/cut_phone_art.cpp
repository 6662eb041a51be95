#include "scene/art/cut_phone_art.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "scene/art/paint.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::render::Bitmap;
namespace art = scene::art;

constexpr int kSkinSize = 512;

// Cheap value noise, for the brushed metal of the back.
float Hash(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// The front: a black bezel round a lock screen of a warm sunset, a clock bar, a grid of app tiles
// and a home bar. The front fills the left half of the texture, 256 × 512 px.
void PaintFront(Bitmap& skin) {
  const Vec2 c(128, 256);
  art::FillShape(skin, {0, 0, 256, 512}, Color::FromBytes(14, 14, 18), [&](Vec2 p) {
    return art::SdRoundedBox(p, c, {128, 256}, 0);
  });
  const Vec2 half(114, 238);
  const auto screen = [&](Vec2 p) { return art::SdRoundedBox(p, c, half, 26); };
  art::PaintArea(skin, art::BoxAround(c, half), [&](Vec2 p) {
    if (screen(p) > 0.5f) return Color::Clear();
    const float t = std::clamp((p.y - (c.y - half.y)) / (2 * half.y), 0.0f, 1.0f);
    const Color low = Color::FromBytes(255, 138, 76);
    const Color mid = Color::FromBytes(226, 76, 132);
    const Color high = Color::FromBytes(74, 60, 170);
    const Color sky = t < 0.5f ? art::Mix(low, mid, t * 2) : art::Mix(mid, high, (t - 0.5f) * 2);
    return sky.WithAlpha(art::EdgeCoverage(screen(p)));
  });
  // The clock: a wide pill with two dots, like big digits from afar.
  const Vec2 clock(c.x, c.y + 150);
  art::FillShape(skin, art::BoxAround(clock, {70, 24}), Color::White().WithAlpha(0.9f), [&](Vec2 p) {
    return art::SdRoundedBox(p, clock, {64, 18}, 18);
  });
  // App tiles, four rows of three.
  constexpr std::array<Color, 6> kTiles{Color::FromBytes(52, 199, 89),  Color::FromBytes(0, 122, 255),
                                        Color::FromBytes(255, 204, 0),  Color::FromBytes(255, 59, 48),
                                        Color::FromBytes(175, 82, 222), Color::FromBytes(90, 200, 250)};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Vec2 at(c.x + static_cast<float>(col - 1) * 66, c.y + 50 - static_cast<float>(row) * 66);
      const Color tile = kTiles[static_cast<std::size_t>(row * 3 + col) % kTiles.size()];
      art::FillShape(skin, art::BoxAround(at, {26, 26}), tile, [&](Vec2 p) {
        return art::SdRoundedBox(p, at, {22, 22}, 9);
      });
    }
  }
  const Vec2 home(c.x, c.y - half.y + 16);
  art::FillShape(skin, art::BoxAround(home, {44, 6}), Color::White().WithAlpha(0.85f), [&](Vec2 p) {
    return art::SdRoundedBox(p, home, {40, 3}, 3);
  });
  // The camera notch.
  const Vec2 notch(c.x, c.y + half.y - 14);
  art::FillShape(skin, art::BoxAround(notch, {30, 9}), Color::FromBytes(8, 8, 10), [&](Vec2 p) {
    return art::SdRoundedBox(p, notch, {26, 7}, 7);
  });
}

// The back and the rim: brushed graphite with a camera bump near the top.
void PaintBack(Bitmap& skin) {
  art::PaintArea(skin, {256, 0, 512, 512}, [&](Vec2 p) {
    const float brush = 0.04f * std::sin(p.y * 0.9f) + 0.03f * (Hash(static_cast<int>(p.y), 7) - 0.5f);
    return art::Mix(Color::FromBytes(58, 62, 72), Color::FromBytes(92, 98, 112), 0.5f + brush);
  });
  // Seen from behind the front's left is on the right: the bump sits at the top, on the left.
  const Vec2 bump(300, 440);
  art::FillShape(skin, art::BoxAround(bump, {40, 40}), Color::FromBytes(30, 32, 38), [&](Vec2 p) {
    return art::SdRoundedBox(p, bump, {36, 36}, 14);
  });
  for (const Vec2 lens : {Vec2(288, 452), Vec2(312, 428)}) {
    art::FillShape(skin, art::BoxAround(lens, {13, 13}), Color::FromBytes(6, 6, 8),
                   [&](Vec2 p) { return art::SdCircle(p, lens, 11); });
    art::FillShape(skin, art::BoxAround(lens, {5, 5}), Color::FromBytes(70, 90, 140),
                   [&](Vec2 p) { return art::SdCircle(p, lens + Vec2(-2, 2), 3.5f); });
  }
}

Bitmap MakeSkin() {
  Bitmap skin(kSkinSize, kSkinSize);
  PaintBack(skin);
  PaintFront(skin);
  return skin;
}

}  // namespace

void RegisterCutPhoneArt(engine::render::SpriteRegistry& sprites) {
  sprites.RegisterLazy(kCutPhoneSkin, MakeSkin);
}

}  // namespace scene
