// Text: line breaking, measuring and drawing labels with Noto Sans.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/device/log.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_renderer.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::render::BreakLines;
using engine::render::TextFormat;
using engine::render::TextLine;
using engine::ui::TextAlign;

// One unit per byte: breaking is then plain to read off the strings.
float Chars(std::string_view s) { return static_cast<float>(s.size()); }

// Drops the widths, so that a whole list of lines can be compared with a table of strings.
std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) out.push_back(l.text);
  return out;
}

TEST(BreakLines, BreaksBetweenWordsThenInsideWordsTooLong) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // Width 0 turns wrapping off and leaves only the breaks written in the text. At 7, "one two"
  // fits exactly and "three" moves down; at 3, "three" is itself too long and is cut into "thr"
  // and "ee". A break uses up one space, so "ab  cd" at 4 keeps its other space in "ab ". In
  // "你好。世界" at 6, "你好" would fit, but the full stop would then start a line, so "好" moves down
  // with it. The emoji with its skin tone takes 8 units and stays whole on a line of 5.
  const Case cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one two three", 100, {"one two three"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 3, {"one", "two", "thr", "ee"}},
      {"abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
      {"a\nb c\n\nd", 0, {"a", "b c", "", "d"}},
      {"a\r\nb", 0, {"a", "b"}},
      {"", 10, {""}},
      {"ab  cd", 4, {"ab ", "cd"}},
      {"ab  cd", 10, {"ab  cd"}},
      // CJK has no spaces: a line may break between any two of its characters (three units
      // each here), but never before closing punctuation.
      {"你好世界", 6, {"你好", "世界"}},
      {"你好。世界", 6, {"你", "好。", "世界"}},
      {"ab你好", 5, {"ab你", "好"}},
      {"（你）好", 9, {"（你）", "好"}},
      // Korean breaks at its spaces, between words, like English (three units a syllable).
      {"큰 소식이 있어", 12, {"큰", "소식이", "있어"}},
      {"소식이", 6, {"소식", "이"}},  // only a word too long for the line is cut
      // A word too long for the line is cut between clusters, never inside an emoji sequence.
      {"👍🏽👍🏽", 5, {"👍🏽", "👍🏽"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" at " + std::to_string(c.width));
    const std::vector<TextLine> lines = BreakLines(c.text, c.width, Chars);
    EXPECT_EQ(Texts(lines), c.lines);
    // The stored width must be that of the text kept on the line, without the space or line end
    // dropped at the break.
    for (const TextLine& l : lines) EXPECT_EQ(l.width, Chars(l.text));
  }
}

TEST(BreakLines, NeverSplitsAUtf8Character) {
  // "é" is two bytes: a two-unit line holds one of them, never half of one.
  const std::vector<TextLine> lines = BreakLines("ééé", 3, Chars);
  // One "é" takes 2 of the 3 units and two would need 4. The spare unit must stay empty and not
  // take the first byte of the next character.
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"é", "é", "é"}));
}

// GoogleTest builds a new fixture for each test, so each starts with its own scene, renderer and
// empty text cache. The exact cache counts checked below depend on that.
class TextTest : public ::testing::Test, public RenderWorld {
 protected:
  void SetUp() override {
    if (!text.HasFont()) GTEST_SKIP() << "Noto Sans is not installed (fonts-noto-core)";
  }
};

TEST_F(TextTest, MeasureWrapsIntoMoreLinesWhenNarrower) {
  const TextFormat format{.fontSize = 40};
  const std::string sentence = "The quick brown fox jumps over the lazy dog";
  const engine::Vec2 oneLine = text.MeasureText(sentence, format, 0);
  const engine::Vec2 wide = text.MeasureText(sentence, format, 2000);
  const engine::Vec2 narrow = text.MeasureText(sentence, format, 300);
  EXPECT_EQ(oneLine, wide) << "a width it fits in changes nothing";
  EXPECT_GT(oneLine.x, 300);
  EXPECT_LE(narrow.x, 300);
  const auto& layout = text.Layout(sentence, format, 300);
  ASSERT_GE(layout.lines.size(), 3u);
  // Each line but the last adds one line height, and the last adds the height of a single line.
  // Four lines give 3 * lineHeight + oneLine.y.
  EXPECT_FLOAT_EQ(narrow.y, layout.lineHeight * static_cast<float>(layout.lines.size() - 1) + oneLine.y)
      << "lines stack one line height apart";

  const engine::Vec2 spaced = text.MeasureText(sentence, {.fontSize = 40, .lineSpacing = 2}, 300);
  EXPECT_EQ(spaced.x, narrow.x);
  // The ratio stays below 2 because the last line adds only its own height. With three lines, and
  // a line height equal to that of a single line, it is (2 * 2 + 1) / (2 + 1) = 1.67, hence the
  // bound of 1.5.
  EXPECT_GT(spaced.y, narrow.y * 1.5f) << "double line spacing";
  // Twice the font size should give about twice the width; 1.8 leaves room for glyph widths that
  // do not scale exactly.
  EXPECT_GT(text.MeasureText("Hello", {.fontSize = 80}).x, text.MeasureText("Hello", {.fontSize = 40}).x * 1.8f);
  EXPECT_GT(text.MeasureText("Hello", {.fontSize = 40, .style = engine::ui::FontStyle::Bold}).x,
            text.MeasureText("Hello", format).x)
      << "bold is wider";
}

