#pragma once
// TextRenderer (a scene service): lays out and rasterises UI text with SDL2_ttf.
//
// Layout happens in canvas units (the font opened at the label's font size), so a label breaks
// into the same lines whatever the screen size and MeasureText agrees with what is drawn. Each
// laid-out block is then rendered once at screen resolution into one texture and cached by
// (text, size, style, wrap width, alignment, line spacing): an unchanged label costs one texture
// copy per frame. Entries unused for a while are dropped by Trim.
//
// A missing font is not fatal: text is simply not drawn and one line is logged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/ui/text.h"

namespace engine::render {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

[[nodiscard]] constexpr HorizontalAlign HorizontalOf(ui::TextAlign a) noexcept {
  return static_cast<HorizontalAlign>(static_cast<int>(a) % 3);
}
[[nodiscard]] constexpr VerticalAlign VerticalOf(ui::TextAlign a) noexcept {
  return static_cast<VerticalAlign>(static_cast<int>(a) / 3);
}

/// How a piece of text is set; sizes in canvas units.
struct TextFormat {
  float fontSize = 40;
  ui::FontStyle style = ui::FontStyle::Normal;
  /// Line height as a multiple of the font's own.
  float lineSpacing = 1;

  [[nodiscard]] static TextFormat Of(const ui::Text& text) noexcept {
    return {text.fontSize, text.fontStyle, text.lineSpacing};
  }
};

/// Font files to try for each style, best first. A style none of whose files opens is made
/// from the regular font by SDL2_ttf's synthetic bold or italic.
struct FontFiles {
  std::vector<std::filesystem::path> regular{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  std::vector<std::filesystem::path> bold{"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  std::vector<std::filesystem::path> italic{"/usr/share/fonts/truetype/noto/NotoSans-Italic.ttf",
                                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"};
  std::vector<std::filesystem::path> boldItalic{"/usr/share/fonts/truetype/noto/NotoSans-BoldItalic.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};
};

struct TextRendererDef {
  FontFiles fonts;
  /// A cached layout or texture not used for this many frames is dropped.
  std::uint64_t evictAfterFrames = 180;
  /// Upper bound on cached textures (and on cached layouts); the least recently used go first.
  std::size_t maxEntries = 1024;
};

/// Lines of a label in canvas units.
struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;  // distance between baselines
  Vec2 size{0, 0};       // widest line × (line height × (lines - 1) + font height)
};

/// A label rendered into one texture: white glyphs on transparent, tinted when drawn.
struct TextBlock {
  Texture texture;
  Vec2 pixelSize{0, 0};  // the texture's size, screen pixels
  float pixelScale = 1;  // screen pixels per canvas unit it was rendered for
  [[nodiscard]] Vec2 CanvasSize() const noexcept { return pixelSize / pixelScale; }
};

struct TextCacheStats {
  std::size_t textures = 0;
  std::size_t layouts = 0;
  std::uint64_t rendered = 0;  // textures made since start (cache misses)
  std::uint64_t evicted = 0;
};

class TextRenderer {
 public:
  explicit TextRenderer(TextRendererDef def = {});
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  /// Whether a regular font could be opened; false means no text is drawn.
  [[nodiscard]] bool HasFont();

  /// The size in canvas units `text` takes, broken at `wrapWidth` canvas units (0: unbroken).
  [[nodiscard]] Vec2 MeasureText(std::string_view text, const TextFormat& format, float wrapWidth = 0);
  [[nodiscard]] Vec2 MeasureText(const ui::Text& label, float wrapWidth) {
    return MeasureText(label.text, TextFormat::Of(label), label.wrap ? wrapWidth : 0);
  }
  /// The lines of `text` in canvas units (cached); empty when there is no font.
  [[nodiscard]] const TextLayout& Layout(std::string_view text, const TextFormat& format, float wrapWidth);

  /// The block texture of `text` for `renderer`, rendered at `pixelScale` screen pixels per
  /// canvas unit with its lines aligned by `align`; nullptr when there is nothing to draw.
  /// The pointer stays valid until the next Render or Trim.
  [[nodiscard]] const TextBlock* Render(Renderer& renderer, std::string_view text, const TextFormat& format,
                                        float wrapWidth, HorizontalAlign align, float pixelScale);

  /// Ends a frame for the caches: entries unused since `frame - evictAfterFrames` are dropped.
  void Trim(std::uint64_t frame);
  [[nodiscard]] TextCacheStats CacheStats() const noexcept;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
