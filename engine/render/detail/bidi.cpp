#include "engine/render/detail/bidi.h"

#include <fribidi.h>

#include <numeric>

namespace engine::render::detail {
namespace {

static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiLevel) == sizeof(std::int8_t));

/// Whether `c` could start a right-to-left run (Hebrew, Arabic, Syriac, Thaana, NKo, their
/// presentation forms, historic RTL scripts, and the explicit RTL controls).
[[nodiscard]] bool MayBeRtl(char32_t c) noexcept {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) || c == 0x200F || c == 0x202B ||
         c == 0x202E || c == 0x2067;
}

}  // namespace

ParagraphBidi ResolveParagraph(std::u32string_view paragraph) {
  ParagraphBidi out;
  const std::size_t n = paragraph.size();
  out.levels.assign(n, 0);
  bool anyRtl = false;
  for (const char32_t c : paragraph) anyRtl = anyRtl || MayBeRtl(c);
  if (!anyRtl || n == 0) return out;  // the common case: nothing to reorder, fribidi not needed

  const auto len = static_cast<FriBidiStrIndex>(n);
  std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
  out.types.resize(n);
  std::vector<FriBidiBracketType> brackets(n);
  fribidi_get_bidi_types(chars.data(), len, reinterpret_cast<FriBidiCharType*>(out.types.data()));
  fribidi_get_bracket_types(chars.data(), len, reinterpret_cast<FriBidiCharType*>(out.types.data()), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  const FriBidiLevel maxLevel =
      fribidi_get_par_embedding_levels_ex(reinterpret_cast<FriBidiCharType*>(out.types.data()), brackets.data(), len,
                                          &direction, reinterpret_cast<FriBidiLevel*>(out.levels.data()));
  if (maxLevel == 0) {  // fribidi failed (out of memory): show the text unreordered
    out.levels.assign(n, 0);
    out.types.clear();
    return out;
  }
  out.rtl = direction == FRIBIDI_PAR_RTL;
  out.mixed = true;
  return out;
}

LineOrder ReorderLine(const ParagraphBidi& paragraph, std::size_t begin, std::size_t end) {
  LineOrder out;
  const std::size_t n = end - begin;
  out.visualToLogical.resize(n);
  std::iota(out.visualToLogical.begin(), out.visualToLogical.end(), begin);
  out.levels.assign(paragraph.levels.begin() + static_cast<std::ptrdiff_t>(begin),
                    paragraph.levels.begin() + static_cast<std::ptrdiff_t>(end));
  if (!paragraph.mixed || n == 0) return out;

  // fribidi indexes the whole paragraph from `begin`; it rewrites the levels (rule L1: trailing
  // spaces take the paragraph level) and permutes the map. No flags: marks stay where the
  // algorithm puts them, so a right-to-left run keeps its marks after their bases logically.
  std::vector<FriBidiLevel> levels(paragraph.levels.begin(), paragraph.levels.end());
  std::vector<FriBidiStrIndex> map(paragraph.levels.size());
  std::iota(map.begin(), map.end(), 0);
  const FriBidiLevel ok =
      fribidi_reorder_line(0, reinterpret_cast<const FriBidiCharType*>(paragraph.types.data()),
                           static_cast<FriBidiStrIndex>(n), static_cast<FriBidiStrIndex>(begin),
                           paragraph.rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, levels.data(), nullptr, map.data());
  if (ok == 0) return out;
  for (std::size_t v = 0; v < n; ++v) out.visualToLogical[v] = static_cast<std::size_t>(map[begin + v]);
  for (std::size_t i = 0; i < n; ++i) out.levels[i] = levels[begin + i];
  return out;
}

}  // namespace engine::render::detail