TEST_F(TextTest, LabelDrawsInsideItsRectangleOnly) {
  const engine::Vec2 center{-100, 300};
  const engine::Vec2 size{600, 400};
  auto& label = Label("Label", center, size, "Hello there, this label wraps onto a few lines");
  label.color = Color::White();
  label.fontSize = 56;
  const Bitmap frame = Frame();
  const PixelBox rect = PixelBox::Of(center, size);
  const PixelBox ink = InkBounds(frame, kClearPixel);
  // An empty ink box has x0 at or past x1. Stopping here gives a clear message instead of
  // misleading results from the bounds below.
  ASSERT_LT(ink.x0, ink.x1) << "the label drew nothing";
  EXPECT_GE(ink.x0, rect.x0);
  EXPECT_LE(ink.x1, rect.x1);
  EXPECT_GE(ink.y0, rect.y0);
  EXPECT_LE(ink.y1, rect.y1);
  EXPECT_GT(ink.y1 - ink.y0, 2 * 56 / 2) << "wrapped: more than one line high";
  // A wrapped label still counts as one text, however many lines it has.
  EXPECT_EQ(ui.LastStats().texts, 1);
}

TEST_F(TextTest, AnUnwrappedLabelThatMayShrinkFitsItsLineIntoTheRectangle) {
  struct Case {
    const char* name;
    float minFontSize;
    bool fits;
  };
  // A minimum of 20 lets the font go down from 56 until the line fits. A minimum of 0 switches
  // shrinking off, so the line keeps its size and overflows. A minimum of 52 allows a cut of only
  // about 7 percent, which is not enough for this line.
  for (const Case& c : {Case{"shrinks to fit", 20, true}, Case{"runs past without a minimum", 0, false},
                        Case{"stops at its minimum", 52, false}}) {
    SCOPED_TRACE(c.name);
    const engine::Vec2 center{0, 0};
    const engine::Vec2 size{400, 120};
    auto& label = Label("Label", center, size, "A name far too long for its header");
    label.color = Color::White();
    label.fontSize = 56;
    label.wrap = false;
    label.minFontSize = c.minFontSize;
    // With the text starting at the left edge, an overflow shows on the right, so comparing x1
    // alone tells whether it fits.
    label.alignment = engine::ui::TextAlign::MiddleLeft;
    const Bitmap frame = Frame();
    const PixelBox rect = PixelBox::Of(center, size);
    const PixelBox ink = InkBounds(frame, kClearPixel);
    ASSERT_LT(ink.x0, ink.x1) << "the label drew nothing";
    EXPECT_EQ(ink.x1 <= rect.x1, c.fits) << ink.x1 << " against " << rect.x1;
    EXPECT_LT(ink.y1 - ink.y0, 56 * 2) << "one line";
    // The cases share one scene, so the label has to go before the next one is drawn, or its ink
    // would be measured along with the new label's.
    scene.DestroyImmediate(label.Owner());
  }
}

