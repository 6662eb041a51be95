/*
 * Scales part of a bitmap in two passes, first across and then down, with a floating-point buffer
 * between them. MakeTaps works out, for one axis at a time, which source pixels each output pixel
 * reads and with what weights, so the passes only multiply and add. Colours stay multiplied by
 * alpha until the end of the second pass, where they are divided back, tinted and rounded to
 * bytes.
 */
#include "engine/render/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::render {
namespace {

/// The source samples each output pixel reads along one axis: output i reads `count[i]`
/// pixels from `first[i]` on, with the weights from `offset[i]` in `weights` (summing to 1).
struct AxisTaps {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<int> offset;
  std::vector<float> weights;
};

/// For `outputs` pixels covering the source span [origin, origin + length), pixels [low, high].
AxisTaps MakeTaps(int outputs, float origin, float length, int low, int high) {
  AxisTaps taps;
  const auto n = static_cast<std::size_t>(outputs);
  taps.first.resize(n);
  taps.count.resize(n);
  taps.offset.resize(n);
  taps.weights.reserve(n * 2);
  const float step = length / static_cast<float>(outputs);
  for (std::size_t i = 0; i < n; ++i) {
    // Kept as an index: `weights` may reallocate when shrinking needs more than the two reserved
    // per output.
    taps.offset[i] = static_cast<int>(taps.weights.size());
    if (step <= 1.0f) {
      // Enlarged: between the two nearest pixel centres.
      const float c = origin + (static_cast<float>(i) + 0.5f) * step - 0.5f;
      const float f = std::floor(c);
      const float k = c - f;
      // Clamping can fold both neighbours onto one edge pixel. With 2 pixels enlarged to 4 the
      // step is 0.5: output 0 has c = -0.25 and reads pixel 0 alone, output 1 has c = 0.25 and
      // reads pixels 0 and 1 at 0.75 and 0.25.
      const int i0 = std::clamp(static_cast<int>(f), low, high);
      const int i1 = std::clamp(static_cast<int>(f) + 1, low, high);
      taps.first[i] = std::min(i0, i1);
      if (i0 == i1) {
        taps.weights.push_back(1.0f);
      } else {
        taps.weights.push_back(1.0f - k);
        taps.weights.push_back(k);
      }
      taps.count[i] = static_cast<int>(taps.weights.size()) - taps.offset[i];
      continue;
    }
    // Shrunk: every pixel the output's span overlaps, by how much it overlaps.
    const float a = origin + static_cast<float>(i) * step;
    const float b = a + step;
    // With 3 pixels shrunk to 2 the step is 1.5: output 0 overlaps pixels 0 and 1 by 1 and 0.5,
    // which normalise to 2/3 and 1/3.
    const int i0 = std::clamp(static_cast<int>(std::floor(a)), low, high);
    const int i1 = std::clamp(static_cast<int>(std::ceil(b)) - 1, low, high);
    taps.first[i] = i0;
    float total = 0;
    for (int s = i0; s <= i1; ++s) {
      const float w = std::max(0.0f, std::min(static_cast<float>(s + 1), b) - std::max(static_cast<float>(s), a));
      taps.weights.push_back(w);
      total += w;
    }
    const auto begin = taps.weights.begin() + taps.offset[i];
    // A span wholly outside [low, high] overlaps nothing and takes the nearest edge pixel at full
    // weight, which avoids dividing by zero.
    if (total <= 0) {
      taps.weights.erase(begin, taps.weights.end());
      taps.weights.push_back(1.0f);
    } else {
      for (auto it = begin; it != taps.weights.end(); ++it) *it /= total;
    }
    taps.count[i] = static_cast<int>(taps.weights.size()) - taps.offset[i];
  }
  return taps;
}

[[nodiscard]] inline std::uint8_t ToByte(float v) noexcept {
  // Clamping first caps the sum at 255.5, so the truncating cast rounds to nearest without passing
  // 255.
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

Bitmap ResampleRegion(const Bitmap& source, TextureRegion region, int width, int height, Color tint) {
  if (source.Empty() || width <= 0 || height <= 0) return {};
  if (region.width <= 0 || region.height <= 0) {
    region = {0, 0, static_cast<float>(source.Width()), static_cast<float>(source.Height())};
  }
  // Partly covered border pixels count: x = 2.5 with width 3 gives columns 2 to 5. Taps are
  // clamped to these bounds, so pixels beyond them never blend in, and high is never below low, so
  // at least one pixel remains.
  const int lowX = std::clamp(static_cast<int>(std::floor(region.x)), 0, source.Width() - 1);
  const int highX = std::clamp(static_cast<int>(std::ceil(region.x + region.width)) - 1, lowX, source.Width() - 1);
  const int lowY = std::clamp(static_cast<int>(std::floor(region.y)), 0, source.Height() - 1);
  const int highY = std::clamp(static_cast<int>(std::ceil(region.y + region.height)) - 1, lowY, source.Height() - 1);
  const AxisTaps across = MakeTaps(width, region.x, region.width, lowX, highX);
  const AxisTaps down = MakeTaps(height, region.y, region.height, lowY, highY);

  // Across each source row of the region, premultiplied: rows lowY..highY, `width` wide.
  const int rows = highY - lowY + 1;
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::array<float, 4>> wide(static_cast<std::size_t>(rows) * w);
  for (int r = 0; r < rows; ++r) {
    const Rgba8* row = source.Data() + static_cast<std::size_t>(lowY + r) * static_cast<std::size_t>(source.Width());
    std::array<float, 4>* out = wide.data() + static_cast<std::size_t>(r) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const Rgba8* p = row + across.first[x];
      const float* weight = across.weights.data() + across.offset[x];
      std::array<float, 4> sum{};
      for (int k = 0; k < across.count[x]; ++k) {
        // Half weight each on opaque red and a transparent pixel gives alpha 127.5 and red 255 ×
        // 127.5; the later division returns red to 255.
        const float wa = weight[k] * static_cast<float>(p[k].a);
        sum[0] += static_cast<float>(p[k].r) * wa;
        sum[1] += static_cast<float>(p[k].g) * wa;
        sum[2] += static_cast<float>(p[k].b) * wa;
        sum[3] += wa;
      }
      out[x] = sum;
    }
  }

  Bitmap out(width, height);
  const float tr = std::clamp(tint.r, 0.0f, 1.0f);
  const float tg = std::clamp(tint.g, 0.0f, 1.0f);
  const float tb = std::clamp(tint.b, 0.0f, 1.0f);
  for (int y = 0; y < height; ++y) {
    const auto yi = static_cast<std::size_t>(y);
    // `wide` starts at source row lowY, hence the subtraction; each further tap lies `w` entries
    // on, one row down.
    const std::array<float, 4>* column = wide.data() + static_cast<std::size_t>(down.first[yi] - lowY) * w;
    const float* weight = down.weights.data() + down.offset[yi];
    const int count = down.count[yi];
    Rgba8* target = out.Data() + yi * w;
    for (std::size_t x = 0; x < w; ++x) {
      std::array<float, 4> sum{};
      for (int k = 0; k < count; ++k) {
        const std::array<float, 4>& p = column[static_cast<std::size_t>(k) * w + x];
        sum[0] += p[0] * weight[k];
        sum[1] += p[1] * weight[k];
        sum[2] += p[2] * weight[k];
        sum[3] += p[3] * weight[k];
      }
      // The skip also keeps the division below away from zero.
      if (sum[3] <= 0.5f) continue;  // below half a step of alpha: transparent
      const float a = 1.0f / sum[3];
      target[x] = {ToByte(sum[0] * a * tr), ToByte(sum[1] * a * tg), ToByte(sum[2] * a * tb), ToByte(sum[3])};
    }
  }
  return out;
}

}  // namespace engine::render
