/*
 * Decides which font of the chain draws each piece of a text, and which characters must stay
 * together. SplitFaceRuns decodes the UTF-8, FacesOf walks it cluster by cluster and gives each
 * cluster one face, and neighbours with the same face are merged into byte ranges. The line
 * breaker uses ExtendsCluster, IsCjk and the two NoBreak tests as well, so changing one of them
 * also moves line breaks. Nothing is kept between calls; which glyphs exist is asked through the
 * caller's `provided`.
 */
#include "engine/render/text_runs.h"

#include "engine/render/detail/utf8.h"

namespace engine::render {
namespace {

constexpr char32_t kZwj = 0x200D;
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentation = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

[[nodiscard]] constexpr bool In(char32_t c, char32_t lo, char32_t hi) noexcept { return c >= lo && c <= hi; }

[[nodiscard]] bool IsCombiningMark(char32_t c) noexcept {
  return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || In(c, 0x0610, 0x061A) ||
         In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4) ||
         In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || In(c, 0x08D3, 0x08FF) || In(c, 0x1AB0, 0x1AFF) ||
         In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) || In(c, 0x3099, 0x309A) || In(c, 0xFE20, 0xFE2F);
}

[[nodiscard]] bool IsSkinTone(char32_t c) noexcept { return In(c, 0x1F3FB, 0x1F3FF); }
[[nodiscard]] bool IsRegionalIndicator(char32_t c) noexcept { return In(c, 0x1F1E6, 0x1F1FF); }
[[nodiscard]] bool IsTag(char32_t c) noexcept { return In(c, 0xE0020, 0xE007F); }

/// Pictographs whose default look is an emoji, or that emoji sequences are made of.
[[nodiscard]] bool IsPictograph(char32_t c) noexcept {
  // The lower ranges hold symbols that are often plain text, so one of them alone does not ask for
  // emoji in ClusterAt, but U+2764 joined by a ZWJ to U+1F525 does.
  return In(c, 0x1F000, 0x1FAFF) || In(c, 0x2600, 0x27BF) || In(c, 0x2300, 0x23FF) || In(c, 0x2B00, 0x2BFF);
}

/// Spaces and punctuation, which take the font of the text around them.
[[nodiscard]] bool IsNeutral(char32_t c) noexcept {
  if (c < 0x80) {
    return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  }
  return c == 0xA0 || (In(c, 0x2000, 0x206F) && c != kZwj);
}

struct Cluster {
  std::size_t begin = 0;
  std::size_t end = 0;  // code point indices
  bool wantsEmoji = false;
  bool wantsText = false;
};

/// The cluster starting at code point `i`.
[[nodiscard]] Cluster ClusterAt(std::u32string_view text, std::size_t i) {
  Cluster cluster{i, i + 1};
  const char32_t base = text[i];
  cluster.wantsEmoji = In(base, 0x1F000, 0x1FAFF);
  // Flags are pairs of regional indicators taken from the left, so four in a row give two
  // clusters.
  if (IsRegionalIndicator(base) && i + 1 < text.size() && IsRegionalIndicator(text[i + 1])) {
    cluster.end = i + 2;
    cluster.wantsEmoji = true;
  }
  while (cluster.end < text.size() && ExtendsCluster(text[cluster.end])) {
    const char32_t c = text[cluster.end];
    if (c == kEmojiPresentation || c == kKeycap || IsSkinTone(c) || IsTag(c)) cluster.wantsEmoji = true;
    if (c == kTextPresentation) cluster.wantsText = true;
    ++cluster.end;
    // Takes the joined character along with the joiner: U+1F469 U+200D U+1F4BB ends at 3 as one
    // emoji cluster. A joiner between letters keeps them together without asking for emoji, and
    // one that ends the text is simply included.
    if (c == kZwj && cluster.end < text.size()) {
      if (IsPictograph(base) && IsPictograph(text[cluster.end])) cluster.wantsEmoji = true;
      ++cluster.end;  // the joined character belongs to the cluster whatever it is
    }
  }
  return cluster;
}

[[nodiscard]] FontFace ChainFace(char32_t c, bool allowEmoji, const GlyphProvidedFn& provided) {
  for (const FontFace face : {FontFace::Sans, FontFace::Arabic, FontFace::Cjk, FontFace::Emoji}) {
    // Emoji is last in the chain, so stopping here skips only that face. A character no allowed
    // face has falls to Sans.
    if (face == FontFace::Emoji && !allowEmoji) break;
    if (provided(face, c)) return face;
  }
  return FontFace::Sans;
}

}  // namespace

bool ExtendsCluster(char32_t c) noexcept {
  return c == kZwj || In(c, 0xFE00, 0xFE0F) || IsSkinTone(c) || c == kKeycap || IsTag(c) || IsCombiningMark(c);
}

