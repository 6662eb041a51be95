#pragma once
// Line breaking for text labels, independent of fonts: the caller supplies the width of a piece
// of text. Lines break at '\n' and, when a width is given, between words; a word wider than a
// whole line is broken between characters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct TextLine {
  std::string text;  // UTF-8, without the spaces at the break
  float width = 0;
};

/// Width of a UTF-8 string in the caller's units.
using MeasureFn = std::function<float(std::string_view)>;

/// The lines of `text` no wider than `maxWidth` (0 or less: break only at '\n').
[[nodiscard]] std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure);

}  // namespace engine::render
