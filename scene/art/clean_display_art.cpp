#include "scene/art/clean_display_art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/time/random.h"
#include "scene/art/paint.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::render::Bitmap;

// The dirt is the same on every run and every seed: a picture, not a draw of the game's dice.
constexpr std::uint64_t kDirtSeed = 0xd1a7;

[[nodiscard]] float Smooth(float edge0, float edge1, float x) noexcept {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice of `cell` pixels, 0..1, smooth between lattice points.
class Noise {
 public:
  explicit Noise(engine::Random& random) {
    for (float& v : values_) v = random.Value();
  }
  [[nodiscard]] float At(Vec2 p, float cell) const noexcept {
    const Vec2 q = p / cell;
    const int x = static_cast<int>(std::floor(q.x));
    const int y = static_cast<int>(std::floor(q.y));
    const float fx = Smooth(0, 1, q.x - static_cast<float>(x));
    const float fy = Smooth(0, 1, q.y - static_cast<float>(y));
    const float a = Lattice(x, y) + (Lattice(x + 1, y) - Lattice(x, y)) * fx;
    const float b = Lattice(x, y + 1) + (Lattice(x + 1, y + 1) - Lattice(x, y + 1)) * fx;
    return a + (b - a) * fy;
  }

 private:
  [[nodiscard]] float Lattice(int x, int y) const noexcept {
    return values_[static_cast<std::size_t>(((x * 7 + y * 13) % 64 + 64) % 64)];
  }
  std::array<float, 64> values_{};
};

// A sunrise over two hills, as a phone's own wallpaper: violet sky to peach, a low sun, hills in
// front. Soft everywhere, so it is drawn a quarter size.
Bitmap MakeWallpaper(int width, int height) {
  Bitmap bitmap(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const Color skyTop = Color::FromBytes(70, 46, 150);
  const Color skyMid = Color::FromBytes(196, 88, 170);
  const Color skyLow = Color::FromBytes(255, 170, 130);
  const Vec2 sun(w * 0.68f, h * 0.40f);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float t = p.y / h;
    Color sky =
        t > 0.55f ? art::Mix(skyMid, skyTop, (t - 0.55f) / 0.45f) : art::Mix(skyLow, skyMid, (t - 0.25f) / 0.3f);
    const float glow = std::clamp(1.0f - glm::length(p - sun) / (w * 0.55f), 0.0f, 1.0f);
    sky = art::Mix(sky, Color::FromBytes(255, 226, 170), glow * glow * 0.8f);
    return sky;
  });
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::FromBytes(255, 240, 200),
                 [&](Vec2 p) { return art::SdCircle(p, sun, w * 0.11f); });
  struct Hill {
    float base;  // height of the ridge, fraction of the picture
    float amplitude;
    float frequency;
    float phase;
    Color low;
    Color high;
  };
  const std::array<Hill, 3> hills{{
      {0.36f, 0.035f, 1.3f, 0.4f, Color::FromBytes(150, 70, 150), Color::FromBytes(200, 100, 160)},
      {0.27f, 0.05f, 1.9f, 2.2f, Color::FromBytes(92, 44, 128), Color::FromBytes(140, 64, 146)},
      {0.15f, 0.04f, 1.1f, 4.0f, Color::FromBytes(46, 26, 88), Color::FromBytes(78, 40, 118)},
  }};
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  for (const Hill& hill : hills) {
    art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
      const float ridge = h * (hill.base + hill.amplitude * std::sin(p.x / w * kTau * hill.frequency + hill.phase));
      const float cover = art::EdgeCoverage(p.y - ridge);
      return art::Mix(hill.low, hill.high, p.y / ridge).WithAlpha(cover);
    });
  }
  return bitmap;
}

// One greasy fingerprint: concentric ridges in an oval, fading towards its rim.
void Fingerprint(Bitmap& bitmap, Vec2 centre, float size, float angle, Color color) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  art::PaintArea(bitmap, art::BoxAround(centre, Vec2(size * 1.3f)), [&](Vec2 p) {
    const Vec2 d = p - centre;
    const Vec2 q(d.x * c + d.y * s, (-d.x * s + d.y * c) * 0.78f);  // an upright oval
    const float r = glm::length(q);
    if (r > size) return Color::Clear();
    // Ridges about 2.2 px apart (9 canvas units), bent a little by the angle around the core.
    const float a = std::atan2(q.y, q.x);
    const float ridge = 0.5f + 0.5f * std::sin(r * 2.9f + 0.9f * std::sin(a * 2.0f) + 0.4f * std::cos(a * 3.0f));
    const float rim = 1.0f - Smooth(size * 0.6f, size, r);
    return color.WithAlpha(color.a * ridge * ridge * rim);
  });
}

// A smear: a long soft oval, as a thumb drags grease across the glass.
void Smear(Bitmap& bitmap, Vec2 centre, Vec2 half, float angle, Color color) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float reach = std::max(half.x, half.y);
  art::PaintArea(bitmap, art::BoxAround(centre, Vec2(reach)), [&](Vec2 p) {
    const Vec2 d = p - centre;
    const Vec2 q((d.x * c + d.y * s) / half.x, (-d.x * s + d.y * c) / half.y);
    const float r = glm::length(q);
    return color.WithAlpha(color.a * (1.0f - Smooth(0.25f, 1.0f, r)));
  });
}