TEST_F(TextTest, WrappedLinesThatMayShrinkFitTheRectanglesHeight) {
  // The same label twice: at 0 the font stays at 44 and the wrapped lines are taller than the
  // rectangle, at 20 it may shrink until they fit.
  for (const float minFontSize : {0.0f, 20.0f}) {
    SCOPED_TRACE(minFontSize);
    const engine::Vec2 center{0, 0};
    const engine::Vec2 size{420, 110};
    auto& label = Label("Label", center, size, "An objective far too long for two lines at this size");
    label.color = Color::White();
    label.fontSize = 44;
    label.minFontSize = minFontSize;
    label.alignment = engine::ui::TextAlign::MiddleCenter;
    const PixelBox rect = PixelBox::Of(center, size);
    const PixelBox ink = InkBounds(Frame(), kClearPixel);
    ASSERT_LT(ink.x0, ink.x1) << "the label drew nothing";
    // Text centred vertically can overflow at the top and at the bottom, so both edges are
    // checked.
    const bool inside = ink.y0 >= rect.y0 && ink.y1 <= rect.y1;
    EXPECT_EQ(inside, minFontSize > 0) << ink.y0 << ".." << ink.y1 << " in " << rect.y0 << ".." << rect.y1;
    EXPECT_LE(ink.x1, rect.x1) << "still wrapped at the width";
    scene.DestroyImmediate(label.Owner());
  }
}

TEST_F(TextTest, AlignmentPlacesTheTextInEachNinthOfTheRectangle) {
  const engine::Vec2 size{900, 900};
  const PixelBox rect = PixelBox::Of({0, 0}, size);
  const int third = (rect.x1 - rect.x0) / 3;
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE("alignment " + std::to_string(a));
    // A fresh world for each alignment keeps earlier labels out of the frame. The fixture's own
    // world serves only for the font check in SetUp.
    RenderWorld w;
    auto& label = w.Label("Label", {0, 0}, size, "Hi");
    // The cast relies on the enum running left to right within a row and from the upper row to the
    // lower, starting at 0. Reordering it would break the column and row worked out below.
    label.alignment = static_cast<TextAlign>(a);
    label.fontSize = 60;
    const PixelBox ink = InkBounds(w.Frame(), kClearPixel);
    ASSERT_LT(ink.x0, ink.x1);
    const int column = a % 3;   // left, centre, right
    // Pixel boxes count y upwards. Alignment 0 gives column 0, row 2, the top left cell; 5 gives
    // column 2, row 1, the middle right; 8 gives column 2, row 0, the bottom right.
    const int row = 2 - a / 3;  // upper is the top third, counted from the bottom
    const PixelBox cell{rect.x0 + column * third, rect.y0 + row * third, rect.x0 + (column + 1) * third,
                        rect.y0 + (row + 1) * third};
    EXPECT_GE(ink.x0, cell.x0);
    EXPECT_LE(ink.x1, cell.x1);
    EXPECT_GE(ink.y0, cell.y0);
    EXPECT_LE(ink.y1, cell.y1);
  }
}

TEST_F(TextTest, TextIsTintedAndFadedLikeImages) {
  auto& label = Label("Label", {0, 0}, {800, 300}, "MMMM");
  // Large letters have strokes thick enough to hold fully covered pixels. Edge pixels are blended
  // with the background and would not match the label's colour within 3.
  label.fontSize = 120;
  label.alignment = TextAlign::MiddleCenter;
  label.color = kRed;
  Bitmap frame = Frame();
  bool sawRed = false;
  for (const Rgba8 p : frame.Pixels()) sawRed = sawRed || NearBy(p, kRedPixel, 3);
  EXPECT_TRUE(sawRed) << "glyph interiors take the label's colour";
  label.Owner().AddComponent<engine::ui::CanvasGroup>().alpha = 0;
  frame = Frame();
  EXPECT_GE(InkBounds(frame, kClearPixel).x0, InkBounds(frame, kClearPixel).x1) << "a hidden group hides text";
}

TEST_F(TextTest, AnUnchangedLabelIsRenderedOnce) {
  auto& label = Label("Label", {0, 0}, {600, 200}, "Cached");
  for (int i = 0; i < 3; ++i) (void)Frame();
  // The counter adds up from the start of the test, so each later figure is the previous one plus
  // the blocks rendered since.
  EXPECT_EQ(text.CacheStats().rendered, 1u);
  label.text = "Changed";
  (void)Frame();
  EXPECT_EQ(text.CacheStats().rendered, 2u);
  label.color.a = 0.5f;
  (void)Frame();
  EXPECT_EQ(text.CacheStats().rendered, 2u) << "a fade draws the same block";
  label.color = kRed;
  (void)Frame();
  EXPECT_EQ(text.CacheStats().rendered, 3u) << "drawing in software, a block comes in its label's colour";
}

