/*
 * Lays styled text out into lines of runs, then paints that layout into surfaces. BuildLayout
 * parses the text, splits it at newlines and has a ParagraphLayout break each paragraph, choose
 * faces and put every line into visual order; the results go to layout.lines and layout.boxes,
 * which run in parallel. PaintBlock later renders the same runs at the target's pixel scale,
 * aligns the lines and blends them into a layer for runs without a colour of their own and, if
 * needed, one for emoji and coloured spans. Runs refer to the text by byte offset and to styles by
 * span index, so painting needs the layout's own content and the format it was built with.
 */
#include "engine/render/detail/text_composer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/detail/bidi.h"

namespace engine::render::detail {
namespace {

/// What a span of the layout is set in.
struct RunFont {
  ui::FontStyle style = ui::FontStyle::Normal;
  float size = 0;  // canvas units
};

// Span styles add to the label's and cannot take away from it: a bold span in an italic label is
// bold italic. A span index past the end means the label's own format, and a span size of 0 or
// less keeps the label's size.
[[nodiscard]] RunFont FontOf(const TextLayout& layout, std::size_t span, const TextFormat& format) noexcept {
  if (span >= layout.content.spans.size()) return {format.style, format.fontSize};
  const SpanStyle& s = layout.content.spans[span].style;
  const bool bold = s.bold || format.style == ui::FontStyle::Bold || format.style == ui::FontStyle::BoldItalic;
  const bool italic = s.italic || format.style == ui::FontStyle::Italic || format.style == ui::FontStyle::BoldItalic;
  const ui::FontStyle style = bold && italic ? ui::FontStyle::BoldItalic
                              : bold         ? ui::FontStyle::Bold
                              : italic       ? ui::FontStyle::Italic
                                             : ui::FontStyle::Normal;
  return {style, s.size > 0 ? s.size : format.fontSize};
}

/// The index of the span holding byte `at` of the layout's text.
[[nodiscard]] std::size_t SpanAt(const std::vector<StyledSpan>& spans, std::size_t at) noexcept {
  // The spans must be ordered by `end`, which is exclusive. With ends 5 and 9, byte 4 is in span 0
  // and byte 5 in span 1; byte 9 lies past both and takes the last. With no spans the answer is 0,
  // which FontOf reads as the label's format.
  const auto it =
      std::upper_bound(spans.begin(), spans.end(), at, [](std::size_t a, const StyledSpan& s) { return a < s.end; });
  return it == spans.end() ? (spans.empty() ? 0 : spans.size() - 1) : static_cast<std::size_t>(it - spans.begin());
}

/// One paragraph being laid out: its code points and what each is drawn with.
class ParagraphLayout {
 public:
  // `start` is the paragraph's byte offset in the layout's text; `paragraph` is a view of that
  // text, which must not change while this object lives.
  ParagraphLayout(FontLibrary& fonts, TextLayout& layout, const TextFormat& format, std::size_t start,
                  std::string_view paragraph)
      : fonts_(fonts),
        layout_(layout),
        format_(format),
        start_(start),
        paragraph_(paragraph),
        decoded_(Decode(paragraph)) {
    faces_ = FacesOf(decoded_.codePoints, [&fonts](FontFace f, char32_t c) { return fonts.Provides(f, c); });
    spans_.reserve(decoded_.codePoints.size());
    for (std::size_t i = 0; i < decoded_.codePoints.size(); ++i) {
      // Decoded offsets count from the paragraph's start while spans count from the start of the
      // whole text, hence the sum.
      spans_.push_back(SpanAt(layout.content.spans, start + decoded_.offsets[i]));
    }
    bidi_ = ResolveParagraph(decoded_.codePoints);
  }

