#pragma once
// Which font of the chain draws each character, and the character classes line breaking and
// run splitting need. Font-independent: whether a font has a glyph is asked of the caller.
//
// The chain is Noto Sans, Noto Sans Arabic, Noto Sans CJK, Noto Color Emoji. A character goes
// to the first font that has it, a character none has to Noto Sans (which shows its box).
// Characters are taken in clusters that must stay in one font: a base with its combining marks,
// variation selectors, skin-tone modifiers, keycap and tag characters, characters joined by
// ZWJ, and a pair of regional indicators (a flag). A cluster that asks for emoji presentation
// (U+FE0F, a keycap, a skin tone, a ZWJ sequence, a flag, or a pictograph from the emoji planes)
// goes to the emoji font when it has the base; U+FE0E keeps it out. Spaces and punctuation stay
// in the font before them when it has them, so a line of Arabic or CJK is not cut at each space.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class FontFace : std::uint8_t { Sans, Arabic, Cjk, Emoji };

/// Whether `face` has a glyph for `codePoint`.
using GlyphProvidedFn = std::function<bool(FontFace face, char32_t codePoint)>;

/// The face of each code point of `text`, in order.
[[nodiscard]] std::vector<FontFace> FacesOf(std::u32string_view text, const GlyphProvidedFn& provided);

/// A byte range [begin, end) of UTF-8 text drawn with one face.
struct FaceRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  FontFace face = FontFace::Sans;
  friend bool operator==(const FaceRun&, const FaceRun&) = default;
};

/// `text` (UTF-8) split into runs of one face each, in logical order.
[[nodiscard]] std::vector<FaceRun> SplitFaceRuns(std::string_view text, const GlyphProvidedFn& provided);

/// The code points of UTF-8 `text`, and where each starts (bytes; one more entry: the size).
struct DecodedText {
  std::u32string codePoints;
  std::vector<std::size_t> offsets;
};
[[nodiscard]] DecodedText Decode(std::string_view text);

/// Ideographs, kana, hangul and CJK punctuation: a line may break before or after them.
[[nodiscard]] bool IsCjk(char32_t c) noexcept;
/// Closing punctuation that must not start a line ("。", "、", ")", "！", ...).
[[nodiscard]] bool NoBreakBefore(char32_t c) noexcept;
/// Opening punctuation that must not end a line ("「", "(", ...).
[[nodiscard]] bool NoBreakAfter(char32_t c) noexcept;
/// Continues the cluster before it (combining mark, variation selector, ZWJ, skin tone, ...).
[[nodiscard]] bool ExtendsCluster(char32_t c) noexcept;

}  // namespace engine::render