TEST(TextRenderer, MissingFontsDrawNothingAndDoNotCrash) {
  std::vector<std::string> errors;
  // The sink is global and refers to the local vector, so it must be taken out before this test
  // returns.
  engine::device::SetLogSink([&errors](engine::device::Level level, std::string_view message) {
    if (level == engine::device::Level::Error) errors.emplace_back(message);
  });
  engine::render::TextRenderer none(
      {.fonts = {.regular = {"/nonexistent/font.ttf"}, .bold = {}, .italic = {}, .boldItalic = {}}});
  EXPECT_FALSE(none.HasFont());
  EXPECT_EQ(none.MeasureText("Hello", {.fontSize = 80}), engine::Vec2(0, 0));
  // Reset ahead of the ASSERT below, which returns from the test when it fails and would otherwise
  // leave the sink pointing at a dead vector.
  engine::device::SetLogSink({});
  ASSERT_EQ(errors.size(), 1u) << "one clear line, not one per size or per frame";
  EXPECT_NE(errors[0].find("/nonexistent/font.ttf"), std::string::npos) << errors[0];
  EXPECT_EQ(none.MeasureText("Hello", {}), engine::Vec2(0, 0));
  engine::backend::HeadlessBackend backend;
  engine::render::Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(kClear);
  // Without a font there is no block, so callers must check the result before they draw it.
  EXPECT_EQ(none.Render(renderer, "Hello", {}, 0, engine::render::HorizontalAlign::Left, 1), nullptr);
  renderer.EndFrame();
}

TEST(TextRenderer, EverySizeOpensFromTheFontFileReadOnce) {
  // A copy of the font that is gone once the first size has opened: a second size opening the
  // file again would find nothing.
  const std::filesystem::path original = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  if (!std::filesystem::exists(original)) GTEST_SKIP() << "Noto Sans is not installed";
  // The process id keeps test processes that run at the same time from sharing a directory and
  // deleting each other's copy.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("fibchat-font-once-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path copy = dir / "Sans.ttf";
  std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing);
  engine::render::TextRenderer text({.fonts = {.regular = {copy}, .bold = {}, .italic = {}, .boldItalic = {}}});
  ASSERT_TRUE(text.HasFont());
  // Measuring opens the font at size 40 while the copy still exists. Moving this below the removal
  // would defeat the test.
  const engine::Vec2 small = text.MeasureText("Hello", {.fontSize = 40});
  std::filesystem::remove_all(dir);

  const engine::Vec2 large = text.MeasureText("Hello", {.fontSize = 80});
  EXPECT_GT(large.x, small.x * 1.8f) << "the second size opened from the bytes kept";
  engine::backend::HeadlessBackend backend;
  engine::render::Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(kClear);
  // Measuring and rendering may load glyphs in different ways, so both sizes are also rendered
  // after the file has gone.
  for (const float size : {40.0f, 80.0f}) {
    const auto* block = text.Render(renderer, "Hello", {.fontSize = size}, 0, engine::render::HorizontalAlign::Left, 1);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_GT(block->pixelSize.x, size) << size;
  }
  renderer.EndFrame();
}

TEST(TextRenderer, MissingFallbackFontsLeaveTheirCharactersToNotoSans) {
  // Only the fallback fonts are replaced. Members left out of a designated initializer keep their
  // defaults, so the regular Noto Sans faces are still found. One fallback has a path that does
  // not exist and the others have none; both must end up the same.
  engine::render::TextRenderer latinOnly(
      {.fonts = {.arabic = {}, .arabicBold = {}, .cjk = "/nonexistent/cjk.ttc", .cjkBold = {}, .emoji = {}}});
  if (!latinOnly.HasFont()) GTEST_SKIP() << "Noto Sans is not installed";
  EXPECT_FALSE(latinOnly.GlyphProvided(engine::render::FontFace::Arabic, U'م'));
  EXPECT_FALSE(latinOnly.GlyphProvided(engine::render::FontFace::Cjk, U'你'));
  const auto& layout = latinOnly.Layout("hi مرحبا 你好 😀", {.fontSize = 40}, 0);
  ASSERT_EQ(layout.boxes.size(), 1u);
  for (const auto& run : layout.boxes[0].runs) EXPECT_EQ(run.face, engine::render::FontFace::Sans);
  // Also guards the loop above, which would pass without checking anything if the line had no
  // runs.
  EXPECT_GT(layout.size.x, 0) << "boxes still take room, so the player sees something is missing";
}

}  // namespace

