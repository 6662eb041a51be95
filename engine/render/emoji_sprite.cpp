#include "engine/render/emoji_sprite.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/device/log.h"
#include "engine/render/detail/sdl_surface.h"
#include "engine/render/detail/ttf.h"
#include "engine/render/detail/utf8.h"
#include "engine/render/sprite_shapes.h"

namespace engine::render {
namespace {

/// The emoji font of each path, and each emoji's picture decoded from it. Decoding the font's
/// colour bitmap of an emoji costs about half a millisecond, so each is decoded once for the
/// process and copied from here after; an emoji that could not be drawn is remembered too, so
/// its warning is written once. Fonts and pictures stay until exit.
class EmojiArt {
 public:
  /// The emoji at the font's own strike size, or nullopt (logged the first time).
  [[nodiscard]] std::optional<Bitmap> Strike(std::string_view utf8, const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    auto key = std::make_pair(path, std::string(utf8));
    if (const auto it = strikes_.find(key); it != strikes_.end()) return it->second;
    std::optional<Bitmap> strike = Decode(key.second, path);
    return strikes_.emplace(std::move(key), std::move(strike)).first->second;
  }

 private:
  // The colour emoji font has a single bitmap strike: any size opens it, and asking for more
  // than one size would only load the same strike again.
  TTF_Font* Font(const std::filesystem::path& path) {
    auto it = fonts_.find(path);
    if (it == fonts_.end()) {
      detail::FontPtr font = detail::OpenFont(path, 109);
      if (font == nullptr) {
        device::LogWarning("emoji: cannot open the emoji font " + path.string() +
                           ", emoji sprites will be missing: " + std::string(TTF_GetError()));
      }
      it = fonts_.emplace(path, std::move(font)).first;
    }
    return it->second.get();
  }

  std::optional<Bitmap> Decode(const std::string& text, const std::filesystem::path& path) {
    TTF_Font* font = Font(path);
    if (font == nullptr) return std::nullopt;
    // The font has no fallback of its own: a code point it lacks would come out as a box.
    std::size_t at = 0;
    if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(detail::NextCodePoint(text, at))) == 0) {
      device::LogWarning("emoji: the emoji font has no glyph for \"" + text + "\"");
      return std::nullopt;
    }
    // Solid and Shaded drop the colour bitmaps; only Blended keeps them.
    detail::SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface == nullptr) {
      device::LogWarning("emoji: cannot render \"" + text + "\": " + std::string(TTF_GetError()));
      return std::nullopt;
    }
    Bitmap bitmap = detail::BitmapFromSurface(surface.get());
    if (bitmap.Empty()) return std::nullopt;
    return bitmap;
  }

  std::mutex mutex_;
  std::map<std::filesystem::path, detail::FontPtr> fonts_;
  std::map<std::pair<std::filesystem::path, std::string>, std::optional<Bitmap>> strikes_;
};

EmojiArt& Art() {
  // Never destroyed: fonts must not be closed after SDL2_ttf's own teardown at exit.
  static EmojiArt* art = new EmojiArt;
  return *art;
}

}  // namespace

std::optional<Bitmap> RenderEmoji(std::string_view utf8, int pixelHeight, const std::filesystem::path& fontPath) {
  if (!detail::EnsureTtf() || utf8.empty()) return std::nullopt;
  std::optional<Bitmap> bitmap = Art().Strike(utf8, fontPath);
  if (bitmap && pixelHeight > 0 && pixelHeight != bitmap->Height()) {
    const double scale = static_cast<double>(pixelHeight) / bitmap->Height();
    const int width = std::max(1, static_cast<int>(std::lround(bitmap->Width() * scale)));
    bitmap = Resized(*bitmap, width, pixelHeight);
  }
  return bitmap;
}

}  // namespace engine::render
