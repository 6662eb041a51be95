#pragma once
// TextRenderer (a scene service): lays out and rasterises UI text with SDL2_ttf.
//
// Text is set in a chain of fonts: Noto Sans (Latin, Cyrillic, Greek), Noto Sans Arabic, Noto
// Sans CJK (its Japanese, Korean, Simplified or Traditional Chinese face, as SetCjkFace says)
// and Noto Color Emoji, each line split into runs by which font has the glyphs (text_runs.h).
// Fonts after the first are opened only when some text needs them. Paragraphs are resolved
// with the bidi algorithm and broken into lines in logical order; each line is then put into
// visual order, its right-to-left runs shaped right to left by HarfBuzz. A right-to-left
// paragraph in a left-aligned label is set flush right ("natural" alignment).
//
// Labels with `richText` on may use the markup of rich_text.h.
//
// Layout happens in canvas units (the font opened at the label's font size), so a label breaks
// into the same lines whatever the screen size and MeasureText agrees with what is drawn. Each
// laid-out block is then rendered once at screen resolution into one texture and cached by
// (text, size, style, rich text, CJK face, wrap width, alignment, line spacing, scale): an
// unchanged label costs one texture copy per frame, two when it has emoji or coloured spans.
// Entries unused for a while are dropped by Trim.
//
// A missing font is not fatal: text is simply not drawn and one line is logged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "engine/render/rich_text.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_runs.h"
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
  /// Whether the text carries rich-text markup (rich_text.h).
  bool richText = false;

  [[nodiscard]] static TextFormat Of(const ui::Text& text) noexcept {
    return {text.fontSize, text.fontStyle, text.lineSpacing, text.richText};
  }
};

/// Which face of Noto Sans CJK draws Han characters: the same character is drawn the way
/// readers of each language expect. Follows the game's language.
enum class CjkFace { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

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
  // The fallbacks, in chain order; an empty path or a missing file leaves that face out (its
  // characters then show Noto Sans's box). A missing bold is made synthetically.
  std::filesystem::path arabic{"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"};
  std::filesystem::path arabicBold{"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf"};
  std::filesystem::path cjk{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};  // a collection: CjkFace
  std::filesystem::path cjkBold{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
  std::filesystem::path emoji{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
};

struct TextRendererDef {
  FontFiles fonts;
  /// A cached layout not used for this many drawn frames is dropped.
  std::uint64_t evictAfterFrames = 180;
  /// A rendered block not drawn for this many frames is dropped: the text of bubbles scrolled
  /// far out of view is not kept rasterised (a block costs its pixel size × 4 bytes, a chat
  /// bubble's a quarter of a megabyte at 1080 × 1920), and one that scrolls back is rendered again.
  std::uint64_t evictBlocksAfterFrames = 10;
  /// Upper bound on cached textures (and on cached layouts); the least recently used go first.
  std::size_t maxEntries = 1024;
};

/// A piece of a line set in one font, style and direction; canvas units.
struct TextRun {
  std::size_t begin = 0;  // bytes of TextLayout::content.text, logical order
  std::size_t end = 0;
  FontFace face = FontFace::Sans;
  bool rtl = false;      // shaped right to left
  std::size_t span = 0;  // index into TextLayout::content.spans
  float x = 0;           // left edge, from the line's own left edge
  float width = 0;
};

/// Where a line sits and what it is made of, canvas units.
struct LineBox {
  float top = 0;              // from the top of the block
  float height = 0;           // ascent + descent of its largest font
  bool rtl = false;           // its paragraph runs right to left
  std::vector<TextRun> runs;  // visual order, left to right
};

/// Lines of a label in canvas units.
struct TextLayout {
  RichText content;             // the text without its markup, and its styles
  std::vector<TextLine> lines;  // begin / end index content.text
  std::vector<LineBox> boxes;   // one per line
  float lineHeight = 0;         // distance between baselines at the label's own size
  Vec2 size{0, 0};              // widest line × (bottom of the last line)
};

/// A label rendered at screen resolution. `texture` holds what the label's colour tints (white
/// glyphs on transparent); `fixedColor`, when valid, holds what keeps its own colours (emoji,
/// coloured spans) and is drawn over it with the label's alpha only. DrawTextBlock does both.
struct TextBlock {
  Texture texture;
  Texture fixedColor;
  Vec2 pixelSize{0, 0};  // the textures' size, screen pixels
  bool colored = false;  // `texture` is already in the label's colour: draw it untinted
  float pixelScale = 1;  // screen pixels per canvas unit it was rendered for
  [[nodiscard]] Vec2 CanvasSize() const noexcept { return pixelSize / pixelScale; }
};

/// Draws `block` over `quad` (or `rect`) in a label of colour `tint`.
void DrawTextBlock(Renderer& renderer, const TextBlock& block, const Quad& quad, Color tint);
void DrawTextBlock(Renderer& renderer, const TextBlock& block, const Rect& rect, Color tint);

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

  /// Picks the face of Noto Sans CJK for Han characters; call when the game's language changes.
  void SetCjkFace(CjkFace face);
  [[nodiscard]] CjkFace GetCjkFace() const noexcept;
  /// Whether `face` of the chain has a glyph for `codePoint` (opens that font if need be).
  [[nodiscard]] bool GlyphProvided(FontFace face, char32_t codePoint);

  /// The size in canvas units `text` takes, broken at `wrapWidth` canvas units (0: unbroken).
  [[nodiscard]] Vec2 MeasureText(std::string_view text, const TextFormat& format, float wrapWidth = 0);
  [[nodiscard]] Vec2 MeasureText(const ui::Text& label, float wrapWidth) {
    return MeasureText(label.text, TextFormat::Of(label), label.wrap ? wrapWidth : 0);
  }
  /// The lines of `text` in canvas units (cached); empty when there is no font.
  [[nodiscard]] const TextLayout& Layout(std::string_view text, const TextFormat& format, float wrapWidth);

  /// The block texture of `text` for `renderer`, rendered at `pixelScale` screen pixels per
  /// canvas unit with its lines aligned by `align`; nullptr when there is nothing to draw.
  /// On a software renderer the block comes already in `color` (its alpha aside): software
  /// tinting costs three to four times a plain blend. The pointer stays valid until the next
  /// Render or Trim.
  [[nodiscard]] const TextBlock* Render(Renderer& renderer, std::string_view text, const TextFormat& format,
                                        float wrapWidth, HorizontalAlign align, float pixelScale,
                                        Color color = Color::White());

  /// Ends a frame for the caches: entries unused since `frame - evictAfterFrames` are dropped.
  void Trim(std::uint64_t frame);
  [[nodiscard]] TextCacheStats CacheStats() const noexcept;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
