// The UI widgets together in the running game, with real text: a masked, scrolling chat of
// bubbles that fit their wrapped texts, and a winding path drawn as a polyline. The runtime lays
// the UI out every frame and before a capture, so what was just built is drawn settled.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/polyline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_fitter.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "tests/support/test_game.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace ui = engine::ui;

// The scrolled-chat test compares a pixel with these same three bytes written out as a literal, so
// a new colour here has to be repeated there.
constexpr Color kBackground = Color::FromBytes(236, 229, 221);
// Limits the wrapped text alone. The bubble's padding comes on top, so the widest bubble is 560 +
// 44 + 36 = 640 units.
constexpr float kMaxTextWidth = 560;
constexpr ui::Padding kBubblePadding{.left = 44, .right = 36, .top = 22, .bottom = 26};
// Shared by the content's layout and by the heights the tests expect, so the two cannot drift
// apart.
constexpr float kSpacing = 24;

/// One message: a row across the content holding a bubble that fits its text, on the left for
/// the other person and on the right for the player.
SceneObject& AddMessage(engine::Scene& scene, SceneObject& content, const std::string& text, bool mine) {
  // The row starts with no size: the content's layout gives it the full width, and its own layout
  // gives it the bubble's height. Without a row in between, the content would stretch the bubble
  // itself to the full width.
  SceneObject& row = ui::CreateRect(scene, {.name = "Row", .parent = &content, .size = {0, 0}});
  // No padding or spacing is set, so a row ends up exactly as high as its one bubble. The height
  // sums in the tests rely on that.
  row.AddComponent<ui::VerticalLayout>().fitHeight = true;
  // VerticalLayout only places children vertically, so the corner anchor and the 24-unit inset
  // survive the layout. In a row from -500 to 500, the player's bubble ends at 476 and the other
  // person's starts at -476.
  SceneObject& bubble = ui::CreateImage(scene, {.name = "Bubble",
                                                .parent = &row,
                                                .anchor = mine ? ui::Anchor::TopRight : ui::Anchor::TopLeft,
                                                .position = {mine ? -24.0f : 24.0f, 0},
                                                .sprite = mine ? "bubble_right" : "bubble_left",
                                                .color = mine ? Color::FromBytes(220, 248, 198) : Color::White(),
                                                .raycastTarget = false});
  SceneObject& label = ui::CreateText(scene, {.name = "Text",
                                              .parent = &bubble,
                                              .text = text,
                                              .fontSize = 40,
                                              .color = Color::FromBytes(30, 30, 30),
                                              .alignment = ui::TextAlign::UpperLeft});
  // The fitter sits on the bubble but measures the label below it: the bubble takes the text's
  // size plus the padding, and the label is inset by that padding.
  auto& fitter = bubble.AddComponent<ui::TextFitter>();
  fitter.target = label.GetComponent<ui::Text>();
  fitter.maxWidth = kMaxTextWidth;
  fitter.padding = kBubblePadding;
  // Keeps a one-line bubble from getting too flat. The tests use the same 96 as their measure of a
  // single line.
  fitter.minHeight = 96;
  return bubble;
}

