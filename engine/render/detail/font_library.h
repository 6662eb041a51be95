#pragma once
// Engine-internal: the fonts text is set in, opened per style and pixel size and kept open.
// Includes SDL_ttf, so only .cpp files inside engine/ may include it.
//
// Everything the text renderer needs from fonts goes through MeasureLine, RenderLine and the
// metrics below, one line at a time. That is where a font chain (Arabic, CJK and emoji fonts
// after Noto Sans, a line split into runs by TTF_GlyphIsProvided32, fribidi reordering) slots in
// without the text renderer or its callers changing.
#include <map>
#include <tuple>
#include <string_view>
#include <utility>

#include "engine/render/detail/sdl_surface.h"
#include "engine/render/detail/ttf.h"
#include "engine/render/text_renderer.h"

namespace engine::render::detail {

/// What a font is opened for. Layout fonts only measure, unhinted: their advances then scale
/// exactly with the size, and loading glyphs without the hinting bytecode is several times
/// faster, which is most of the cost of a label's first frame. Render fonts draw with light
/// hinting, which sharpens stems vertically and, unlike full hinting, leaves advances alone, so
/// a rendered line is as wide as its layout said.
enum class FontUse { Layout, Render };

class FontLibrary {
 public:
  explicit FontLibrary(FontFiles files);

  /// Whether any regular font opens (tried once).
  [[nodiscard]] bool Available();

  /// Width in pixels of one line of text at `pixelSize`, measured with the layout font.
  [[nodiscard]] int MeasureLine(std::string_view text, ui::FontStyle style, int pixelSize);
  /// One line rendered white on transparent (ARGB8888); nullptr for an empty or unrenderable line.
  [[nodiscard]] SurfacePtr RenderLine(std::string_view text, ui::FontStyle style, int pixelSize);
  /// Recommended distance between baselines, pixels.
  [[nodiscard]] int LineSkip(ui::FontStyle style, int pixelSize, FontUse use);
  /// Height of a rendered line (ascent + descent), pixels.
  [[nodiscard]] int LineHeight(ui::FontStyle style, int pixelSize, FontUse use);

 private:
  struct Source {
    std::filesystem::path path;
    int synthetic = TTF_STYLE_NORMAL;  // TTF_STYLE_* applied when the style's own file is missing
    bool resolved = false;
    bool found = false;
  };
  using Key = std::tuple<ui::FontStyle, int, FontUse>;
  [[nodiscard]] TTF_Font* Get(ui::FontStyle style, int pixelSize, FontUse use);
  /// Finds the file for `style`, opening it at `pixelSize` for `use`; the font that proved the
  /// file good is kept, so resolving costs no extra open.
  [[nodiscard]] const Source& Resolve(ui::FontStyle style, int pixelSize, FontUse use);
  [[nodiscard]] static FontPtr Open(const std::filesystem::path& path, int synthetic, int pixelSize, FontUse use);

  FontFiles files_;
  std::map<ui::FontStyle, Source> sources_;
  std::map<Key, FontPtr> fonts_;
  bool reportedMissing_ = false;
};

}  // namespace engine::render::detail
