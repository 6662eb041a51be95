// The font chain and bidi: which font draws what, and right-to-left lines in visual order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/detail/bidi.h"
#include "engine/render/text_renderer.h"
#include "engine/render/text_runs.h"

namespace {

using engine::render::Decode;
using engine::render::FaceRun;
using engine::render::FontFace;
using engine::render::SplitFaceRuns;
using engine::render::TextRenderer;

/// A run written as its text and face, for tables.
struct RunText {
  std::string text;
  FontFace face;
  friend bool operator==(const RunText&, const RunText&) = default;
};

std::ostream& operator<<(std::ostream& os, const RunText& r) {
  return os << "{\"" << r.text << "\", face " << static_cast<int>(r.face) << "}";
}

std::vector<RunText> Runs(const std::string& text, const engine::render::GlyphProvidedFn& provided) {
  std::vector<RunText> out;
  for (const FaceRun& r : SplitFaceRuns(text, provided)) out.push_back({text.substr(r.begin, r.end - r.begin), r.face});
  return out;
}

class FontChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!text.HasFont() || !text.GlyphProvided(FontFace::Arabic, U'م') || !text.GlyphProvided(FontFace::Cjk, U'你') ||
        !text.GlyphProvided(FontFace::Emoji, U'😀')) {
      GTEST_SKIP() << "the Noto fonts are not installed (fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji)";
    }
  }
  [[nodiscard]] std::vector<RunText> Split(const std::string& s) {
    return Runs(s, [this](FontFace f, char32_t c) { return text.GlyphProvided(f, c); });
  }
  TextRenderer text;
};