// Passed to the test game as its build callback. It only creates objects and settings; the row,
// bubble and content sizes stay at their starting values until a layout pass runs.
void BuildChat(engine::Scene& scene) {
  auto& sprites = scene.GetService<engine::render::SpriteRegistry>();
  // The names have to match the sprite names AddMessage gives its bubbles.
  sprites.Register("bubble_left", engine::render::BubbleSpec{.tail = engine::render::TailSide::Left});
  sprites.Register("bubble_right", engine::render::BubbleSpec{.tail = engine::render::TailSide::Right});

  SceneObject& canvas = ui::CreateCanvas(scene);
  ui::CreateImage(scene, {.name = "Background",
                          .parent = &canvas,
                          .anchor = ui::Anchor::Stretch,
                          .size = {0, 0},
                          .color = kBackground,
                          .raycastTarget = false});
  // Spans x from -500 to 500 and y from -400 to 800 on the canvas. Its colour differs from the
  // background's, which lets a pixel just outside it be told apart from one inside.
  SceneObject& viewport = ui::CreateImage(scene, {.name = "Viewport",
                                                  .parent = &canvas,
                                                  .position = {0, 200},
                                                  .size = {1000, 1200},
                                                  .color = Color::FromBytes(245, 240, 232)});
  viewport.AddComponent<ui::RectMask>();
  auto& scroll = viewport.AddComponent<ui::ScrollRect>();
  // Stretched across the viewport's top edge, so the width follows the viewport, while the height
  // starts at 0 and is left to the layout below.
  SceneObject& content =
      ui::CreateRect(scene, {.name = "Content", .parent = &viewport, .anchor = ui::Anchor::StretchTop, .size = {0, 0}});
  scroll.content = ui::RectOf(content);
  auto& list = content.AddComponent<ui::VerticalLayout>();
  // Together these make the 48 that StackedHeight starts from.
  list.padding = {.top = 24, .bottom = 24};
  list.spacing = kSpacing;
  list.fitHeight = true;
  // The rows are created 0 wide. Without this, both kinds of bubble would hang from the middle of
  // the content instead of from its opposite edges.
  list.childForceExpandWidth = true;

  // The tests address these by index: 0 is a short message from the other person, 1 is the
  // player's, 2 has to wrap, and 3 has to stay narrow.
  const std::vector<std::pair<std::string, bool>> messages{
      {"Hey! Are you there?", false},
      {"Yes, just got home. What's up?", true},
      {"I found the old photos from the trip to the lake, the ones we thought were lost when "
       "the phone fell into the water.",
       false},
      {"No way!", true},
      {"Send them over, I want to see the one with the boat and the very confused duck.", true},
      {"Give me a minute.", false},
  };
  for (const auto& [text, mine] : messages) AddMessage(scene, content, text, mine);

  // The level list's winding path, in a strip below the chat.
  SceneObject& path = ui::CreateRect(
      scene,
      {.name = "Path", .parent = &canvas, .anchor = ui::Anchor::Bottom, .position = {0, 260}, .size = {1000, 300}});
  auto& line = path.AddComponent<ui::Polyline>();
  // Both ends are included, giving 301 points. As t runs from 0 to 1, x goes from -450 to 450 and
  // the sine passes through two full waves; at i = 150, x is 0 and one wave is complete. The peaks
  // of 110 plus half the thickness stay inside the 300-unit strip.
  for (int i = 0; i <= 300; ++i) {
    const float t = static_cast<float>(i) / 300.0f;
    line.points.push_back({-450 + 900 * t, 110 * std::sin(t * 4 * 3.14159265f)});
  }
  line.thickness = 18;
  line.color = Color::FromBytes(90, 140, 230);
}

struct ChatGame {
  ChatGame()
      : game({.build = BuildChat}),
        viewport(ui::RectOf(*game.Get("Canvas/Viewport"))),
        content(ui::RectOf(*game.Get("Canvas/Viewport/Content"))),
        scroll(*viewport.Owner().GetComponent<ui::ScrollRect>()) {}

  // Rows stand in the order their messages were added, and each row's only child is its bubble.
  [[nodiscard]] SceneObject& Bubble(std::size_t row) const { return content.Owner().Child(row).Child(0); }
  [[nodiscard]] float BubbleHeight(std::size_t row) const { return ui::RectOf(Bubble(row)).Size().y; }
  /// What the content's stacking adds up to: the padding, every row and the gaps between them.
  [[nodiscard]] float StackedHeight() const {
    // The content's top and bottom padding, 24 each; the bubble's own padding is already part of
    // its height.
    float height = 48;
    // A gap is added before every row but the first, so six rows have five gaps, 120 units.
    for (std::size_t i = 0; i < content.Owner().ChildCount(); ++i) height += BubbleHeight(i) + (i > 0 ? kSpacing : 0);
    return height;
  }

  // Must stay the first member: members are initialised in declaration order, and the references
  // below are looked up in the scene this game builds.
  support::TestGame game;
  ui::RectTransform& viewport;
  ui::RectTransform& content;
  ui::ScrollRect& scroll;
};

