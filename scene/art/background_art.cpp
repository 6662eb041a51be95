// The two full-screen backgrounds. Both are soft, so they are drawn small and stretched: the
// renderer's linear filtering keeps them smooth, and drawing them costs little at start-up.
#include <array>
#include <cmath>

#include "scene/art/art_parts.h"

namespace scene::art {
namespace {

constexpr int kWallpaperWidth = 8;
constexpr int kWallpaperHeight = 256;
// A fifth of the canvas each way: stretched five times, still smooth.
constexpr int kMapWidth = 216;
constexpr int kMapHeight = 384;

/// Vertical blend from `bottom` to `top` across the whole bitmap, opaque.
void PaintVertical(Bitmap& target, Color bottom, Color top) {
  const float h = static_cast<float>(target.Height());
  PaintArea(target, WholeOf(target), [&](Vec2 p) { return Mix(bottom, top, p.y / h); });
}

struct Blob {
  Vec2 centre;
  float radius;
  float alpha;
};

// Large soft lights behind the level list, placed by hand (in map pixels) so no part of the
// screen is bare.
constexpr std::array<Blob, 6> kBlobs{{
    {{30, 344}, 72, 0.10f},
    {{200, 288}, 56, 0.08f},
    {{16, 200}, 48, 0.07f},
    {{184, 144}, 80, 0.09f},
    {{56, 48}, 64, 0.08f},
    {{208, 16}, 40, 0.10f},
}};

/// A small, fixed scatter (a hash of the index), so the starfield is the same on every run.
[[nodiscard]] Vec2 ScatterPoint(int i) noexcept {
  auto hash = [](unsigned v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return static_cast<float>(v & 0xffffU) / 65535.0f;
  };
  const auto u = static_cast<unsigned>(i);
  return {hash(u * 2 + 1) * kMapWidth, hash(u * 2 + 2) * kMapHeight};
}

}  // namespace

Bitmap MakeChatWallpaper() {
  Bitmap bitmap(kWallpaperWidth, kWallpaperHeight);
  PaintVertical(bitmap, Color::FromBytes(222, 230, 245), Color::FromBytes(244, 246, 251));
  return bitmap;
}

Bitmap MakeLevelsBackground() {
  Bitmap bitmap(kMapWidth, kMapHeight);
  const Color bottom = Color::FromBytes(64, 170, 245);
  const Color top = Color::FromBytes(108, 92, 231);
  // The gradient and the lights in one pass: each pixel is lightened by every light it is under.
  PaintArea(bitmap, WholeOf(bitmap), [&](Vec2 p) {
    float light = 0;
    for (const Blob& blob : kBlobs) {
      const Vec2 d = p - blob.centre;
      const float distanceSq = glm::dot(d, d);
      if (distanceSq >= blob.radius * blob.radius) continue;
      light += blob.alpha * std::sqrt(1.0f - std::sqrt(distanceSq) / blob.radius);
    }
    return Mix(Mix(bottom, top, p.y / kMapHeight), Color::White(), light);
  });
  // A dotted trail winding down the map, the way from one level to the next.
  for (float y = 6; y < kMapHeight; y += 12) {
    const Vec2 dot(kMapWidth * 0.5f + 50.0f * std::sin(y / 46.0f), y);
    FillShape(bitmap, BoxAround(dot, Vec2(3)), Color::White().WithAlpha(0.18f),
              [&](Vec2 p) { return SdCircle(p, dot, 2.1f); });
  }
  for (int i = 0; i < 22; ++i) {
    const Vec2 star = ScatterPoint(i);
    const float r = 0.6f + 0.4f * static_cast<float>(i % 3);
    FillShape(bitmap, BoxAround(star, Vec2(3)), Color::White().WithAlpha(0.25f + 0.08f * static_cast<float>(i % 4)),
              [&](Vec2 p) { return SdCircle(p, star, r); });
  }
  return bitmap;
}

}  // namespace scene::art
