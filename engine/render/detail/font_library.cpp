#include "engine/render/detail/font_library.h"

#include <string>
#include <system_error>

#include "engine/device/log.h"

namespace engine::render::detail {
namespace {

// The size Available() tries a font at, when nothing has asked for a size yet: the labels'
// default, so the font opened is normally the first one needed anyway.
constexpr int kProbeSize = 40;

[[nodiscard]] std::string_view StyleName(ui::FontStyle style) noexcept {
  switch (style) {
    case ui::FontStyle::Normal: return "regular";
    case ui::FontStyle::Bold: return "bold";
    case ui::FontStyle::Italic: return "italic";
    case ui::FontStyle::BoldItalic: return "bold italic";
  }
  return "regular";
}

[[nodiscard]] std::string Joined(const std::vector<std::filesystem::path>& paths) {
  std::string out;
  for (const auto& p : paths) out += (out.empty() ? "" : ", ") + p.string();
  return out;
}

}  // namespace

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {}

FontPtr FontLibrary::Open(const std::filesystem::path& path, int synthetic, int pixelSize, FontUse use) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  // At SDL2_ttf's default 72 DPI a point is a pixel.
  FontPtr font(TTF_OpenFont(path.string().c_str(), pixelSize));
  if (font == nullptr) return nullptr;
  TTF_SetFontHinting(font.get(), use == FontUse::Layout ? TTF_HINTING_NONE : TTF_HINTING_LIGHT);
  if (synthetic != TTF_STYLE_NORMAL) TTF_SetFontStyle(font.get(), synthetic);
  return font;
}

const FontLibrary::Source& FontLibrary::Resolve(ui::FontStyle style, int pixelSize, FontUse use) {
  Source& source = sources_[style];
  if (source.resolved) return source;
  source.resolved = true;
  if (!EnsureTtf()) return source;

  const std::vector<std::filesystem::path>* candidates = &files_.regular;
  int synthetic = TTF_STYLE_NORMAL;
  switch (style) {
    case ui::FontStyle::Normal: break;
    case ui::FontStyle::Bold: candidates = &files_.bold; synthetic = TTF_STYLE_BOLD; break;
    case ui::FontStyle::Italic: candidates = &files_.italic; synthetic = TTF_STYLE_ITALIC; break;
    case ui::FontStyle::BoldItalic: candidates = &files_.boldItalic; synthetic = TTF_STYLE_BOLD | TTF_STYLE_ITALIC; break;
  }
  for (std::size_t i = 0; i < candidates->size(); ++i) {
    FontPtr font = Open((*candidates)[i], TTF_STYLE_NORMAL, pixelSize, use);
    if (font == nullptr) continue;
    source.path = (*candidates)[i];
    source.found = true;
    fonts_.emplace(Key{style, pixelSize, use}, std::move(font));
    if (i > 0) {
      device::LogWarning("text: " + (*candidates)[0].string() + " is missing, using " + source.path.string());
    }
    return source;
  }
  if (style != ui::FontStyle::Normal) {
    const Source& regular = Resolve(ui::FontStyle::Normal, pixelSize, use);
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

bool FontLibrary::Available() {
  const auto it = sources_.find(ui::FontStyle::Normal);
  if (it != sources_.end() && it->second.resolved) return it->second.found;
  return Resolve(ui::FontStyle::Normal, kProbeSize, FontUse::Layout).found;
}

TTF_Font* FontLibrary::Get(ui::FontStyle style, int pixelSize, FontUse use) {
  const Key key{style, pixelSize, use};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  const Source& source = Resolve(style, pixelSize, use);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();  // opened while resolving
  FontPtr font;
  if (source.found) {
    font = Open(source.path, source.synthetic, pixelSize, use);
    if (font == nullptr) {
      device::LogError("text: cannot open " + source.path.string() + " at " + std::to_string(pixelSize) +
                       " px: " + std::string(TTF_GetError()));
    }
  }
  // A failure is remembered too, so it is reported once rather than every frame.
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

int FontLibrary::MeasureLine(std::string_view text, ui::FontStyle style, int pixelSize) {
  TTF_Font* font = Get(style, pixelSize, FontUse::Layout);
  if (font == nullptr || text.empty()) return 0;
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

SurfacePtr FontLibrary::RenderLine(std::string_view text, ui::FontStyle style, int pixelSize) {
  TTF_Font* font = Get(style, pixelSize, FontUse::Render);
  if (font == nullptr || text.empty()) return nullptr;
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255}));
  if (surface != nullptr && surface->format->format != kPixelFormat) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), kPixelFormat, 0));
  }
  return surface;
}

int FontLibrary::LineSkip(ui::FontStyle style, int pixelSize, FontUse use) {
  TTF_Font* font = Get(style, pixelSize, use);
  return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

int FontLibrary::LineHeight(ui::FontStyle style, int pixelSize, FontUse use) {
  TTF_Font* font = Get(style, pixelSize, use);
  return font != nullptr ? TTF_FontHeight(font) : 0;
}

}  // namespace engine::render::detail
