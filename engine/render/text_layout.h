#pragma once
// Line breaking for text labels, independent of fonts: the caller supplies the width of a piece
// of text. Lines break at '\n' and, when a width is given, at spaces (the space at a break is
// dropped) and between Chinese and Japanese characters (which have no spaces; closing
// punctuation never starts a line and opening punctuation never ends one); Korean, written with
// spaces, breaks at its spaces like English; a word wider than a whole line is broken
// between characters, never inside a cluster (a base and its marks, an emoji sequence).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct TextLine {
  std::string text;  // UTF-8, without the spaces at the break
  float width = 0;
  std::size_t begin = 0;  // where `text` is in the text that was broken, bytes
  std::size_t end = 0;
};

/// Width of a UTF-8 string in the caller's units.
using MeasureFn = std::function<float(std::string_view)>;
/// Width of the bytes [begin, end) of the paragraph being broken.
using RangeMeasureFn = std::function<float(std::size_t begin, std::size_t end)>;

/// The lines of `text` no wider than `maxWidth` (0 or less: break only at '\n').
[[nodiscard]] std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure);

/// One paragraph (no '\n' inside) broken into lines; `text` of each line is left empty, its
/// begin and end are relative to `paragraph`.
[[nodiscard]] std::vector<TextLine> BreakParagraph(std::string_view paragraph, float maxWidth,
                                                   const RangeMeasureFn& measure);

}  // namespace engine::render
