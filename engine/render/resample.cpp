#include "engine/render/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::render {
namespace {

/// The source samples one output pixel reads along one axis, with their weights (summing to 1).
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

/// For `count` outputs covering the source span [origin, origin + length), pixels [low, high].
std::vector<Taps> AxisTaps(int count, float origin, float length, int low, int high) {
  std::vector<Taps> taps(static_cast<std::size_t>(count));
  const float step = length / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    Taps& t = taps[static_cast<std::size_t>(i)];
    if (step <= 1.0f) {
      // Enlarged: between the two nearest pixel centres.
      const float c = origin + (static_cast<float>(i) + 0.5f) * step - 0.5f;
      const float f = std::floor(c);
      const float k = c - f;
      const int i0 = std::clamp(static_cast<int>(f), low, high);
      const int i1 = std::clamp(static_cast<int>(f) + 1, low, high);
      t.first = std::min(i0, i1);
      if (i0 == i1) {
        t.weights = {1.0f};
      } else {
        t.weights = {1.0f - k, k};
      }
      continue;
    }
    // Shrunk: every pixel the output's span overlaps, by how much it overlaps.
    const float a = origin + static_cast<float>(i) * step;
    const float b = a + step;
    const int i0 = std::clamp(static_cast<int>(std::floor(a)), low, high);
    const int i1 = std::clamp(static_cast<int>(std::ceil(b)) - 1, low, high);
    t.first = i0;
    float total = 0;
    for (int s = i0; s <= i1; ++s) {
      const float w = std::max(0.0f, std::min(static_cast<float>(s + 1), b) - std::max(static_cast<float>(s), a));
      t.weights.push_back(w);
      total += w;
    }
    if (total <= 0) {
      t.weights.assign(1, 1.0f);
    } else {
      for (float& w : t.weights) w /= total;
    }
  }
  return taps;
}

}  // namespace

Bitmap ResampleRegion(const Bitmap& source, TextureRegion region, int width, int height, Color tint) {
  if (source.Empty() || width <= 0 || height <= 0) return {};
  if (region.width <= 0 || region.height <= 0) {
    region = {0, 0, static_cast<float>(source.Width()), static_cast<float>(source.Height())};
  }
  const int lowX = std::clamp(static_cast<int>(std::floor(region.x)), 0, source.Width() - 1);
  const int highX = std::clamp(static_cast<int>(std::ceil(region.x + region.width)) - 1, lowX, source.Width() - 1);
  const int lowY = std::clamp(static_cast<int>(std::floor(region.y)), 0, source.Height() - 1);
  const int highY = std::clamp(static_cast<int>(std::ceil(region.y + region.height)) - 1, lowY, source.Height() - 1);
  const std::vector<Taps> across = AxisTaps(width, region.x, region.width, lowX, highX);
  const std::vector<Taps> down = AxisTaps(height, region.y, region.height, lowY, highY);

  // Across each source row of the region, premultiplied: rows lowY..highY, `width` wide.
  const int rows = highY - lowY + 1;
  std::vector<std::array<float, 4>> wide(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
  for (int r = 0; r < rows; ++r) {
    const Rgba8* row = source.Data() + static_cast<std::size_t>(lowY + r) * static_cast<std::size_t>(source.Width());
    for (int x = 0; x < width; ++x) {
      const Taps& t = across[static_cast<std::size_t>(x)];
      std::array<float, 4> sum{};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const Rgba8 p = row[t.first + static_cast<int>(k)];
        const float wa = t.weights[k] * static_cast<float>(p.a);
        sum[0] += static_cast<float>(p.r) * wa;
        sum[1] += static_cast<float>(p.g) * wa;
        sum[2] += static_cast<float>(p.b) * wa;
        sum[3] += wa;
      }
      wide[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = sum;
    }
  }

  Bitmap out(width, height);
  const float tr = std::clamp(tint.r, 0.0f, 1.0f);
  const float tg = std::clamp(tint.g, 0.0f, 1.0f);
  const float tb = std::clamp(tint.b, 0.0f, 1.0f);
  for (int y = 0; y < height; ++y) {
    const Taps& t = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      std::array<float, 4> sum{};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const auto& p =
            wide[static_cast<std::size_t>(t.first - lowY + static_cast<int>(k)) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
        for (int c = 0; c < 4; ++c) sum[static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)] * t.weights[k];
      }
      if (sum[3] <= 0.5f) continue;  // below half a step of alpha: transparent
      const float a = sum[3];
      out.At(x, y) = {static_cast<std::uint8_t>(std::lround(std::clamp(sum[0] / a * tr, 0.0f, 255.0f))),
                      static_cast<std::uint8_t>(std::lround(std::clamp(sum[1] / a * tg, 0.0f, 255.0f))),
                      static_cast<std::uint8_t>(std::lround(std::clamp(sum[2] / a * tb, 0.0f, 255.0f))),
                      static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 255.0f)))};
    }
  }
  return out;
}

}  // namespace engine::render