  // `top` is read and advanced, so it carries the vertical position from one paragraph to the
  // next.
  void Lay(float wrapWidth, float& top) {
    // BreakParagraph works in byte offsets, while faces, spans and levels are held per code point,
    // so each range is converted before it is measured.
    const auto measure = [this](std::size_t b, std::size_t e) { return Measure(CodePointAt(b), CodePointAt(e)); };
    for (const TextLine& broken : BreakParagraph(paragraph_, wrapWidth, measure)) {
      const std::size_t i0 = CodePointAt(broken.begin);
      const std::size_t i1 = CodePointAt(broken.end);
      LineBox box = Box(i0, i1);
      box.top = top;
      TextLine line;
      line.begin = start_ + broken.begin;
      line.end = start_ + broken.end;
      line.text = std::string(paragraph_.substr(broken.begin, broken.end - broken.begin));
      for (const TextRun& run : box.runs) line.width = std::max(line.width, run.x + run.width);
      top += Advance(box);
      // Pushed together with its box, so that one index names the same line in both vectors.
      layout_.lines.push_back(std::move(line));
      layout_.boxes.push_back(std::move(box));
    }
  }

 private:
  // Offsets for "aéb" are 0, 1, 3 and the end, 4: byte 3 gives code point 2. A byte inside a
  // character gives the code point after it.
  [[nodiscard]] std::size_t CodePointAt(std::size_t byte) const {
    return static_cast<std::size_t>(std::lower_bound(decoded_.offsets.begin(), decoded_.offsets.end(), byte) -
                                    decoded_.offsets.begin());
  }

  // Spans are compared by index, not by look, so two neighbouring spans of equal style still form
  // separate runs.
  [[nodiscard]] bool SameRun(std::size_t a, std::size_t b, std::int8_t levelA, std::int8_t levelB) const noexcept {
    return faces_[a] == faces_[b] && spans_[a] == spans_[b] && levelA == levelB;
  }

  // The range must not be empty and must share one face and span, since its first code point
  // speaks for all. Reading offsets[i1] at the paragraph's end needs an offset stored past the
  // last code point.
  [[nodiscard]] float RunWidth(std::size_t i0, std::size_t i1, bool rtl) const {
    const RunFont font = FontOf(layout_, spans_[i0], format_);
    const std::string_view text = paragraph_.substr(decoded_.offsets[i0], decoded_.offsets[i1] - decoded_.offsets[i0]);
    return static_cast<float>(fonts_.MeasureRun(text, faces_[i0], font.style, PixelSize(font.size), rtl));
  }

  /// Width of code points [i0, i1) in logical order (the order does not change a width).
  [[nodiscard]] float Measure(std::size_t i0, std::size_t i1) const {
    float width = 0;
    // Splits where face, span or level changes and measures each piece alone, as it will be drawn
    // alone; kerning across such a boundary is not counted.
    for (std::size_t i = i0; i < i1;) {
      std::size_t j = i + 1;
      while (j < i1 && SameRun(i, j, bidi_.levels[i], bidi_.levels[j])) ++j;
      width += RunWidth(i, j, (bidi_.levels[i] & 1) != 0);
      i = j;
    }
    return width;
  }

  /// The line [i0, i1) in visual order, as runs of one font, style and direction.
  [[nodiscard]] LineBox Box(std::size_t i0, std::size_t i1) const {
    LineBox box;
    box.rtl = bidi_.rtl;
    const LineOrder order = ReorderLine(bidi_, i0, i1);
    float x = 0;
    for (std::size_t v = 0; v < order.visualToLogical.size();) {
      const std::size_t first = order.visualToLogical[v];
      // visualToLogical holds paragraph indices, but the line's levels start at its own first code
      // point, hence the subtraction of i0.
      const std::int8_t level = order.levels[first - i0];
      const bool rtl = (level & 1) != 0;
      std::size_t lo = first;
      std::size_t hi = first;
      std::size_t w = v + 1;
      // Visual neighbours belong together while they are logical neighbours in their direction.
      for (; w < order.visualToLogical.size(); ++w) {
        const std::size_t next = order.visualToLogical[w];
        if (order.levels[next - i0] != level || !SameRun(first, next, level, level)) break;
        // A right-to-left run is met from its last code point back. For visual order 0 1 4 3 2
        // with 4 3 2 right to left, the second run starts at lo = hi = 4 and lo falls to 2, giving
        // the logical range [2, 5). Its text is passed on in logical order together with its
        // direction.
        if (rtl ? next + 1 != lo : next != hi + 1) break;
        (rtl ? lo : hi) = next;
      }
      TextRun run;
      run.begin = start_ + decoded_.offsets[lo];
      run.end = start_ + decoded_.offsets[hi + 1];
      run.face = faces_[first];
      run.rtl = rtl;
      run.span = spans_[first];
      run.x = x;
      run.width = RunWidth(lo, hi + 1, rtl);
      x += run.width;
      box.runs.push_back(run);
      v = w;
    }
    box.height = 0;
    for (const TextRun& run : box.runs) box.height = std::max(box.height, Height(run.span));
    // A line without runs still needs a height: it takes that of its paragraph's first span, or,
    // in an empty paragraph, of the span at the paragraph's position.
    if (box.runs.empty()) box.height = Height(spans_.empty() ? SpanAt(layout_.content.spans, start_) : spans_.front());
    return box;
  }