TEST(ChatWidgets, ACaptureRightAfterBuildingShowsTheLaidOutChat) {
  ChatGame chat;
  EXPECT_FLOAT_EQ(chat.content.Size().y, 0) << "nothing laid out before a frame or a draw";
  const auto shot = std::filesystem::path(::testing::TempDir()) / "ui_widgets_chat.png";
  // Capturing lays the UI out before drawing, so every size checked below is settled although no
  // frame was stepped.
  ASSERT_TRUE(chat.game.Capture(shot));
  std::cout << "chat capture: " << shot.string() << "\n";

  const float oneLine = chat.BubbleHeight(0);
  EXPECT_GE(oneLine, 96);
  // The factor stays below 2 because one line's height already includes the padding, which does
  // not grow with the number of lines.
  EXPECT_GT(chat.BubbleHeight(2), oneLine * 1.8f) << "the long message wraps onto several lines";
  // Wrapped text takes the whole maximum width, not that of its longest line, so the result is
  // exactly 560 + 80.
  EXPECT_NEAR(ui::RectOf(chat.Bubble(2)).Size().x, kMaxTextWidth + kBubblePadding.Horizontal(), 0.05f);
  EXPECT_LT(ui::RectOf(chat.Bubble(3)).Size().x, 300) << "a short message makes a narrow bubble";
  EXPECT_NEAR(chat.content.Size().y, chat.StackedHeight(), 0.05f);
  // The player's bubbles hang from the right edge, the other person's from the left.
  const auto mine = ui::RectOf(chat.Bubble(1)).WorldCorners();
  // Corner 0 is the bottom left, 1 the top left and 2 the top right.
  const auto theirs = ui::RectOf(chat.Bubble(0)).WorldCorners();
  EXPECT_NEAR(mine[2].x, 500 - 24, 0.05f);
  EXPECT_NEAR(theirs[0].x, -500 + 24, 0.05f);
}

TEST(ChatWidgets, ANewLongMessageGrowsTheContentAndTheNewestCanBeShown) {
  ChatGame chat;
  // Settles the first six messages; otherwise the height remembered next would still be 0.
  chat.game.StepFrames(1);
  const float before = chat.content.Size().y;
  SceneObject& bubble = AddMessage(chat.game.GetScene(), chat.content.Owner(),
                                   "That duck still follows me in my dreams, quacking about the "
                                   "sandwich we never shared with it. Every night.",
                                   false);
  chat.game.StepFrames(1);
  const float added = ui::RectOf(bubble).Size().y;
  EXPECT_GT(added, 2 * 96.0f) << "three lines or more";
  EXPECT_NEAR(chat.content.Size().y, before + kSpacing + added, 0.05f);

  // The chat panel shows the newest message by scrolling to the bottom; it stays there.
  ASSERT_GT(chat.content.Size().y, chat.viewport.Size().y);
  // The offset comes from the sizes as they are now, so the new message has to be laid out first.
  // The frame stepped afterwards shows that the per-frame clamping leaves the offset alone.
  chat.scroll.ScrollToBottom();
  chat.game.StepFrames(1);
  EXPECT_NEAR(chat.scroll.Offset(), chat.content.Size().y - chat.viewport.Size().y, 0.05f);
  const auto bubbleCorners = ui::RectOf(bubble).WorldCorners();
  const auto viewCorners = chat.viewport.WorldCorners();
  EXPECT_NEAR(bubbleCorners[0].y, viewCorners[0].y + 24, 0.05f) << "the newest bubble sits above the bottom padding";

  const auto shot = std::filesystem::path(::testing::TempDir()) / "ui_widgets_chat_scrolled.png";
  ASSERT_TRUE(chat.game.Capture(shot));
  std::cout << "scrolled chat capture: " << shot.string() << "\n";
  // The first bubble is scrolled out above the viewport: masked, only the background shows there.
  const auto hidden = ui::RectOf(chat.Bubble(0)).WorldCorners();
  const Vec2 centre{(hidden[0].x + hidden[2].x) / 2, (hidden[0].y + hidden[2].y) / 2};
  // If the bubble still overlapped the view, its centre could lie inside the mask and the pixel
  // would prove nothing. The centre must also remain below the canvas's top edge at 960 to have a
  // pixel at all.
  ASSERT_GT(hidden[0].y, viewCorners[1].y) << "wholly above the view";
  const engine::render::Bitmap frame = chat.game.GetRuntime().GetBackend().GetRenderer().ReadFrame();
  const Vec2 px = chat.game.CanvasToScreen(centre);
  // A bubble drawn despite the mask would show white here.
  EXPECT_EQ(frame.AtYUp(static_cast<int>(px.x), static_cast<int>(px.y)), (engine::render::Rgba8{236, 229, 221, 255}));
}

}  // namespace