TEST_F(TextTest, WrappedLinesStayInsideTheWrapWidthAtAnyScale) {
  // Lines are broken in canvas units and drawn at screen resolution; the drawn block must not
  // come out wider than the width it was broken at, whatever the font size and screen scale.
  const std::string sentence = "Somebody ate the last slice of pizza, and I would very much like to know who it was";
  const float wrap = 600;
  engine::render::Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(kClear);
  for (const float scale : {0.5f, 0.5556f, 0.6667f, 1.0f}) {
    // Sizes 30 to 69 in steps of 3 at four scales give 56 combinations, since rounding of glyph
    // widths differs from one to the next.
    for (int size = 30; size <= 70; size += 3) {
      SCOPED_TRACE("size " + std::to_string(size) + " at scale " + std::to_string(scale));
      const TextFormat format{.fontSize = static_cast<float>(size)};
      const auto* block = text.Render(renderer, sentence, format, wrap, engine::render::HorizontalAlign::Left, scale);
      ASSERT_NE(block, nullptr);
      // The extra pixel allows for rounding up to whole pixels. At scale 0.5556 the wrap width is
      // 333.36 pixels, so the block may be up to 334.36 wide.
      EXPECT_LE(block->pixelSize.x, wrap * scale + 1);
      // The lower bound catches a block that stays inside the limit only because its text came out
      // too small or was cut off.
      EXPECT_GE(block->pixelSize.x, text.MeasureText(sentence, format, wrap).x * scale * 0.95f)
          << "not much smaller either";
    }
  }
  renderer.EndFrame();
}

namespace {

using engine::render::DrawTextBlock;
using engine::render::FontFace;
using engine::render::HorizontalAlign;

/// A block drawn alone at the bottom-left of a frame, as a label of colour `tint` would be.
struct DrawnBlock {
  Bitmap frame;
  // Size in pixels, left at zero when the text renderer returned no block.
  engine::Vec2 size{0, 0};
  // Whether the block carries a second texture for glyphs that have their own colour, such as
  // emoji and coloured spans, which the tint must not change.
  bool hasFixedColor = false;
};

// Renders and draws one block in a frame of its own and reads the result back. When there is no
// block, the frame holds only the clear colour and the other fields keep their defaults.
DrawnBlock DrawBlock(RenderWorld& w, const std::string& s, const TextFormat& format, float wrap, HorizontalAlign align,
                     Color tint) {
  engine::render::Renderer& renderer = w.backend.GetRenderer();
  renderer.BeginFrame(kClear);
  DrawnBlock out;
  if (const auto* block = w.text.Render(renderer, s, format, wrap, align, 1)) {
    // The target rectangle is exactly the block's pixel size and the scale is 1, so the block is
    // drawn without being stretched.
    DrawTextBlock(renderer, *block, engine::Rect{0, 0, block->pixelSize.x, block->pixelSize.y}, tint);
    out.size = block->pixelSize;
    out.hasFixedColor = block->fixedColor.Valid();
  }
  renderer.EndFrame();
  out.frame = renderer.ReadFrame();
  return out;
}

bool Any(const Bitmap& frame, const std::function<bool(Rgba8)>& test) {
  for (const Rgba8 p : frame.Pixels()) {
    if (test(p)) return true;
  }
  return false;
}

// Needs strong red and green with weak blue. White fails on blue and pure red fails on green,
// while the span colour #FFD020, which is 255, 208, 32, passes.
bool Yellow(Rgba8 p) { return p.r > 180 && p.g > 140 && p.b < 120; }

class FontChainLabelTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // GTEST_SKIP in the base SetUp returns only from that function, so without this check the code
    // below would go on with no font loaded.
    if (IsSkipped()) return;
    if (!text.GlyphProvided(FontFace::Arabic, U'م') || !text.GlyphProvided(FontFace::Cjk, U'你') ||
        !text.GlyphProvided(FontFace::Emoji, U'😀')) {
      GTEST_SKIP() << "the Noto fonts are not installed (fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji)";
    }
  }
};

