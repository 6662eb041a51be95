#pragma once
// Engine-internal: the font chain text is set in, each font opened per face, style and pixel
// size on first use and kept open; every size opens from the file's bytes read once (OpenFont). Includes SDL_ttf, so
// only .cpp files inside engine/ may include it.
//
// Noto Sans opens with the first label. Arabic, CJK and emoji fonts open only when a run needs
// them (the CJK collection takes a few milliseconds to open, the first Arabic shaping a few
// more). Line metrics always come from Noto Sans, so a line is as tall whatever its script;
// other faces sit on its baseline. The colour emoji font has one bitmap strike, so its runs are
// rendered at that size and scaled down to the Noto Sans line height.
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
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

  /// The face of the CJK collection Han characters are drawn with.
  void SetCjkFace(CjkFace face) noexcept { cjkFace_ = face; }
  [[nodiscard]] CjkFace GetCjkFace() const noexcept { return cjkFace_; }

  /// Whether `face` has a glyph for `codePoint` (remembered; opens the face if need be).
  [[nodiscard]] bool Provides(FontFace face, char32_t codePoint);

  /// Width in pixels of a run at `pixelSize`, measured with the layout font.
  [[nodiscard]] int MeasureRun(std::string_view text, FontFace face, ui::FontStyle style, int pixelSize, bool rtl);
  /// A run rendered in `color` on transparent (ARGB8888), emoji in their own colours; nullptr
  /// for an empty or unrenderable run.
  [[nodiscard]] SurfacePtr RenderRun(std::string_view text, FontFace face, ui::FontStyle style, int pixelSize, bool rtl,
                                     SDL_Color color);
  /// Pixels from the top of a run's rendered surface down to its baseline.
  [[nodiscard]] int RunAscent(FontFace face, ui::FontStyle style, int pixelSize, FontUse use);
  /// Recommended distance between baselines (Noto Sans), pixels.
  [[nodiscard]] int LineSkip(ui::FontStyle style, int pixelSize, FontUse use);
  /// Height of a line (Noto Sans ascent + descent), pixels.
  [[nodiscard]] int LineHeight(ui::FontStyle style, int pixelSize, FontUse use);

 private:
  struct Source {
    std::filesystem::path path;
    int synthetic = TTF_STYLE_NORMAL;  // TTF_STYLE_* applied when the style's own file is missing
    bool resolved = false;
    bool found = false;
  };
  using Key = std::tuple<FontFace, int, ui::FontStyle, int, FontUse>;  // face, collection index, ...
  [[nodiscard]] TTF_Font* Get(FontFace face, ui::FontStyle style, int pixelSize, FontUse use);
  [[nodiscard]] int CollectionIndex(FontFace face) const noexcept;
  /// Finds the Noto Sans file for `style`, opening it at `pixelSize` for `use`; the font that
  /// proved the file good is kept, so resolving costs no extra open.
  [[nodiscard]] const Source& ResolveSans(ui::FontStyle style, int pixelSize, FontUse use);
  /// Finds the file of a fallback face for `style`.
  [[nodiscard]] const Source& ResolveFallback(FontFace face, ui::FontStyle style);
  [[nodiscard]] static FontPtr Open(const std::filesystem::path& path, long index, int synthetic, int pixelSize,
                                    FontUse use);
  [[nodiscard]] TTF_Font* Probe(FontFace face);

  FontFiles files_;
  CjkFace cjkFace_ = CjkFace::SimplifiedChinese;
  std::map<std::pair<FontFace, ui::FontStyle>, Source> sources_;
  std::map<Key, FontPtr> fonts_;
  std::array<TTF_Font*, 4> probes_{};  // a font of each face to ask for glyphs (owned by fonts_)
  std::array<bool, 4> probed_{};
  // Per code point: bit 2f = face f was asked, bit 2f + 1 = it has the glyph.
  std::unordered_map<char32_t, std::uint8_t> coverage_;
  bool reportedMissing_ = false;
};

}  // namespace engine::render::detail
