/*
 * Finds, opens and caches the fonts text is set in, then measures and renders single runs with
 * them. Calls that need a font go through Get, which looks in fonts_, resolves the file for the
 * face and style if it has to, opens it and stores the result, even a null one. sources_ remembers
 * which file serves a face and style, so the search through candidate files happens once however
 * many sizes are opened. Glyph queries use one probe font per face and keep their answers in
 * coverage_. The TTF_Font pointers handed around are borrowed from fonts_.
 */
#include "engine/render/detail/font_library.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/device/log.h"
#include "engine/render/sprite_shapes.h"

namespace engine::render::detail {
namespace {

// The size Available() and glyph lookups open a font at when nothing has asked for a size yet:
// the labels' default, so the font opened is normally the first one needed anyway.
constexpr int kProbeSize = 40;
// Any size opens the emoji font's one strike; the key of that single font.
constexpr int kEmojiSize = 109;

// The result subscripts the four-element probes_ and probed_ and picks the bit pair in coverage_,
// so the enumerators have to stay within 0..3.
[[nodiscard]] std::size_t Index(FontFace face) noexcept { return static_cast<std::size_t>(face); }

[[nodiscard]] std::string_view StyleName(ui::FontStyle style) noexcept {
  switch (style) {
    case ui::FontStyle::Normal:
      return "regular";
    case ui::FontStyle::Bold:
      return "bold";
    case ui::FontStyle::Italic:
      return "italic";
    case ui::FontStyle::BoldItalic:
      return "bold italic";
  }
  return "regular";
}

[[nodiscard]] std::string_view FaceName(FontFace face) noexcept {
  switch (face) {
    case FontFace::Sans:
      return "Latin";
    case FontFace::Arabic:
      return "Arabic";
    case FontFace::Cjk:
      return "CJK";
    case FontFace::Emoji:
      return "emoji";
  }
  return "Latin";
}

[[nodiscard]] std::string Joined(const std::vector<std::filesystem::path>& paths) {
  std::string out;
  for (const auto& p : paths) out += (out.empty() ? "" : ", ") + p.string();
  return out;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing. An
// empty path counts as no file.
[[nodiscard]] bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

[[nodiscard]] bool IsBold(ui::FontStyle s) noexcept {
  return s == ui::FontStyle::Bold || s == ui::FontStyle::BoldItalic;
}
[[nodiscard]] bool IsItalic(ui::FontStyle s) noexcept {
  return s == ui::FontStyle::Italic || s == ui::FontStyle::BoldItalic;
}

// Takes ownership of `surface`, which may be null. The conversion reads the old surface before
// reset frees it; if the conversion fails, the old one is still freed and the result is null.
[[nodiscard]] SurfacePtr ToPixelFormat(SDL_Surface* surface) {
  SurfacePtr out(surface);
  if (out != nullptr && out->format->format != kPixelFormat)
    out.reset(SDL_ConvertSurfaceFormat(out.get(), kPixelFormat, 0));
  return out;
}

}  // namespace

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {}

// Hinting and style are state of the TTF_Font itself, so a Layout and a Render font of the same
// size must be separate objects; that is why FontUse is part of the cache key.
FontPtr FontLibrary::Open(const std::filesystem::path& path, long index, int synthetic, int pixelSize, FontUse use) {
  // At SDL2_ttf's default 72 DPI a point is a pixel. A file already read opens from its bytes
  // even if it has gone from the disk since.
  FontPtr font = OpenFont(path, pixelSize, index);
  if (font == nullptr) return nullptr;
  TTF_SetFontHinting(font.get(), use == FontUse::Layout ? TTF_HINTING_NONE : TTF_HINTING_LIGHT);
  if (synthetic != TTF_STYLE_NORMAL) TTF_SetFontStyle(font.get(), synthetic);
  return font;
}

// `pixelSize` and `use` matter only on the first call for a style, when candidates are tried by
// opening them. Later calls return the remembered source, found or not.
const FontLibrary::Source& FontLibrary::ResolveSans(ui::FontStyle style, int pixelSize, FontUse use) {
  Source& source = sources_[{FontFace::Sans, style}];
  if (source.resolved) return source;
  // Set before the work, so a failed search is not repeated on the next call.
  source.resolved = true;
  if (!EnsureTtf()) return source;

  const std::vector<std::filesystem::path>* candidates = &files_.regular;
  int synthetic = TTF_STYLE_NORMAL;
  switch (style) {
    case ui::FontStyle::Normal:
      break;
    case ui::FontStyle::Bold:
      candidates = &files_.bold;
      synthetic = TTF_STYLE_BOLD;
      break;
    case ui::FontStyle::Italic:
      candidates = &files_.italic;
      synthetic = TTF_STYLE_ITALIC;
      break;
    case ui::FontStyle::BoldItalic:
      candidates = &files_.boldItalic;
      synthetic = TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
      break;
  }
  // The first candidate that opens wins. Its font is stored under the very key Get is looking for
  // (collection index 0, no synthetic style), so Get finds it on its second lookup.
  for (std::size_t i = 0; i < candidates->size(); ++i) {
    FontPtr font = Open((*candidates)[i], 0, TTF_STYLE_NORMAL, pixelSize, use);
    if (font == nullptr) continue;
    source.path = (*candidates)[i];
    source.found = true;
    fonts_.emplace(Key{FontFace::Sans, 0, style, pixelSize, use}, std::move(font));
    if (i > 0) {
      device::LogWarning("text: " + (*candidates)[0].string() + " is missing, using " + source.path.string());
    }
    return source;
  }
  if (style != ui::FontStyle::Normal) {
    // The recursion goes one level deep, because Normal does not enter this branch. It may insert
    // into sources_, but std::map keeps `source` valid. A missing BoldItalic ends up as the
    // regular file with bold and italic both synthesised, even if a real bold file exists.
    const Source& regular = ResolveSans(ui::FontStyle::Normal, pixelSize, use);
    if (regular.found) {
      source.path = regular.path;
      source.synthetic = synthetic;
      source.found = true;
      device::LogWarning("text: no " + std::string(StyleName(style)) + " font among " + Joined(*candidates) +
                         ", using a synthetic one");
    }
    return source;
  }
  if (!reportedMissing_) {
    reportedMissing_ = true;
    device::LogError("text: no font could be opened (tried " + Joined(files_.regular) + "), text will not be drawn");
  }
  return source;
}

// Unlike ResolveSans, this only checks that a file exists and opens nothing, so it needs no size.
// A file that exists but does not open is reported by Get.
const FontLibrary::Source& FontLibrary::ResolveFallback(FontFace face, ui::FontStyle style) {
  Source& source = sources_[{face, style}];
  if (source.resolved) return source;
  source.resolved = true;
  if (!EnsureTtf()) return source;
  const std::filesystem::path* regular = &files_.emoji;
  const std::filesystem::path* bold = &files_.emoji;
  if (face == FontFace::Arabic) {
    regular = &files_.arabic;
    bold = &files_.arabicBold;
  } else if (face == FontFace::Cjk) {
    regular = &files_.cjk;
    bold = &files_.cjkBold;
  }
  // Neither Arabic nor CJK has italics of its own; SDL2_ttf slants the outlines instead.
  int synthetic = IsItalic(style) && face != FontFace::Emoji ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
  // A real bold file needs no synthetic bold, only the slant if one is asked for. Arabic
  // BoldItalic gives the bold file with italic synthesised, or, without that file, the regular one
  // with both synthesised.
  if (face != FontFace::Emoji && IsBold(style) && IsFile(*bold)) {
    source.path = *bold;
  } else if (IsFile(*regular)) {
    source.path = *regular;
    if (face != FontFace::Emoji && IsBold(style)) synthetic |= TTF_STYLE_BOLD;
  } else {
    // Only the Normal style warns, so a missing face is not reported again for each style.
    if (style == ui::FontStyle::Normal) {
      device::LogWarning("text: no " + std::string(FaceName(face)) + " font (" + regular->string() + "), " +
                         std::string(FaceName(face)) + " characters show as boxes");
    }
    return source;
  }
  source.synthetic = synthetic;
  source.found = true;
  return source;
}

// The CjkFace value is itself the font index inside the collection file. As it is part of the
// cache key, switching faces selects other entries and leaves the fonts already open untouched.
int FontLibrary::CollectionIndex(FontFace face) const noexcept {
  return face == FontFace::Cjk ? static_cast<int>(cjkFace_) : 0;
}

bool FontLibrary::Available() {
  const auto it = sources_.find({FontFace::Sans, ui::FontStyle::Normal});
  if (it != sources_.end() && it->second.resolved) return it->second.found;
  return ResolveSans(ui::FontStyle::Normal, kProbeSize, FontUse::Layout).found;
}

// Returns null when no font could be opened. The arguments are taken by value, so the emoji
// substitution stays in here and callers still hold the style and size they need for the line
// height.
TTF_Font* FontLibrary::Get(FontFace face, ui::FontStyle style, int pixelSize, FontUse use) {
  if (face == FontFace::Emoji) {
    style = ui::FontStyle::Normal;
    pixelSize = kEmojiSize;
    use = FontUse::Render;
  }
  // Built after the emoji substitution, so that emoji requests of every style, size and use share
  // one entry.
  const Key key{face, CollectionIndex(face), style, pixelSize, use};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  const Source& source = face == FontFace::Sans ? ResolveSans(style, pixelSize, use) : ResolveFallback(face, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();  // opened while resolving
  FontPtr font;
  if (source.found) {
    font = Open(source.path, CollectionIndex(face), source.synthetic, pixelSize, use);
    if (font == nullptr) {
      device::LogError("text: cannot open " + source.path.string() + " at " + std::to_string(pixelSize) +
                       " px: " + std::string(TTF_GetError()));
    } else if (face == FontFace::Arabic) {
      // SDL2_ttf does not guess the script: without it HarfBuzz leaves Arabic letters unjoined.
      TTF_SetFontScriptName(font.get(), "Arab");
    }
  }
  // A failure is remembered too, so it is reported once rather than every frame.
  TTF_Font* raw = fonts_.emplace(key, std::move(font)).first->second.get();
  // The first font opened for a face becomes its probe whatever its size or style, which saves
  // Probe from opening another just to ask about glyphs.
  if (raw != nullptr && probes_[Index(face)] == nullptr) probes_[Index(face)] = raw;
  return raw;
}

// probed_ limits this to one attempt of its own; if that fails, a later successful Get can still
// fill in the probe.
TTF_Font* FontLibrary::Probe(FontFace face) {
  if (probes_[Index(face)] == nullptr && !probed_[Index(face)]) {
    probed_[Index(face)] = true;
    probes_[Index(face)] = Get(face, ui::FontStyle::Normal, kProbeSize, FontUse::Layout);
  }
  return probes_[Index(face)];
}

// Each face owns two neighbouring bits of the byte. For face index 2, `asked` is 1 << 4 = 16 and
// `has` is 32, so 48 means asked and present, 16 asked and absent. Index 3 uses the top two bits.
bool FontLibrary::Provides(FontFace face, char32_t codePoint) {
  const auto asked = static_cast<std::uint8_t>(1u << (2 * Index(face)));
  const auto has = static_cast<std::uint8_t>(asked << 1);
  std::uint8_t& bits = coverage_[codePoint];
  if ((bits & asked) != 0) return (bits & has) != 0;
  TTF_Font* font = Probe(face);
  const bool provided = font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
  // The answer is stored even when the face has no font, so its code points count as absent from
  // then on.
  bits = static_cast<std::uint8_t>(bits | asked | (provided ? has : 0));
  return provided;
}

int FontLibrary::MeasureRun(std::string_view text, FontFace face, ui::FontStyle style, int pixelSize, bool rtl) {
  TTF_Font* font = Get(face, style, pixelSize, FontUse::Layout);
  if (font == nullptr || text.empty()) return 0;
  // The direction stays set on the shared font, so it has to be set again before each run.
  TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  int w = 0;
  int h = 0;
  // SDL_ttf wants a null-terminated string, which a view into a longer text is not, hence the
  // copy. A failed measurement counts as zero width.
  if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
  if (face == FontFace::Emoji) {
    const int line = LineHeight(style, pixelSize, FontUse::Layout);
    const int strike = TTF_FontHeight(font);
    if (strike <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(w) * line / strike));
  }
  return w;
}

SurfacePtr FontLibrary::RenderRun(std::string_view text, FontFace face, ui::FontStyle style, int pixelSize, bool rtl,
                                  SDL_Color color) {
  TTF_Font* font = Get(face, style, pixelSize, FontUse::Render);
  if (font == nullptr || text.empty()) return nullptr;
  TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  // Blended keeps the colour bitmaps of emoji; Solid and Shaded would drop them.
  SurfacePtr surface = ToPixelFormat(TTF_RenderUTF8_Blended(font, std::string(text).c_str(), color));
  if (surface == nullptr || face != FontFace::Emoji) return surface;

  // The strike is 128 pixels high whatever was asked: scale the run to the line's height by
  // area averaging, which keeps the small emoji of a chat line smooth.
  const int height = LineHeight(style, pixelSize, FontUse::Render);
  // The line height is 0 when no Sans font opened, and then emoji cannot be sized either.
  if (height <= 0 || surface->h <= 0) return nullptr;
  // At least one pixel wide, as a narrow run scaled down could otherwise round to 0.
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(surface->w) * height / surface->h)));
  return SurfaceFromBitmap(Resized(BitmapFromSurface(surface.get()), width, height));
}

int FontLibrary::RunAscent(FontFace face, ui::FontStyle style, int pixelSize, FontUse use) {
  // An emoji run is scaled to the Noto Sans line, whose top is the line's top.
  TTF_Font* font = Get(face == FontFace::Emoji ? FontFace::Sans : face, style, pixelSize, use);
  return font != nullptr ? TTF_FontAscent(font) : 0;
}

int FontLibrary::LineSkip(ui::FontStyle style, int pixelSize, FontUse use) {
  TTF_Font* font = Get(FontFace::Sans, style, pixelSize, use);
  return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

// Also the height MeasureRun and RenderRun scale emoji to, so both must get it for the style and
// size of the run itself.
int FontLibrary::LineHeight(ui::FontStyle style, int pixelSize, FontUse use) {
  TTF_Font* font = Get(FontFace::Sans, style, pixelSize, use);
  return font != nullptr ? TTF_FontHeight(font) : 0;
}

}  // namespace engine::render::detail
