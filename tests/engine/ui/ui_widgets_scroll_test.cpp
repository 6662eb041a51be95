// ScrollRect in the running game: drags move the content by the pointer's move in canvas units
// and the content's offset stays within [0, contentHeight − viewportHeight] every frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/test_game.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr float kViewportHeight = 800;  // canvas units; the 540 × 960 screen has 2 per pixel

/// A game with a masked 800 × 800 viewport in the middle of the canvas and a content of
/// `contentHeight` hung from its top.
struct ScrollGame {
  explicit ScrollGame(float contentHeight)
      : game({.build =
                  [contentHeight](engine::Scene& scene) {
                    SceneObject& canvas = ui::CreateCanvas(scene);
                    SceneObject& viewport =
                        ui::CreateImage(scene, {.name = "Viewport", .parent = &canvas, .size = {800, kViewportHeight}});
                    viewport.AddComponent<ui::RectMask>();
                    auto& scrollRect = viewport.AddComponent<ui::ScrollRect>();
                    SceneObject& list = ui::CreateRect(scene, {.name = "Content",
                                                               .parent = &viewport,
                                                               .anchor = ui::Anchor::StretchTop,
                                                               .size = {0, contentHeight}});
                    scrollRect.content = ui::RectOf(list);
                  }}),
        scroll(*game.Get("Canvas/Viewport")->GetComponent<ui::ScrollRect>()),
        content(ui::RectOf(*game.Get("Canvas/Viewport/Content"))) {}

  [[nodiscard]] float Offset() const { return content.AnchoredPosition().y; }
  void SetOffset(float y) { content.SetAnchoredPosition({0, y}); }
  /// Drags from the viewport's centre by `dy` screen pixels (up is positive), in two moves.
  void DragBy(float dy) {
    const Vec2 from = game.CanvasToScreen({0, 0});
    const std::vector<Vec2> path{from, from + Vec2{0, dy / 2}, from + Vec2{0, dy}};
    game.Drag(path);
  }

  support::TestGame game;
  ui::ScrollRect& scroll;
  ui::RectTransform& content;
};

TEST(ScrollRect, ContentShorterThanTheViewportSitsAtTheTop) {
  ScrollGame s(300);
  s.SetOffset(150);
  s.game.StepFrames(1);
  EXPECT_FLOAT_EQ(s.Offset(), 0);
  EXPECT_FLOAT_EQ(s.scroll.ScrollRange(), 0);
  s.DragBy(100);
  EXPECT_FLOAT_EQ(s.Offset(), 0) << "nothing to scroll";
}

TEST(ScrollRect, DragMovesTheContentByThePointersMoveInCanvasUnits) {
  ScrollGame s(3000);
  s.DragBy(100);  // 100 px up: 200 canvas units
  EXPECT_NEAR(s.Offset(), 200, 0.01f);
  EXPECT_FALSE(s.scroll.IsDragging());
  s.DragBy(-30);
  EXPECT_NEAR(s.Offset(), 140, 0.01f);
}

TEST(ScrollRect, DragsBeyondTheEndsStopAtThem) {
  struct Case {
    const char* name;
    float start;
    float dragPx;
    float expected;
  };
  constexpr float kRange = 3000 - kViewportHeight;
  const Case cases[] = {
      {"down past the top", 100, -200, 0},
      {"up past the bottom", kRange - 100, 200, kRange},
      {"far past the bottom", 0, 2000, kRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollGame s(3000);
    s.SetOffset(c.start);
    s.DragBy(c.dragPx);
    EXPECT_NEAR(s.Offset(), c.expected, 0.01f);
  }
  // Overshooting is not remembered: the way back moves at once.
  ScrollGame s(3000);
  s.DragBy(-300);
  s.DragBy(50);
  EXPECT_NEAR(s.Offset(), 100, 0.01f);
}

TEST(ScrollRect, ShrinkingContentSnapsBackAndTheNewestMessageStaysInView) {
  ScrollGame s(3000);
  // The chat shows its newest message by setting the offset itself.
  s.SetOffset(3000 - kViewportHeight);
  s.game.StepFrames(1);
  EXPECT_FLOAT_EQ(s.Offset(), 2200) << "within range: left as set";

  s.content.SetSize({s.content.Size().x, 1000});
  s.game.StepFrames(1);
  EXPECT_FLOAT_EQ(s.Offset(), 200);
  s.content.SetSize({s.content.Size().x, 500});
  s.game.StepFrames(1);
  EXPECT_FLOAT_EQ(s.Offset(), 0);

  s.content.SetSize({s.content.Size().x, 1800});
  s.scroll.ScrollToBottom();
  EXPECT_FLOAT_EQ(s.Offset(), 1000);
  s.scroll.SetOffset(-50);
  EXPECT_FLOAT_EQ(s.Offset(), 0);
}

}  // namespace