// Clears what lies outside a rounded rectangle as large as the picture: the display's corners,
// round enough to hide under the bezel, whose inner corners are rounder still.
void RoundCorners(Bitmap& bitmap, float radius) {
  const Vec2 half(static_cast<float>(bitmap.Width()) * 0.5f, static_cast<float>(bitmap.Height()) * 0.5f);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = art::EdgeCoverage(art::SdRoundedBox(p, half, half, radius));
      engine::render::Rgba8& pixel = bitmap.At(x, bitmap.Height() - 1 - y);
      pixel.a = static_cast<std::uint8_t>(static_cast<float>(pixel.a) * coverage + 0.5f);
    }
  }
}

// The dirt on the glass: a greasy film, thick in blotches and thin in others, smears where a
// thumb dragged, fingerprints, and specks of dust and crumbs.
Bitmap MakeDirt(int width, int height) {
  engine::Random random(kDirtSeed);
  const Noise noise(random);
  Bitmap bitmap(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float blotch = noise.At(p, 26);
    const float grain = noise.At(p + Vec2(37, 11), 5);
    const float n = std::clamp(0.75f * blotch + 0.25f * grain, 0.0f, 1.0f);
    const Color film = art::Mix(Color::FromBytes(196, 182, 150), Color::FromBytes(112, 94, 70), Smooth(0.3f, 0.8f, n));
    return film.WithAlpha(0.30f + 0.50f * Smooth(0.15f, 0.85f, n));
  });
  for (int i = 0; i < 12; ++i) {
    const Vec2 centre(random.Range(0.1f, 0.9f) * w, random.Range(0.08f, 0.92f) * h);
    const Vec2 half(random.Range(14.0f, 34.0f), random.Range(4.0f, 9.0f));
    Smear(bitmap, centre, half, random.Range(-0.9f, 0.9f), Color::FromBytes(92, 76, 58, 140));
  }
  for (int i = 0; i < 8; ++i) {
    const Vec2 centre(random.Range(0.15f, 0.85f) * w, random.Range(0.1f, 0.9f) * h);
    Fingerprint(bitmap, centre, random.Range(9.0f, 13.0f), random.Range(-0.6f, 0.6f),
                Color::FromBytes(84, 70, 54, 200));
  }
  for (int i = 0; i < 160; ++i) {
    const Vec2 centre(random.Range(0.0f, w), random.Range(0.0f, h));
    const bool crumb = random.Value() < 0.12f;
    const float radius = crumb ? random.Range(0.9f, 1.6f) : random.Range(0.35f, 0.9f);
    const Color color = crumb                    ? Color::FromBytes(122, 84, 48, 235)
                        : random.Value() < 0.55f ? Color::FromBytes(240, 234, 218, 220)
                                                 : Color::FromBytes(64, 52, 40, 210);
    art::FillShape(bitmap, art::BoxAround(centre, Vec2(radius)), color,
                   [&](Vec2 p) { return art::SdCircle(p, centre, radius); });
  }
  return bitmap;
}

// The phone's bezel: graphite, with a lighter edge where it catches the light; open inside, so
// it can lie over the display and round its corners. Drawn unscaled and sliced.
engine::render::SliceBorder PaintFrame(Bitmap& bitmap) {
  const float size = static_cast<float>(bitmap.Width());
  const Vec2 c(size * 0.5f);
  const Vec2 outer(size * 0.5f - 1);
  const Vec2 inner = outer - Vec2(kPhoneBezel);
  const float innerCorner = kPhoneCorner - kPhoneBezel;
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
    const float out = art::SdRoundedBox(p, c, outer, kPhoneCorner);
    const float in = art::SdRoundedBox(p, c, inner, innerCorner);
    const float coverage = art::EdgeCoverage(out) * (1.0f - art::EdgeCoverage(in + 0.5f));
    if (coverage <= 0) return Color::Clear();
    // The rim: lighter on its outermost 3 px, and a dark lip where the glass begins.
    const float rim = 1.0f - Smooth(0, 3, -out);
    const float lip = 1.0f - Smooth(0, 4, in);
    Color color = art::Mix(Color::FromBytes(34, 36, 44), Color::FromBytes(120, 124, 138), rim);
    color = art::Mix(color, Color::FromBytes(8, 8, 12), lip * 0.9f);
    return color.WithAlpha(coverage);
  });
  const int border = static_cast<int>(kPhoneCorner) + 4;
  return {border, border, border, border};
}

}  // namespace

void RegisterCleanDisplayArt(engine::render::SpriteRegistry& sprites, Vec2 displaySize) {
  if (sprites.Contains(kDisplayDirt)) return;
  const int width = static_cast<int>(std::ceil(displaySize.x / kDisplayArtScale));
  const int height = static_cast<int>(std::ceil(displaySize.y / kDisplayArtScale));
  // Corners 40 units round: inside the bezel's inner corners, and hidden under the bezel.
  const float corner = (kPhoneCorner - kPhoneBezel) * 0.6f / kDisplayArtScale;
  // Painted when level 2 first shows them, not at start-up.
  sprites.RegisterLazy(kPhoneWallpaper, [=] {
    Bitmap wallpaper = MakeWallpaper(width, height);
    RoundCorners(wallpaper, corner);
    return wallpaper;
  });
  sprites.RegisterLazy(kDisplayDirt, [=] {
    Bitmap dirt = MakeDirt(width, height);
    RoundCorners(dirt, corner);
    return dirt;
  });
  sprites.RegisterLazySliced(kPhoneFrame, [] {
    const int frameSize = 2 * (static_cast<int>(kPhoneCorner) + 4) + 8;
    Bitmap frame(frameSize, frameSize);
    const engine::render::SliceBorder border = PaintFrame(frame);  // its slices come from the painting
    return engine::render::Sprite::Sliced{std::move(frame), border};
  });
}

}  // namespace scene