TEST_F(FontChainTest, EachCharacterGoesToTheFirstFontThatHasIt) {
  const auto sans = FontFace::Sans;
  const auto arabic = FontFace::Arabic;
  const auto cjk = FontFace::Cjk;
  const auto emoji = FontFace::Emoji;
  struct Case {
    const char* name;
    std::string text;
    std::vector<RunText> runs;
  };
  const Case cases[] = {
      {"Latin and Cyrillic", "Hello, мир!", {{"Hello, мир!", sans}}},
      {"Arabic keeps its spaces", "مرحبا بك", {{"مرحبا بك", arabic}}},
      {"Arabic with a vowel mark", "مَرحبا", {{"مَرحبا", arabic}}},
      {"Chinese", "你好，世界", {{"你好，世界", cjk}}},
      {"Japanese kana and kanji", "こんにちは日本", {{"こんにちは日本", cjk}}},
      {"Korean", "안녕하세요", {{"안녕하세요", cjk}}},
      {"a face", "hi 😀", {{"hi ", sans}, {"😀", emoji}}},
      {"ZWJ family is one run", "👨‍👩‍👧‍👦", {{"👨‍👩‍👧‍👦", emoji}}},
      {"skin tone", "👍🏽ok", {{"👍🏽", emoji}, {"ok", sans}}},
      {"flag pair", "🇯🇵🇫🇷", {{"🇯🇵🇫🇷", emoji}}},
      {"keycap", "1️⃣2", {{"1️⃣", emoji}, {"2", sans}}},
      {"heart asks for emoji", "I ❤️ u", {{"I ", sans}, {"❤️", emoji}, {" u", sans}}},
      {"emoji take no spaces", "😀 😀", {{"😀", emoji}, {" ", sans}, {"😀", emoji}}},
      {"mixed", "OK 好 مرحبا 😀!", {{"OK ", sans}, {"好 ", cjk}, {"مرحبا ", arabic}, {"😀", emoji}, {"!", sans}}},
      {"a character no font has shows Noto Sans's box", "a\U000F0001b", {{"a\U000F0001b", sans}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Split(c.text), c.runs);
  }
}

TEST(FontChain, TextPresentationSelectorKeepsAPictographOutOfTheEmojiFont) {
  // Every face has everything here, so only the chain order and the selectors decide.
  const auto all = [](FontFace, char32_t) { return true; };
  EXPECT_EQ(Runs("\u2764\uFE0E", all), (std::vector<RunText>{{"\u2764\uFE0E", FontFace::Sans}}));
  EXPECT_EQ(Runs("\u2764\uFE0F", all), (std::vector<RunText>{{"\u2764\uFE0F", FontFace::Emoji}}));
  EXPECT_EQ(Runs("\U0001F600", all), (std::vector<RunText>{{"\U0001F600", FontFace::Emoji}}));
  // No font at all: Noto Sans, whose box shows something is missing.
  const auto none = [](FontFace, char32_t) { return false; };
  EXPECT_EQ(Runs("\U0001F600x", none), (std::vector<RunText>{{"\U0001F600x", FontFace::Sans}}));
}

TEST(FontChain, CjkFaceFollowsTheLanguageAndChangesTheCacheKey) {
  TextRenderer text;
  if (!text.HasFont() || !text.GlyphProvided(FontFace::Cjk, U'你')) GTEST_SKIP() << "Noto Sans CJK is not installed";
  EXPECT_EQ(text.GetCjkFace(), engine::render::CjkFace::SimplifiedChinese) << "the default";
  const engine::render::TextFormat format{.fontSize = 40};
  const engine::Vec2 chinese = text.MeasureText("骨", format);
  text.SetCjkFace(engine::render::CjkFace::Japanese);
  EXPECT_EQ(text.GetCjkFace(), engine::render::CjkFace::Japanese);
  EXPECT_EQ(text.CacheStats().layouts, 1u);
  (void)text.MeasureText("骨", format);
  EXPECT_EQ(text.CacheStats().layouts, 2u) << "a layout of another face is another entry";
  EXPECT_GT(chinese.x, 0);
}

// Visual order: the logical code point index at each position from the left.
std::vector<std::size_t> VisualOrder(const std::u32string& text) {
  const auto bidi = engine::render::detail::ResolveParagraph(text);
  return engine::render::detail::ReorderLine(bidi, 0, text.size()).visualToLogical;
}

/// The expected visual order of `words` (each a run of one direction), separated by single
/// spaces, in a paragraph of direction `rtl`: words right to left in an RTL paragraph, the
/// letters of an RTL word right to left, Latin words and numbers left to right.
std::vector<std::size_t> Expected(const std::vector<std::pair<std::u32string, bool>>& words, bool rtlParagraph) {
  std::vector<std::vector<std::size_t>> pieces;
  std::size_t at = 0;
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (w > 0) pieces.push_back({at++});
    std::vector<std::size_t> piece;
    for (std::size_t k = 0; k < words[w].first.size(); ++k) piece.push_back(at++);
    if (words[w].second) std::reverse(piece.begin(), piece.end());
    pieces.push_back(piece);
  }
  if (rtlParagraph) std::reverse(pieces.begin(), pieces.end());
  std::vector<std::size_t> out;
  for (const auto& p : pieces) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Bidi, ArabicSentenceWithANumberAndALatinWordReadsInVisualOrder) {
  // "John said he is 25 years old", in Arabic with the name and the number in between.
  const std::vector<std::pair<std::u32string, bool>> words{{U"قال", true},  {U"John", false}, {U"إن", true},
                                                           {U"عمره", true}, {U"25", false},   {U"سنة", true}};
  std::u32string sentence;
  for (const auto& [word, rtl] : words) sentence += (sentence.empty() ? U"" : U" ") + word;
  const auto bidi = engine::render::detail::ResolveParagraph(sentence);
  EXPECT_TRUE(bidi.rtl) << "its first strong character is Arabic";
  EXPECT_EQ(VisualOrder(sentence), Expected(words, true));

  // In an English sentence only the Arabic phrase turns around, as a whole: its two words
  // change places and each reads right to left.
  const std::u32string mixed = U"I said مرحبا بك to 25";
  EXPECT_FALSE(engine::render::detail::ResolveParagraph(mixed).rtl);
  const std::vector<std::size_t> expected{0,  1,  2,  3,  4,  5, 6,     // "I said "
                                          14, 13, 12, 11, 10, 9, 8, 7,  // "بك مرحبا", mirrored
                                          15, 16, 17, 18, 19, 20};      // " to 25"
  EXPECT_EQ(VisualOrder(mixed), expected);
}

TEST(Bidi, LeftToRightTextIsLeftAlone) {
  const std::u32string text = U"Hello (world) 42";
  const auto bidi = engine::render::detail::ResolveParagraph(text);
  EXPECT_FALSE(bidi.rtl);
  EXPECT_FALSE(bidi.mixed) << "no right-to-left character: fribidi is not even asked";
  std::vector<std::size_t> identity(text.size());
  for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = i;
  EXPECT_EQ(VisualOrder(text), identity);
}

TEST(Bidi, EachLineOfAWrappedParagraphIsReorderedOnItsOwn) {
  // Two Arabic words broken onto two lines: each line holds its own word, letters reversed.
  const std::u32string text = U"سلام عليكم";
  const auto bidi = engine::render::detail::ResolveParagraph(text);
  const auto first = engine::render::detail::ReorderLine(bidi, 0, 4).visualToLogical;
  const auto second = engine::render::detail::ReorderLine(bidi, 5, text.size()).visualToLogical;
  EXPECT_EQ(first, (std::vector<std::size_t>{3, 2, 1, 0}));
  EXPECT_EQ(second, (std::vector<std::size_t>{9, 8, 7, 6, 5}));
}

}  // namespace