  [[nodiscard]] float Height(std::size_t span) const {
    const RunFont font = FontOf(layout_, span, format_);
    return static_cast<float>(fonts_.LineHeight(font.style, PixelSize(font.size), FontUse::Layout));
  }

  /// Distance from this line's top to the next one's.
  [[nodiscard]] float Advance(const LineBox& box) const {
    auto skip = [this](std::size_t span) {
      const RunFont font = FontOf(layout_, span, format_);
      return static_cast<float>(fonts_.LineSkip(font.style, PixelSize(font.size), FontUse::Layout));
    };
    // Starts from 0 when there are runs, so the largest skip among them decides; runs with skips
    // 24 and 40 at line spacing 1.2 advance by 48.
    float advance =
        box.runs.empty() ? skip(spans_.empty() ? SpanAt(layout_.content.spans, start_) : spans_.front()) : 0;
    for (const TextRun& run : box.runs) advance = std::max(advance, skip(run.span));
    return advance * format_.lineSpacing;
  }

  FontLibrary& fonts_;
  TextLayout& layout_;
  const TextFormat& format_;
  std::size_t start_;
  std::string_view paragraph_;
  DecodedText decoded_;
  std::vector<FontFace> faces_;
  // Per code point, the index of its span in layout_.content.spans.
  std::vector<std::size_t> spans_;
  ParagraphBidi bidi_;
};

[[nodiscard]] SDL_Color SdlColor(const Color& c) noexcept {
  // Clamped first, because a value outside 0..1 would wrap in the cast to a byte; 0.5 becomes
  // 127.5 and rounds to 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A rendered run waiting to be blended: x counts from the line's left edge before alignment, y
// from the top of the block.
struct Piece {
  SurfacePtr surface;
  int x = 0;
  int y = 0;
  bool fixedColor = false;
};

/// One line's runs rendered and placed left to right from x = 0, y = its top; returns its width.
int PaintLine(FontLibrary& fonts, const TextLayout& layout, const LineBox& box, const TextFormat& format,
              float pixelScale, int top, std::vector<Piece>& out, int& height, float& advance) {
  // Surfaces are kept with their ascents until the whole line is rendered, because the common
  // baseline is known only after its last run.
  struct Rendered {
    SurfacePtr surface;
    int ascent = 0;
    bool fixedColor = false;
  };
  std::vector<Rendered> rendered;
  int baseline = 0;
  height = 0;
  advance = 0;
  // Raises the line's baseline, height and advance to cover `font` and returns its pixel size. The
  // metrics are those of the Sans face, so an Arabic or CJK run does not change the line's height.
  auto metrics = [&](const RunFont& font) {
    const int px = RenderPixelSize(static_cast<float>(PixelSize(font.size)) * pixelScale);
    baseline = std::max(baseline, fonts.RunAscent(FontFace::Sans, font.style, px, FontUse::Render));
    height = std::max(height, fonts.LineHeight(font.style, px, FontUse::Render));
    advance = std::max(advance, static_cast<float>(fonts.LineSkip(font.style, px, FontUse::Render)));
    return px;
  };
  for (const TextRun& run : box.runs) {
    const RunFont font = FontOf(layout, run.span, format);
    const int px = metrics(font);
    // The conditional produces a temporary optional, which the const reference keeps alive until
    // the end of this pass.
    const std::optional<Color>& color =
        run.span < layout.content.spans.size() ? layout.content.spans[run.span].style.color : std::nullopt;
    const std::string_view text = std::string_view(layout.content.text).substr(run.begin, run.end - run.begin);
    Rendered r;
    // Runs without a colour are drawn white and go to the tinted layer; emoji and coloured spans
    // are marked for the other one.
    r.surface = fonts.RenderRun(text, run.face, font.style, px, run.rtl, SdlColor(color.value_or(Color::White())));
    r.ascent = fonts.RunAscent(run.face, font.style, px, FontUse::Render);
    r.fixedColor = run.face == FontFace::Emoji || color.has_value();
    rendered.push_back(std::move(r));
  }
  // A blank line has no run to supply metrics, so the label's own font gives its height and
  // advance.
  if (box.runs.empty()) (void)metrics({format.style, format.fontSize});
  advance *= format.lineSpacing;
  int x = 0;
  for (Rendered& r : rendered) {
    if (r.surface == nullptr) continue;
    const int w = r.surface->w;
    // Lowers each run until its baseline meets the line's: with a baseline of 30, a run of ascent
    // 22 starts 8 pixels below the line's top.
    out.push_back({std::move(r.surface), x, top + baseline - r.ascent, r.fixedColor});
    // Advances by the width actually rendered, not the layout's scaled one, so runs neither
    // overlap nor leave gaps. A run that failed to render takes no room.
    x += w;
  }
  return x;
}

// Filled with transparent white, so pixels no glyph touches have white colour channels. Null if
// the surface cannot be created.
[[nodiscard]] SurfacePtr Layer(int width, int height) {
  SurfacePtr layer(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
  if (layer != nullptr) SDL_FillRect(layer.get(), nullptr, SDL_MapRGBA(layer->format, 255, 255, 255, 0));
  return layer;
}

}  // namespace

TextLayout BuildLayout(FontLibrary& fonts, std::string_view text, const TextFormat& format, float wrapWidth) {
  TextLayout layout;
  layout.content = format.richText ? ParseRichText(text) : PlainText(text);
  if (layout.content.text.empty()) return layout;
  // A view into the layout itself: laying paragraphs appends to lines and boxes but must leave
  // content alone.
  const std::string_view plain = layout.content.text;
  float top = 0;
  std::size_t start = 0;
  // The test for the end comes after the paragraph is laid, so "a\n" yields two paragraphs, "a"
  // and an empty one.
  while (true) {
    const std::size_t end = plain.find('\n', start);
    std::string_view paragraph =
        plain.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Drops the carriage return of a CRLF ending from the paragraph only; it stays in the text, so
    // later byte offsets still count it.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    ParagraphLayout(fonts, layout, format, start, paragraph).Lay(wrapWidth, top);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const int px = PixelSize(format.fontSize);
  layout.lineHeight = static_cast<float>(fonts.LineSkip(format.style, px, FontUse::Layout)) * format.lineSpacing;
  float width = 0;
  for (const TextLine& line : layout.lines) width = std::max(width, line.width);
  // Relies on BreakParagraph returning at least one line even for an empty paragraph.
  const LineBox& last = layout.boxes.back();
  // The last line adds its height, not its advance: with an advance of 48 and a height of 46, two
  // lines are 48 + 46 = 94 high.
  layout.size = {width, last.top + last.height};
  return layout;
}

BlockSurfaces PaintBlock(FontLibrary& fonts, const TextLayout& layout, const TextFormat& format, HorizontalAlign align,
                         float wrapWidth, float pixelScale) {
  std::vector<std::vector<Piece>> lines(layout.boxes.size());
  std::vector<int> widths(layout.boxes.size());
  float top = 0;
  int width = 0;
  int height = 0;
  bool natural = false;
  // All lines are rendered before any is placed, because the layers' size and the alignment
  // offsets depend on the widest line.
  for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
    int lineHeight = 0;
    float advance = 0;
    // Only the position is rounded, while `top` keeps its fraction, so errors do not add up: an
    // advance of 22.5 puts lines at 0, 23 and 45.
    const int lineTop = static_cast<int>(std::lround(top));
    widths[i] = PaintLine(fonts, layout, layout.boxes[i], format, pixelScale, lineTop, lines[i], lineHeight, advance);
    width = std::max(width, widths[i]);
    height = lineTop + lineHeight;
    top += advance;
    natural = natural || (layout.boxes[i].rtl && align == HorizontalAlign::Left);
  }
  // A right-to-left paragraph in a left-aligned wrapping label runs flush right: the block then
  // spans the whole wrap width, so that its right edge is the rectangle's.
  if (natural && wrapWidth > 0) width = std::max(width, RenderPixelSize(wrapWidth * pixelScale));
  if (width <= 0 || height <= 0) return {};

  BlockSurfaces out;
  out.tinted = Layer(width, height);
  if (out.tinted == nullptr) return {};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    HorizontalAlign lineAlign = align;
    // Decided per line, so left-to-right and right-to-left paragraphs of one label can sit at
    // opposite edges.
    if (layout.boxes[i].rtl && align == HorizontalAlign::Left) lineAlign = HorizontalAlign::Right;
    int offset = 0;
    // In a block 200 wide, a line of 150 is shifted by 25 when centred and by 50 when
    // right-aligned.
    if (lineAlign == HorizontalAlign::Center) offset = (width - widths[i]) / 2;
    if (lineAlign == HorizontalAlign::Right) offset = width - widths[i];
    for (const Piece& piece : lines[i]) {
      // Created at the first piece that needs it, so a label without emoji or coloured spans has
      // no second layer. If creation fails, the piece is left out.
      if (piece.fixedColor && out.fixedColor == nullptr) out.fixedColor = Layer(width, height);
      SDL_Surface* layer = piece.fixedColor ? out.fixedColor.get() : out.tinted.get();
      if (layer != nullptr) BlendOver(*piece.surface, *layer, piece.x + offset, piece.y);
    }
  }
  return out;
}

// Both surfaces must be ARGB8888, as pixels are read as 32-bit words with alpha on top. The
// rectangle is clipped to `dst`: at x = -3, column 0 takes source column 3.
void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y) noexcept {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(dst.w, x + src.w);
  const int y1 = std::min(dst.h, y + src.h);
  for (int row = y0; row < y1; ++row) {
    // The pitch is in bytes and may include padding, so the row is found through a byte pointer
    // before the cast.
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + (row - y) * src.pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + row * dst.pitch);
    for (int col = x0; col < x1; ++col) {
      const Uint32 sp = s[col - x];
      const Uint32 sa = sp >> 24;
      if (sa == 0) continue;
      Uint32& dp = d[col];
      const Uint32 da = dp >> 24;
      // An opaque source hides what is below, and an empty destination has no colour to mix in, so
      // the pixel is copied exactly.
      if (sa == 255 || da == 0) {
        dp = sp;
        continue;
      }
      // Straight alpha over: out = (s·sa + d·da·(1 − sa)) / outA, in 0..255 fixed point.
      const Uint32 dw = da * (255 - sa) / 255;
      // Cannot be 0 here, as `sa` is at least 1, nor exceed 255. White at alpha 128 over opaque
      // black gives dw = 127, oa = 255 and a channel of (255 × 128 + 127) / 255 = 128; adding oa /
      // 2 rounds to nearest.
      const Uint32 oa = sa + dw;
      auto channel = [&](int shift) {
        const Uint32 sc = (sp >> shift) & 0xFF;
        const Uint32 dc = (dp >> shift) & 0xFF;
        return ((sc * sa + dc * dw + oa / 2) / oa) << shift;
      };
      dp = (oa << 24) | channel(16) | channel(8) | channel(0);
    }
  }
}

}  // namespace engine::render::detail