TEST_F(FontChainLabelTest, EmojiKeepTheirColoursWhateverTheLabelColour) {
  const TextFormat format{.fontSize = 80};
  // 😀 is a yellow face: yellow can only come from the emoji's own colours.
  const DrawnBlock white = DrawBlock(*this, "MM 😀", format, 0, HorizontalAlign::Left, Color::White());
  ASSERT_TRUE(white.hasFixedColor);
  EXPECT_TRUE(Any(white.frame, Yellow)) << "a white label: the emoji is in colour, not grey or white";
  const DrawnBlock red = DrawBlock(*this, "MM 😀", format, 0, HorizontalAlign::Left, kRed);
  EXPECT_TRUE(Any(red.frame, Yellow)) << "a red label does not tint the emoji";
  EXPECT_TRUE(Any(red.frame, [](Rgba8 p) { return NearBy(p, kRedPixel, 3); })) << "but it does tint the letters";
  // Alpha 0 separates the two parts of the tint: an emoji ignores the label's colour but must
  // still fade with it.
  const DrawnBlock hidden = DrawBlock(*this, "MM 😀", format, 0, HorizontalAlign::Left, Color::White().WithAlpha(0));
  EXPECT_FALSE(Any(hidden.frame, [](Rgba8 p) { return !(p == kClearPixel); })) << "the label's alpha still applies";
  const DrawnBlock plain = DrawBlock(*this, "MM", format, 0, HorizontalAlign::Left, Color::White());
  EXPECT_FALSE(plain.hasFixedColor) << "plain text costs one texture";
}

TEST_F(FontChainLabelTest, ColouredSpansKeepTheirColourAndTheRestIsTinted) {
  const TextFormat rich{.fontSize = 80, .richText = true};
  const DrawnBlock drawn = DrawBlock(*this, "<color=#FFD020>MM</color>MM", rich, 0, HorizontalAlign::Left, kBlue);
  EXPECT_TRUE(Any(drawn.frame, Yellow)) << "the coloured span";
  EXPECT_TRUE(Any(drawn.frame, [](Rgba8 p) { return NearBy(p, kBluePixel, 3); })) << "the rest takes the label colour";
  const TextFormat off{.fontSize = 80};
  // With richText off all eight characters are measured, with it on only the bold "x", so a factor
  // of 3 is well within reach.
  EXPECT_GT(text.MeasureText("<b>x</b>", off).x, text.MeasureText("<b>x</b>", rich).x * 3)
      << "without richText the tags are text";
}

TEST_F(FontChainLabelTest, MeasureTextAgreesWithTheDrawnBlock) {
  const TextFormat plain{.fontSize = 40};
  const TextFormat rich{.fontSize = 40, .richText = true};
  struct Case {
    const char* name;
    std::string text;
    TextFormat format;
    float wrap;
  };
  const Case cases[] = {
      {"Latin", "Hello there, how are you?", plain, 0},
      {"wrapped", "Somebody ate the last slice of pizza and I want to know who", plain, 400},
      {"rich sizes", "small <size=80>BIG</size> <b>bold</b> <i>slanted</i>", rich, 0},
      {"a big line among small ones", "one\n<size=90>two</size>\nthree", rich, 0},
      {"Arabic with digits", "عمري 25 سنة", plain, 0},
      {"Japanese", "今日はいい天気ですね", plain, 0},
      {"Korean", "안녕하세요 반가워요", plain, 0},
      {"emoji", "ok 👍🏽 🇯🇵 👨‍👩‍👧‍👦", plain, 0},
  };
  engine::render::Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(kClear);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& s = c.text;
    const engine::Vec2 measured = text.MeasureText(s, c.format, c.wrap);
    const auto* block = text.Render(renderer, s, c.format, c.wrap, HorizontalAlign::Center, 1);
    ASSERT_NE(block, nullptr);
    // The width tolerance grows with the text, because small differences between glyph widths add
    // up along a line: 400 units allow 2 + 8 = 10. Height has no such build-up and gets a flat 2.
    EXPECT_NEAR(block->CanvasSize().x, measured.x, 2 + measured.x * 0.02f);
    EXPECT_NEAR(block->CanvasSize().y, measured.y, 2);
  }
  renderer.EndFrame();
}