// Hangul counts as CJK here; the line breaker's CjkBreak takes it out again, because Korean breaks
// at its spaces.
bool IsCjk(char32_t c) noexcept {
  return In(c, 0x2E80, 0x2FDF) ||  // radicals
         In(c, 0x3000, 0x303F) ||  // CJK symbols and punctuation
         In(c, 0x3040, 0x30FF) ||  // hiragana, katakana
         In(c, 0x3100, 0x31FF) ||  // bopomofo, hangul compatibility jamo, kana extensions
         In(c, 0x3400, 0x4DBF) ||  // extension A
         In(c, 0x4E00, 0x9FFF) ||  // unified ideographs
         In(c, 0xAC00, 0xD7AF) ||  // hangul syllables
         In(c, 0xF900, 0xFAFF) ||  // compatibility ideographs
         In(c, 0xFF00, 0xFFEF) ||  // full-width forms
         In(c, 0x20000, 0x3FFFF);  // supplementary ideographs
}

// CjkBreak asks this of the character after a possible break: in 本。 the full stop refuses, so both
// stay in one unit and move to the next line together.
bool NoBreakBefore(char32_t c) noexcept {
  switch (c) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
    case U'：':
    case U'；':
    case U'！':
    case U'？':
    case U'）':
    case U'」':
    case U'』':
    case U'】':
    case U'〉':
    case U'》':
    case U'〕':
    case U'ー':
    case U'…':
    case U'ゝ':
    case U'ゞ':
    case U'々':
    case U'ぁ':
    case U'ぃ':
    case U'ぅ':
    case U'ぇ':
    case U'ぉ':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'ァ':
    case U'ィ':
    case U'ゥ':
    case U'ェ':
    case U'ォ':
    case U'ッ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U')':
    case U']':
    case U'}':
    case U',':
    case U'.':
    case U'!':
    case U'?':
    case U':':
    case U';':
      return true;
    default:
      return ExtendsCluster(c);
  }
}

bool NoBreakAfter(char32_t c) noexcept {
  switch (c) {
    case U'（':
    case U'「':
    case U'『':
    case U'【':
    case U'〈':
    case U'《':
    case U'〔':
    case U'(':
    case U'[':
    case U'{':
      return true;
    default:
      return false;
  }
}

std::vector<FontFace> FacesOf(std::u32string_view text, const GlyphProvidedFn& provided) {
  std::vector<FontFace> faces(text.size(), FontFace::Sans);
  bool havePrevious = false;
  FontFace previous = FontFace::Sans;
  for (std::size_t i = 0; i < text.size();) {
    const Cluster cluster = ClusterAt(text, i);
    const char32_t base = text[i];
    FontFace face;
    // A text selector overrides any request for emoji, and without a glyph for the base in the
    // emoji font the ordinary chain decides.
    if (cluster.wantsEmoji && !cluster.wantsText && provided(FontFace::Emoji, base)) {
      face = FontFace::Emoji;
    } else if (IsNeutral(base) && havePrevious && previous != FontFace::Emoji && provided(previous, base)) {
      // A space or bracket after CJK text stays in the CJK font if that has it, which avoids
      // splitting the run. After an emoji the chain is asked instead, so a space does not take the
      // emoji font merely by following one.
      face = previous;
    } else {
      face = ChainFace(base, !cluster.wantsText, provided);
    }
    // Only the base was looked up; the rest of the cluster follows it, as a cluster split over two
    // fonts could not be shaped as a whole.
    for (std::size_t k = cluster.begin; k < cluster.end; ++k) faces[k] = face;
    previous = face;
    havePrevious = true;
    i = cluster.end;
  }
  return faces;
}

DecodedText Decode(std::string_view text) {
  DecodedText out;
  out.codePoints.reserve(text.size());
  out.offsets.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size();) {
    out.offsets.push_back(i);
    out.codePoints.push_back(detail::NextCodePoint(text, i));
  }
  // The closing offset gives code point i the bytes [offsets[i], offsets[i + 1]) even when it is
  // the last: "aé" gives 0, 1, 3.
  out.offsets.push_back(text.size());
  return out;
}

std::vector<FaceRun> SplitFaceRuns(std::string_view text, const GlyphProvidedFn& provided) {
  const DecodedText decoded = Decode(text);
  const std::vector<FontFace> faces = FacesOf(decoded.codePoints, provided);
  std::vector<FaceRun> runs;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (!runs.empty() && runs.back().face == faces[i]) {
      // Moving the end keeps the runs touching, without gaps: with a and é in Sans and 東 in Cjk,
      // "aé東" has offsets 0, 1, 3, 6 and gives [0, 3) and [3, 6).
      runs.back().end = decoded.offsets[i + 1];
    } else {
      runs.push_back({decoded.offsets[i], decoded.offsets[i + 1], faces[i]});
    }
  }
  return runs;
}

}  // namespace engine::render
