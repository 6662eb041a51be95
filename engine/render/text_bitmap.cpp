/*
 * Renders one piece of text in white with a font opened for this call, then trims the empty rows
 * above and below the ink. Bad arguments, an unusable font and failed rendering all end in
 * nullopt; the font and rendering failures are logged too.
 */
#include "engine/render/text_bitmap.h"

#include <algorithm>
#include <string>

#include "engine/device/log.h"
#include "engine/render/detail/sdl_surface.h"
#include "engine/render/detail/ttf.h"

namespace engine::render {
namespace {

/// The rows from the first to the last one with any ink (the font's line box has empty space
/// above and below the glyphs, which would offset the text inside art).
[[nodiscard]] Bitmap CropRows(const Bitmap& bitmap) {
  // The range starts out inverted, so a bitmap with no ink, such as one of spaces, keeps last
  // below first and is returned whole.
  int first = bitmap.Height();
  int last = -1;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.At(x, y).a == 0) continue;
      first = std::min(first, y);
      last = y;
      // One inked pixel settles the row. Columns are not trimmed, so the full width remains.
      break;
    }
  }
  if (last < first) return bitmap;
  Bitmap cropped(bitmap.Width(), last - first + 1);
  for (int y = first; y <= last; ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) cropped.At(x, y - first) = bitmap.At(x, y);
  }
  return cropped;
}

}  // namespace

std::optional<Bitmap> RenderTextBitmap(std::string_view utf8, int pixelSize, const std::filesystem::path& fontPath) {
  if (!detail::EnsureTtf() || utf8.empty() || pixelSize <= 0) return std::nullopt;
  const detail::FontPtr font(TTF_OpenFont(fontPath.string().c_str(), pixelSize));
  if (font == nullptr) {
    device::LogWarning("text: cannot open " + fontPath.string() + " for baked text: " + std::string(TTF_GetError()));
    return std::nullopt;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  // SDL_ttf reads up to a terminating zero, which a string_view need not have, so the text is
  // copied.
  const std::string text(utf8);
  const detail::SurfacePtr surface(TTF_RenderUTF8_Blended(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (surface == nullptr) {
    device::LogWarning("text: cannot render \"" + text + "\": " + std::string(TTF_GetError()));
    return std::nullopt;
  }
  Bitmap bitmap = detail::BitmapFromSurface(surface.get());
  if (bitmap.Empty()) return std::nullopt;
  return CropRows(bitmap);
}

}  // namespace engine::render
