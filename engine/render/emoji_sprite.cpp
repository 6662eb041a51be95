#include "engine/render/emoji_sprite.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/device/log.h"
#include "engine/render/detail/sdl_surface.h"
#include "engine/render/detail/ttf.h"
#include "engine/render/detail/utf8.h"
#include "engine/render/sprite_shapes.h"

namespace engine::render {
namespace {

// The colour emoji font has a single bitmap strike: any size opens it, and asking for more
// than one size would only load the same strike again. Fonts stay open (per path) until exit.
TTF_Font* EmojiFont(const std::filesystem::path& path) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, detail::FontPtr> fonts;
  const std::lock_guard lock(mutex);
  auto it = fonts.find(path);
  if (it == fonts.end()) {
    detail::FontPtr font(TTF_OpenFont(path.string().c_str(), 109));
    if (font == nullptr) {
      device::LogWarning("emoji: cannot open the emoji font " + path.string() +
                         ", emoji sprites will be missing: " + std::string(TTF_GetError()));
    }
    it = fonts.emplace(path, std::move(font)).first;
  }
  return it->second.get();
}

}  // namespace

std::optional<Bitmap> RenderEmoji(std::string_view utf8, int pixelHeight, const std::filesystem::path& fontPath) {
  if (!detail::EnsureTtf() || utf8.empty()) return std::nullopt;
  TTF_Font* font = EmojiFont(fontPath);
  if (font == nullptr) return std::nullopt;
  const std::string text(utf8);
  // The font has no fallback of its own: a code point it lacks would come out as a box.
  std::size_t at = 0;
  if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(detail::NextCodePoint(utf8, at))) == 0) {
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
  if (pixelHeight > 0 && pixelHeight != bitmap.Height()) {
    const double scale = static_cast<double>(pixelHeight) / bitmap.Height();
    const int width = std::max(1, static_cast<int>(std::lround(bitmap.Width() * scale)));
    bitmap = Resized(bitmap, width, pixelHeight);
  }
  return bitmap;
}

}  // namespace engine::render
