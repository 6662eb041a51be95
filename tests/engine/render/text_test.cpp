// Text: line breaking, measuring and drawing labels with Noto Sans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_layout.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::render::BreakLines;
using engine::render::TextFormat;
using engine::render::TextLine;
using engine::ui::TextAlign;

// One unit per byte: breaking is then plain to read off the strings.
float Chars(std::string_view s) { return static_cast<float>(s.size()); }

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" at " + std::to_string(c.width));
    const std::vector<TextLine> lines = BreakLines(c.text, c.width, Chars);
    EXPECT_EQ(Texts(lines), c.lines);
    for (const TextLine& l : lines) EXPECT_EQ(l.width, Chars(l.text));
  }
}

TEST(BreakLines, NeverSplitsAUtf8Character) {
  // "é" is two bytes: a two-unit line holds one of them, never half of one.
  const std::vector<TextLine> lines = BreakLines("ééé", 3, Chars);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"é", "é", "é"}));
}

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
  EXPECT_FLOAT_EQ(narrow.y, layout.lineHeight * static_cast<float>(layout.lines.size() - 1) + oneLine.y)
      << "lines stack one line height apart";

  const engine::Vec2 spaced = text.MeasureText(sentence, {.fontSize = 40, .lineSpacing = 2}, 300);
  EXPECT_EQ(spaced.x, narrow.x);
  EXPECT_GT(spaced.y, narrow.y * 1.5f) << "double line spacing";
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
  ASSERT_LT(ink.x0, ink.x1) << "the label drew nothing";
  EXPECT_GE(ink.x0, rect.x0);
  EXPECT_LE(ink.x1, rect.x1);
  EXPECT_GE(ink.y0, rect.y0);
  EXPECT_LE(ink.y1, rect.y1);
  EXPECT_GT(ink.y1 - ink.y0, 2 * 56 / 2) << "wrapped: more than one line high";
  EXPECT_EQ(ui.LastStats().texts, 1);
}

TEST_F(TextTest, AlignmentPlacesTheTextInEachNinthOfTheRectangle) {
  const engine::Vec2 size{900, 900};
  const PixelBox rect = PixelBox::Of({0, 0}, size);
  const int third = (rect.x1 - rect.x0) / 3;
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE("alignment " + std::to_string(a));
    RenderWorld w;
    auto& label = w.Label("Label", {0, 0}, size, "Hi");
    label.alignment = static_cast<TextAlign>(a);
    label.fontSize = 60;
    const PixelBox ink = InkBounds(w.Frame(), kClearPixel);
    ASSERT_LT(ink.x0, ink.x1);
    const int column = a % 3;    // left, centre, right
    const int row = 2 - a / 3;   // upper is the top third, counted from the bottom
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
  EXPECT_EQ(text.CacheStats().rendered, 1u);
  label.text = "Changed";
  (void)Frame();
  EXPECT_EQ(text.CacheStats().rendered, 2u);
}

TEST(TextRenderer, MissingFontsDrawNothingAndDoNotCrash) {
  engine::render::TextRenderer none({.fonts = {.regular = {"/nonexistent/font.ttf"},
                                               .bold = {},
                                               .italic = {},
                                               .boldItalic = {}}});
  EXPECT_FALSE(none.HasFont());
  EXPECT_EQ(none.MeasureText("Hello", {}), engine::Vec2(0, 0));
  engine::backend::HeadlessBackend backend;
  engine::render::Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(kClear);
  EXPECT_EQ(none.Render(renderer, "Hello", {}, 0, engine::render::HorizontalAlign::Left, 1), nullptr);
  renderer.EndFrame();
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
    for (int size = 30; size <= 70; size += 3) {
      SCOPED_TRACE("size " + std::to_string(size) + " at scale " + std::to_string(scale));
      const TextFormat format{.fontSize = static_cast<float>(size)};
      const auto* block = text.Render(renderer, sentence, format, wrap, engine::render::HorizontalAlign::Left, scale);
      ASSERT_NE(block, nullptr);
      EXPECT_LE(block->pixelSize.x, wrap * scale + 1);
      EXPECT_GE(block->pixelSize.x, text.MeasureText(sentence, format, wrap).x * scale * 0.95f) << "not much smaller either";
    }
  }
  renderer.EndFrame();
}
