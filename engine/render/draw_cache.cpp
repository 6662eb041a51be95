/*
 * Turns a sprite region or a plain fill into a ready-made texture, keyed by what decides its
 * pixels. Scaled and Solid build a Key and hand Lookup a function that makes the picture, which
 * runs only on a miss. Lookup stamps entries with the renderer's frame number, and both Trim and
 * the size limit pick what to free by those stamps. pixels_ must stay the sum of the areas of the
 * stored keys, so entries leave only through Erase.
 */
#include "engine/render/draw_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/resample.h"
#include "engine/render/sprite_registry.h"

namespace engine::render {
namespace {

// Alpha is left out, so it never splits entries. Channels are clamped and rounded to bytes: (1,
// 0.5, 0) packs to 0xFF8000.
[[nodiscard]] std::uint32_t PackRgb(Color c) noexcept {
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

[[nodiscard]] bool Opaque(const Bitmap& bitmap) noexcept {
  return std::all_of(bitmap.Pixels().begin(), bitmap.Pixels().end(), [](Rgba8 p) { return p.a == 255; });
}

// Worth drawing as bands only when they are this many rows tall on average or more.
constexpr int kMinRowsPerBand = 8;

/// The runs of equal rows of an opaque bitmap whose every row is one colour; empty when a row
/// is not, or the runs are too short to be worth it.
[[nodiscard]] std::vector<RowBand> RowBandsOf(const Bitmap& bitmap) {
  std::vector<RowBand> bands;
  const int w = bitmap.Width();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const Rgba8* row = bitmap.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    // Needs a width of at least 1, which Scaled ensures before it makes a bitmap.
    const Rgba8 first = row[0];
    if (!std::all_of(row, row + w, [first](Rgba8 p) { return p == first; })) return {};
    const Color colour = Color::FromBytes(first.r, first.g, first.b);
    // Only the last band is compared, so a colour that returns further down starts a new band and
    // the bands stay in row order.
    if (!bands.empty() && bands.back().color == colour) {
      ++bands.back().rows;
    } else {
      bands.push_back({.top = y, .rows = 1, .color = colour});
    }
  }
  // With 1080 rows, 135 bands are kept (135 × 8 = 1080) and 136 are not (1088).
  if (static_cast<int>(bands.size()) * kMinRowsPerBand > bitmap.Height()) return {};
  return bands;
}

}  // namespace

// Mixes in every field that operator== compares; keys differing only in a field left out here
// would all collide.
std::size_t DrawCache::KeyHash::operator()(const Key& k) const noexcept {
  std::size_t h = std::hash<const void*>{}(k.sprite);
  const auto mix = [&h](std::uint64_t v) {
    h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  };
  mix(k.version);
  for (const std::int32_t r : k.region) mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r)));
  mix(static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height));
  mix(k.rgb);
  return h;
}

// The pointer is good until its entry is erased, which Trim or a later Lookup making room may do,
// so draw with it before asking for another picture.
template <class Make>
const DrawCache::Picture* DrawCache::Lookup(Renderer& renderer, const Key& key, Make make) {
  const std::uint64_t frame = renderer.FrameIndex();
  if (const auto it = entries_.find(key); it != entries_.end()) {
    if (it->second.picture.texture.BelongsTo(renderer)) {
      // Two draws within one frame do not count as reuse; only a hit in a different frame earns
      // the longer stay in Trim.
      it->second.reused = it->second.reused || it->second.lastUsed != frame;
      it->second.lastUsed = frame;
      return &it->second.picture;
    }
    Erase(it);  // made for another renderer, or lost with the device
  }
  Picture picture = make();
  if (!picture.texture.Valid()) return nullptr;
  // Counted before it is stored, so room is made first and the new picture cannot be the one
  // evicted. One larger than kMaxPixels empties the cache and is then kept alone.
  pixels_ += static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
  while (pixels_ > kMaxPixels && !entries_.empty()) EvictOldest();
  Entry& entry = entries_[key];
  entry.picture = std::move(picture);
  entry.lastUsed = frame;
  return &entry.picture;
}

void DrawCache::Erase(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
  // The area is read from the key, so this must come before the erase that destroys it.
  pixels_ -= static_cast<std::size_t>(it->first.width) * static_cast<std::size_t>(it->first.height);
  entries_.erase(it);
}

const DrawCache::Picture* DrawCache::Scaled(Renderer& renderer, const Sprite& sprite,
                                            const std::optional<TextureRegion>& region, int width, int height,
                                            Color tint) {
  if (width <= 0 || height <= 0) return nullptr;
  Key key{.sprite = &sprite, .version = sprite.Version(), .width = width, .height = height, .rgb = PackRgb(tint)};
  if (region) {
    // 10.25 becomes 164 and 10.5 becomes 168, while 10.27 also rounds to 164 and shares an entry
    // with 10.25.
    key.region[0] = static_cast<std::int32_t>(std::lround(region->x * 16));
    key.region[1] = static_cast<std::int32_t>(std::lround(region->y * 16));
    key.region[2] = static_cast<std::int32_t>(std::lround(region->width * 16));
    key.region[3] = static_cast<std::int32_t>(std::lround(region->height * 16));
  }
  return Lookup(renderer, key, [&] {
    const Bitmap pixels =
        ResampleRegion(sprite.Pixels(), region.value_or(TextureRegion{}), width, height, tint.WithAlpha(1.0f));
    const bool opaque = Opaque(pixels);
    // Bands carry no alpha, so only an opaque picture may have them.
    return Picture{renderer.CreateTexture(pixels, opaque), opaque ? RowBandsOf(pixels) : std::vector<RowBand>{}};
  });
}

const Texture* DrawCache::Solid(Renderer& renderer, int width, int height, Color color) {
  if (width <= 0 || height <= 0) return nullptr;
  const Key key{.width = width, .height = height, .rgb = PackRgb(color)};
  const Picture* solid = Lookup(renderer, key, [&] {
    Bitmap pixels(width, height);
    // Filled from the key's rounded bytes rather than from `color`, so all colours sharing the key
    // give the same pixels.
    const std::uint32_t rgb = key.rgb;
    const Rgba8 fill{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb), 255};
    std::fill(pixels.Data(), pixels.Data() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return Picture{renderer.CreateTexture(pixels, true), {}};
  });
  return solid != nullptr ? &solid->texture : nullptr;
}

// Scans the whole map, which must not be empty: Erase would then get end().
void DrawCache::EvictOldest() {
  auto oldest = entries_.begin();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
  }
  Erase(oldest);
}

// `frame` must come from the same counter as Renderer::FrameIndex, which stamped the entries.
void DrawCache::Trim(std::uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Last used in frame 5, an entry drawn in one frame only goes at Trim(7), as 5 + 1 < 7; a
    // reused one stays until Trim(16).
    const std::uint64_t idle = it->second.reused ? kIdleFrames : 1;
    if (it->second.lastUsed + idle < frame) {
      const auto gone = it++;
      Erase(gone);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::render
