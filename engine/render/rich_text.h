#pragma once
// Rich text: the small markup chat bubbles, option texts and names may carry when a label's
// `richText` is on.
//
//   <b>…</b>  <i>…</i>  <color=#RRGGBB>…</color>  <color=#RRGGBBAA>…</color>  <size=N>…</size>
//
// Tags nest. N is a font size in canvas units, 1 to kMaxRichTextSize. Anything else is shown as
// it was typed, never an error: an unknown or malformed tag ("a < b", "<3", "<size=0>"), a
// closing tag with nothing open of its kind, a closing tag that is not the innermost open one
// (in "<b><i>x</b></i>" the "</b>" is text, then the "<b>" is left open), and an opening tag
// that is never closed ("<b>bold" shows "<b>bold" in the label's own style).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine::render {

inline constexpr float kMaxRichTextSize = 400;

/// How a span of text differs from its label.
struct SpanStyle {
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // none: the label's colour tints it
  float size = 0;              // canvas units; 0: the label's size
  friend bool operator==(const SpanStyle&, const SpanStyle&) = default;
};

/// A byte range [begin, end) of RichText::text set in one style.
struct StyledSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  SpanStyle style;
  friend bool operator==(const StyledSpan&, const StyledSpan&) = default;
};

/// Text without its markup, and the styles over it: spans are in order, cover the whole text
/// without gaps and never sit side by side in the same style. Empty text has no spans.
struct RichText {
  std::string text;
  std::vector<StyledSpan> spans;
};

/// Parses the markup above out of `source`.
[[nodiscard]] RichText ParseRichText(std::string_view source);
/// `source` as it is, in one unstyled span.
[[nodiscard]] RichText PlainText(std::string_view source);

}  // namespace engine::render
