// Rich text: the markup chat bubbles use, and everything that is not quite markup shown as typed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/rich_text.h"

namespace {

using engine::Color;
using engine::render::ParseRichText;
using engine::render::PlainText;
using engine::render::RichText;
using engine::render::SpanStyle;

/// A span written as its text and style, for tables.
struct Piece {
  std::string text;
  SpanStyle style;
};

// Cuts the one shared text back into per-span strings so a table row can state them directly. It
// reads the text by the spans' offsets, so a wrong offset shows up as a wrong piece.
std::vector<Piece> Pieces(const RichText& rich) {
  std::vector<Piece> out;
  // A span's end is exclusive. For "a <b>bold</b> word" the text is "a bold word" and the bold
  // span runs from 2 to 6, so this takes 4 characters from index 2.
  for (const auto& span : rich.spans) out.push_back({rich.text.substr(span.begin, span.end - span.begin), span.style});
  return out;
}

// The defaults, no colour and size 0, are what text outside any colour or size tag must carry,
// which is why plain, bold and italic expectations leave them out.
SpanStyle Style(bool bold, bool italic, std::optional<Color> color = std::nullopt, float size = 0) {
  return {.bold = bold, .italic = italic, .color = color, .size = size};
}
SpanStyle Colored(Color color) { return Style(false, false, color); }
SpanStyle Sized(float size) { return Style(false, false, std::nullopt, size); }

const SpanStyle kPlain = Style(false, false);
const SpanStyle kBold = Style(true, false);
const SpanStyle kItalic = Style(false, true);
const SpanStyle kBoldItalic = Style(true, true);
const Color kRed = Color::FromBytes(255, 0, 0);

TEST(RichText, ParsesNestedTagsAndShowsEverythingElseAsTyped) {
  struct Case {
    const char* name;
    const char* source;
    // Expected spans in text order. Neighbouring text of equal style must arrive as a single
    // piece, and an empty list means no spans at all.
    std::vector<Piece> pieces;
  };
  // A closing tag pairs only with the innermost tag still open. In "<b><i>x</b></i>" the </b>
  // meets an open <i>, so it stays as text; </i> then closes <i>, and <b>, never closed, is shown
  // too. In "<b>x<i>y</b>" nothing closes <i>, so </b> cannot reach <b> and the whole source stays
  // plain.
  const Case cases[] = {
      {"plain", "hello", {{"hello", kPlain}}},
      {"bold", "a <b>bold</b> word", {{"a ", kPlain}, {"bold", kBold}, {" word", kPlain}}},
      {"nested", "<b>x<i>y</i>z</b>", {{"x", kBold}, {"y", kBoldItalic}, {"z", kBold}}},
      {"same style twice merges", "<b>a</b><b>b</b>", {{"ab", kBold}}},
      {"colour", "<color=#FF0000>red</color>!", {{"red", Colored(kRed)}, {"!", kPlain}}},
      {"colour with alpha", "<color=#ff000080>x</color>", {{"x", Colored(Color::FromBytes(255, 0, 0, 128))}}},
      {"size", "<size=60>big</size>", {{"big", Sized(60)}}},
      {"decimal size", "<size=32.5>x</size>", {{"x", Sized(32.5f)}}},
      {"colour inside size inside italic",
       "<i><size=20><color=#FF0000>q</color></size></i>",
       {{"q", Style(false, true, kRed, 20)}}},
      {"inner colour wins",
       "<color=#00FF00><color=#FF0000>r</color>g</color>",
       {{"r", Colored(kRed)}, {"g", Colored(Color::FromBytes(0, 255, 0))}}},
      {"lone less-than", "a < b", {{"a < b", kPlain}}},
      {"heart", "I <3 you", {{"I <3 you", kPlain}}},
      {"less-than before a tag", "1 <<b>2</b>", {{"1 <", kPlain}, {"2", kBold}}},
      {"unclosed bracket", "<b", {{"<b", kPlain}}},
      {"unknown tag", "<u>x</u>", {{"<u>x</u>", kPlain}}},
      {"tag names are lower case", "<B>x</B>", {{"<B>x</B>", kPlain}}},
      {"unbalanced opening", "<b>bold", {{"<b>bold", kPlain}}},
      {"unbalanced closing", "bold</b>", {{"bold</b>", kPlain}}},
      {"closing the wrong tag", "<b><i>x</b></i>", {{"<b>", kPlain}, {"x</b>", kItalic}}},
      {"an unclosed tag inside a closed one", "<b>x<i>y</b>", {{"<b>x<i>y</b>", kPlain}}},
      {"size zero", "<size=0>x</size>", {{"<size=0>x</size>", kPlain}}},
      {"negative size", "<size=-5>x</size>", {{"<size=-5>x</size>", kPlain}}},
      {"huge size", "<size=100000>x</size>", {{"<size=100000>x</size>", kPlain}}},
      {"size not a number", "<size=big>x</size>", {{"<size=big>x</size>", kPlain}}},
      {"size with trailing junk", "<size=12px>x</size>", {{"<size=12px>x</size>", kPlain}}},
      {"short colour", "<color=#F00>x</color>", {{"<color=#F00>x</color>", kPlain}}},
      {"colour not hex", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kPlain}}},
      {"colour without #", "<color=FF0000>x</color>", {{"<color=FF0000>x</color>", kPlain}}},
      {"named colour", "<color=red>x</color>", {{"<color=red>x</color>", kPlain}}},
      {"a bad tag still lets its closing tag show",
       "<size=0>x</size><b>y</b>",
       {{"<size=0>x</size>", kPlain}, {"y", kBold}}},
      {"empty", "", {}},
      {"only tags", "<b></b>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RichText rich = ParseRichText(c.source);
    const std::vector<Piece> got = Pieces(rich);
    // Fatal on a mismatch, because the loop below indexes both lists by the same i. It also ends
    // the test, so later rows do not run.
    ASSERT_EQ(got.size(), c.pieces.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.pieces[i].text) << "piece " << i;
      EXPECT_EQ(got[i].style, c.pieces[i].style) << "piece " << i;
    }
    // Spans tile the text exactly.
    std::size_t at = 0;
    // The piece comparison sees only what spans cover; this walk also catches characters left
    // between or after them.
    for (const auto& span : rich.spans) {
      EXPECT_EQ(span.begin, at);
      EXPECT_LT(span.begin, span.end);
      at = span.end;
    }
    // With no spans the walk leaves the position at 0, so "<b></b>" must also yield an empty text.
    EXPECT_EQ(at, rich.text.size());
  }
}

// The same source through ParseRichText would give a bold "x".
TEST(RichText, PlainTextKeepsTheMarkup) {
  const RichText plain = PlainText("<b>x</b>");
  EXPECT_EQ(plain.text, "<b>x</b>");
  // Must hold before spans[0] is read.
  ASSERT_EQ(plain.spans.size(), 1u);
  EXPECT_EQ(plain.spans[0].style, kPlain);
  // Empty input gives no span rather than one of zero length, matching the parser's "empty" row.
  EXPECT_TRUE(PlainText("").spans.empty());
}

}  // namespace
