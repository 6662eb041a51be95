#pragma once
// Engine-internal: right-to-left reordering with fribidi, hidden behind std types so that tests
// can use it without fribidi's headers.
//
// A paragraph is resolved once (its direction comes from its first strong character; left to
// right when it has none); lines are broken in logical order and each is then put into visual
// order on its own, as the bidi algorithm asks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::render::detail {

struct ParagraphBidi {
  std::vector<std::uint32_t> types;  // fribidi character types, one per code point
  std::vector<std::int8_t> levels;   // embedding levels, one per code point (odd: right to left)
  bool rtl = false;                  // the paragraph's base direction
  bool mixed = false;                // false: every level is the base one and nothing reorders
};

/// Resolves the embedding levels of one paragraph (no line breaks inside).
[[nodiscard]] ParagraphBidi ResolveParagraph(std::u32string_view paragraph);

struct LineOrder {
  std::vector<std::size_t> visualToLogical;  // visual position → code point index in the paragraph
  std::vector<std::int8_t> levels;           // per code point of the line, logical order, after L1
};

/// Visual order of the code points [begin, end) of a resolved paragraph.
[[nodiscard]] LineOrder ReorderLine(const ParagraphBidi& paragraph, std::size_t begin, std::size_t end);

}  // namespace engine::render::detail