TEST_F(FontChainLabelTest, CjkWrapsBetweenCharactersWithoutSpaces) {
  // The length of the sentence matters, because the lower bound on width below applies to the last
  // line too. With characters about 40 units wide, seven fit into 300, so these 21 fill three
  // lines; a text leaving a short last line would fail.
  const std::string sentence = "今天天气很好我们去公园散步吧然后一起吃饭。";
  const TextFormat format{.fontSize = 40};
  const auto& layout = text.Layout(sentence, format, 300);
  ASSERT_GE(layout.lines.size(), 2u);
  std::string joined;
  for (const auto& line : layout.lines) {
    EXPECT_LE(line.width, 300);
    EXPECT_GT(line.width, 200) << "lines are filled, not broken early";
    EXPECT_FALSE(line.text.starts_with("。")) << "closing punctuation never starts a line";
    joined += line.text;
  }
  // With no spaces in the sentence a break has nothing to drop, so joining the lines must give it
  // back byte for byte.
  EXPECT_EQ(joined, sentence) << "nothing is lost or added at the breaks";
}

TEST_F(FontChainLabelTest, ArabicLineIsLaidOutInVisualOrder) {
  // "John said he is 25 years old": read right to left, the name and the number left to right.
  const auto& layout = text.Layout("قال John إن عمره 25 سنة", {.fontSize = 40}, 0);
  ASSERT_EQ(layout.boxes.size(), 1u);
  EXPECT_TRUE(layout.boxes[0].rtl);
  std::vector<std::string> words;
  std::vector<bool> rtl;
  // Starts below zero so that a first run placed at x = 0 passes the strictly increasing check.
  float x = -1;
  for (const auto& run : layout.boxes[0].runs) {
    EXPECT_GT(run.x, x) << "runs go left to right";
    x = run.x;
    // Runs come in visual order, but begin and end are byte offsets into the logical text, so each
    // piece reads in its normal spelling. Spaces at its ends are trimmed because which run they
    // fall into is not what is tested.
    std::string s = layout.content.text.substr(run.begin, run.end - run.begin);
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // A run holding nothing but spaces is skipped in both lists, which keeps words and directions
    // paired by index.
    if (s.empty()) continue;
    words.push_back(s);
    rtl.push_back(run.rtl);
  }
  // "إن عمره" stays one entry, since two neighbouring Arabic words form a single right-to-left
  // run. The number and the name split the rest of the sentence.
  EXPECT_EQ(words, (std::vector<std::string>{"سنة", "25", "إن عمره", "John", "قال"}));
  EXPECT_EQ(rtl, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(FontChainLabelTest, RightToLeftParagraphInALeftAlignedLabelIsFlushRight) {
  const DrawnBlock drawn = DrawBlock(*this, "مرحبا", {.fontSize = 40}, 400, HorizontalAlign::Left, Color::White());
  // A right-to-left line can sit at the right edge of the wrap width only if the block is that
  // wide, so its size is 400 and not the width of the word.
  EXPECT_EQ(drawn.size.x, 400) << "the block spans the wrap width";
  const PixelBox ink = InkBounds(drawn.frame, kClearPixel);
  ASSERT_LT(ink.x0, ink.x1);
  EXPECT_GT(ink.x0, 200);
  // Ten pixels are left for the blank space a glyph may have at its side.
  EXPECT_GE(ink.x1, 390);
  const DrawnBlock english = DrawBlock(*this, "Hello", {.fontSize = 40}, 400, HorizontalAlign::Left, Color::White());
  EXPECT_LT(english.size.x, 200) << "left-to-right text keeps its own width";
}

TEST_F(FontChainLabelTest, CjkFaceAndRichTextAreInTheBlockKey) {
  engine::render::Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(kClear);
  (void)text.Render(renderer, "骨", {.fontSize = 40}, 0, HorizontalAlign::Left, 1);
  (void)text.Render(renderer, "骨", {.fontSize = 40}, 0, HorizontalAlign::Left, 1);
  // Two identical requests and one rendering: the second is served from the cache. This is the
  // baseline for the counts below.
  EXPECT_EQ(text.CacheStats().rendered, 1u);
  text.SetCjkFace(engine::render::CjkFace::Japanese);
  (void)text.Render(renderer, "骨", {.fontSize = 40}, 0, HorizontalAlign::Left, 1);
  EXPECT_EQ(text.CacheStats().rendered, 2u) << "another face draws the character differently";
  (void)text.Render(renderer, "骨", {.fontSize = 40, .richText = true}, 0, HorizontalAlign::Left, 1);
  // The text has no tags and would look the same, yet the flag alone makes a separate entry,
  // because the key is made from the request and not from the result.
  EXPECT_EQ(text.CacheStats().rendered, 3u);
  renderer.EndFrame();
}

}  // namespace
