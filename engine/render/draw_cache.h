#pragma once
// DrawCache: what the software renderer is slow to draw, kept ready as textures drawn one pixel
// to one pixel (the UI renderer uses it only when SDL draws in software; a GPU needs none of it). Measured at 1080 ×
// 1920: a sprite stretched over the screen costs 8 ms and the same pixels copied 1:1 under 2 ms; a translucent fill
// blends at about 3 ns a pixel, an opaque texture drawn at a constant alpha at about 1.
//
//   Scaled  a sprite's region resampled to the drawn size, with the tint's colour multiplied in;
//           drawn with the tint's alpha only
//   Solid   an opaque texture of a fill's colour at the filled size, drawn with its alpha
//
// Every such draw goes through the cache, so a picture does not depend on what was drawn before
// it: the first frame and the hundredth of a still screen are the same pixels. A fade (only the
// alpha changes) keeps its entry; an animation that changes a size or a colour every frame makes
// a new one each frame, and an entry used in one frame only is freed at the next trim but one.
// Entries used in several frames stay until kIdleFrames frames pass without them, and the least
// recently used go first when the cache holds more than kMaxPixels.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine::render {

class Sprite;

class DrawCache {
 public:
  static constexpr std::uint64_t kIdleFrames = 10;
  static constexpr std::size_t kMaxPixels = std::size_t{24} << 20;

  /// A cached picture. Where every row of it is a single opaque colour (a vertical gradient
  /// stretched over the screen, such as the chat's wallpaper), `bands` holds its runs of equal
  /// rows, top first: drawn with Renderer::FillRows they give the same pixels at the cost of
  /// plain fills. Otherwise `bands` is empty.
  struct Picture {
    Texture texture;
    std::vector<RowBand> bands;
  };

  /// `sprite`'s `region` (texture pixels; nullopt: all of it) at `width` × `height` with
  /// `tint`'s colour; nullptr when it cannot be made (draw it directly then).
  [[nodiscard]] const Picture* Scaled(Renderer& renderer, const Sprite& sprite,
                                      const std::optional<TextureRegion>& region, int width, int height, Color tint);
  /// An opaque `width` × `height` texture of `color`'s colour; nullptr as above.
  [[nodiscard]] const Texture* Solid(Renderer& renderer, int width, int height, Color color);

  /// Frees what was not used lately; once per frame, after drawing.
  void Trim(std::uint64_t frame);
  [[nodiscard]] std::size_t Entries() const noexcept { return entries_.size(); }
  [[nodiscard]] std::size_t Pixels() const noexcept { return pixels_; }

 private:
  struct Key {
    const void* sprite = nullptr;  // nullptr for a solid fill
    std::uint64_t version = 0;
    std::int32_t region[4] = {};  // texture pixels ×16, so fractional slices stay apart
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t rgb = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    [[nodiscard]] std::size_t operator()(const Key& k) const noexcept;
  };
  struct Entry {
    Picture picture;
    std::uint64_t lastUsed = 0;
    bool reused = false;  // drawn in a later frame than the one that made it
  };

  /// The entry for `key`, made by `make` if there is none.
  template <class Make>
  const Picture* Lookup(Renderer& renderer, const Key& key, Make make);
  void EvictOldest();
  void Erase(std::unordered_map<Key, Entry, KeyHash>::iterator it);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::size_t pixels_ = 0;
};

}  // namespace engine::render
