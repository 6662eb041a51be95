// Layout pass: VerticalLayout stacks, TextFitter sizes to its text, and one pass settles nested
// layouts (a bubble's size reaches the list that stacks it) without measuring anything twice.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/text_fitter.h"
#include "engine/ui/vertical_layout.h"
#include "tests/engine/ui/ui_widgets_support.h"

namespace {

using namespace uiwidgets;
using engine::Rect;
using engine::ui::LayoutIgnore;
using engine::ui::Padding;
using engine::ui::TextFitter;
using engine::ui::VerticalLayout;

constexpr float kTolerance = 0.02f;  // the fitter's one-line slack, and float noise

// A rectangle's x and y are its lower left corner and y grows upwards, so an expected top edge has
// to be turned into a lower one by subtracting the height.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

TEST(VerticalLayout, StacksActiveChildrenFromTheTop) {
  struct Child {
    float height;
    bool active = true;
    bool ignored = false;
  };
  struct Case {
    const char* name;
    Padding padding;
    float spacing;
    bool fitHeight;
    std::vector<Child> children;
    // Runs parallel to the children, one entry for each, in the same order.
    std::vector<std::optional<float>> tops;  // distance below the list's top; nullopt: left alone
    float height;                            // the list's own height afterwards
  };
  // In the first case the tops are 20, then 20 + 100 + 10 = 130, then 130 + 200 + 10 = 340, and
  // the list ends at 340 + 50 + 30 = 420. A skipped child takes its gap with it: 100 + 10 + 50 =
  // 160.
  const Case cases[] = {
      {"spacing and padding", {.top = 20, .bottom = 30}, 10, true, {{100}, {200}, {50}}, {20, 130, 340}, 420},
      {"inactive child takes no room", {}, 10, true, {{100}, {500, false}, {50}}, {0, std::nullopt, 110}, 160},
      {"ignored child takes no room", {}, 10, true, {{100}, {500, true, true}, {50}}, {0, std::nullopt, 110}, 160},
      {"no children: the padding alone", {.top = 20, .bottom = 30}, 10, true, {}, {}, 50},
      {"own height kept without fitHeight", {.top = 5}, 0, false, {{100}, {200}}, {5, 105}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutWorld w;
    // The 1000 only survives where fitHeight is off, which is what the last case expects.
    SceneObject& list = w.Node("List", {600, 1000});
    auto& layout = list.AddComponent<VerticalLayout>();
    layout.padding = c.padding;
    layout.spacing = c.spacing;
    layout.fitHeight = c.fitHeight;
    std::vector<SceneObject*> children;
    for (const Child& wanted : c.children) {
      SceneObject& child = w.Node("Child", {200, wanted.height}, &list);
      // An arbitrary place that no case would produce by stacking, so a child that was moved can
      // be told from one left alone.
      Rt(child).SetAnchoredPosition({17, 123});
      child.SetActive(wanted.active);
      if (wanted.ignored) child.AddComponent<LayoutIgnore>();
      children.push_back(&child);
    }
    w.Layout();

    EXPECT_NEAR(Rt(list).Size().y, c.height, kTolerance);
    // Read after the pass, since fitting the height may move the list's top edge.
    const float listTop = LayoutWorld::CanvasRect(list).Max().y;
    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE(i);
      engine::ui::RectTransform& rect = Rt(*children[i]);
      EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 17) << "x is the child's own business";
      EXPECT_NEAR(rect.Size().y, c.children[i].height, kTolerance) << "heights are kept";
      if (!c.tops[i]) {
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 123) << "not moved";
        continue;
      }
      // Positions are measured from the list's top with y upwards, so a top of 130 becomes -130.
      // The next check compares the same edge on the canvas, independent of anchors.
      EXPECT_NEAR(rect.AnchoredPosition().y, -*c.tops[i], kTolerance);
      EXPECT_NEAR(LayoutWorld::CanvasRect(*children[i]).Max().y, listTop - *c.tops[i], kTolerance);
    }
  }
}

TEST(VerticalLayout, KeepsHorizontalPlacementAndStretchedHeights) {
  LayoutWorld w;
  SceneObject& list = w.Node("List", {600, 1000});
  list.AddComponent<VerticalLayout>().spacing = 10;
  // Hung from the right edge, 30 units in.
  SceneObject& right = w.Node("Right", {200, 100}, &list);
  // The horizontal anchor must survive the layout, while the vertical one at mid-height must not
  // keep the child from being stacked at the top.
  Rt(right).SetAnchors({1, 0.5f}, {1, 0.5f});
  Rt(right).SetPivot({1, 0.5f});
  Rt(right).SetAnchoredPosition({-30, 0});
  // Stretched over the list's height, 900 units less: 100 high.
  SceneObject& tall = w.Node("Stretched", {200, -900}, &list);
  // With anchors at both ends the size is relative to the list: 1000 - 900 = 100. The layout has
  // to stack by that resulting height, not by the negative number.
  Rt(tall).SetAnchors({0.5f, 0}, {0.5f, 1});
  w.Layout();

  const Rect listRect = LayoutWorld::CanvasRect(list);
  ExpectRectNear(LayoutWorld::CanvasRect(right), {listRect.Max().x - 30 - 200, listRect.Max().y - 100, 200, 100});
  // The second child starts after 100 units and a gap of 10, so its lower edge is 110 + 100 = 210
  // below the top. Centred at x = 0 and 200 wide, it begins at -100.
  ExpectRectNear(LayoutWorld::CanvasRect(tall), {-100, listRect.Max().y - 210, 200, 100});
}

TEST(VerticalLayout, ForceExpandWidthFillsTheInsideBeforeChildrenMeasure) {
  // The row must land in the same place whichever point of it the position refers to, so a centred
  // and a top left pivot are both tried.
  for (const engine::Vec2 pivot : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 1}}) {
    SCOPED_TRACE(pivot.x);
    LayoutWorld w;
    SceneObject& list = w.Node("List", {600, 1000});
    auto& layout = list.AddComponent<VerticalLayout>();
    layout.padding = {.left = 40, .right = 20};
    // The inside is 600 - 40 - 20 = 540 wide. The row has to get this width before its fitter
    // measures, or the text would be broken at the old 100 units and the row would come out 200
    // high instead of 50.
    layout.childForceExpandWidth = true;
    SceneObject& row = w.Node("Row", {100, 10}, &list);
    Rt(row).SetPivot(pivot);
    // 19 characters, 380 units: four lines at the row's first width, one at the expanded width.
    w.Label(row, "aaaa bbbb cccc dddd");
    // With no target set, the fitter measures the Text on its own object.
    auto& fitter = row.AddComponent<TextFitter>();
    // Leaves the width to the list, so that fitter and layout do not both set it; the fitter then
    // only decides the height.
    fitter.fitWidth = false;
    w.Layout();

    const Rect listRect = LayoutWorld::CanvasRect(list);
    ExpectRectNear(LayoutWorld::CanvasRect(row), {listRect.x + 40, listRect.Max().y - 50, 540, 50});
  }
}

TEST(TextFitter, SizesItsRectangleToTheText) {
  // FixedMeasurer at font size 40: 20 units a character, 50 a line.
  struct Case {
    const char* name;
    const char* text;
    float maxWidth;
    Padding padding;
    float minWidth = 0;
    float minHeight = 0;
    bool fitWidth = true;
    engine::Vec2 expected{};
  };
  // At 200 units a line holds 10 characters, so the 19 characters make two lines: 200 + 20 wide
  // and 100 + 10 high. At 100 units each word gets its own line. A maxWidth of 0 means no limit,
  // and with fitWidth off the text breaks at 220 - 20 = 200. Padding is written left, right, top,
  // bottom.
  const Case cases[] = {
      {"short text is narrower than maxWidth", "hello", 600, {10, 10, 5, 5}, 0, 0, true, {120, 60}},
      {"long text breaks at maxWidth", "aaaa bbbb cccc dddd", 200, {10, 10, 5, 5}, 0, 0, true, {220, 110}},
      {"narrower still: more lines", "aaaa bbbb cccc dddd", 100, {}, 0, 0, true, {100, 200}},
      {"no maxWidth: one line", "aaaa bbbb cccc dddd", 0, {}, 0, 0, true, {380, 50}},
      {"minimum size wins", "hi", 600, {}, 150, 120, true, {150, 120}},
      {"fixed width breaks at the width less padding",
       "aaaa bbbb cccc dddd",
       0,
       {10, 10, 0, 0},
       0,
       0,
       false,
       {220, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutWorld w;
    // The starting width of 220 matters only to the fixed-width case; the others replace it.
    SceneObject& label = w.Node("Label", {220, 10});
    w.Label(label, c.text);
    auto& fitter = label.AddComponent<TextFitter>();
    fitter.maxWidth = c.maxWidth;
    fitter.padding = c.padding;
    fitter.minWidth = c.minWidth;
    fitter.minHeight = c.minHeight;
    fitter.fitWidth = c.fitWidth;
    w.Layout();
    EXPECT_NEAR(Rt(label).Size().x, c.expected.x, kTolerance);
    EXPECT_NEAR(Rt(label).Size().y, c.expected.y, kTolerance);
  }
}

TEST(TextFitter, BubbleFitsAroundItsTextChildAndInsetsIt) {
  // The inset must not depend on the text child's pivot, so the same bubble is built with two of
  // them.
  for (const engine::Vec2 childPivot : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 1}}) {
    SCOPED_TRACE(childPivot.x);
    LayoutWorld w;
    SceneObject& bubble = w.Node("Bubble", {10, 10});
    Rt(bubble).SetPivot({0, 1});
    SceneObject& textObject = w.Node("Text", {10, 10}, &bubble);
    Rt(textObject).SetPivot(childPivot);
    auto& fitter = bubble.AddComponent<TextFitter>();
    fitter.target = w.Label(textObject, "aaaa bbbb cccc dddd");
    fitter.maxWidth = 200;
    fitter.padding = {.left = 30, .right = 40, .top = 20, .bottom = 10};
    w.Layout();

    // Two lines of at most 200 units: 200 + 30 + 40 wide, and 100 + 20 + 10 high in the next
    // check.
    EXPECT_NEAR(Rt(bubble).Size().x, 270, kTolerance);
    EXPECT_NEAR(Rt(bubble).Size().y, 130, kTolerance);
    const Rect outer = LayoutWorld::CanvasRect(bubble);
    // The inset from the lower left corner is the left and the bottom padding; the top's 20 is
    // what remains above the text.
    ExpectRectNear(LayoutWorld::CanvasRect(textObject), {outer.x + 30, outer.y + 10, 200, 100});
  }
}

TEST(TextFitter, MeasuresAgainOnlyWhenTheTextOrItsSettingsChange) {
  LayoutWorld w;
  SceneObject& label = w.Node("Label", {10, 10});
  engine::ui::Text& text = w.Label(label, "aaaa bbbb");
  label.AddComponent<TextFitter>().maxWidth = 600;
  w.Layout();
  // Taken as the baseline instead of a fixed number, so the test does not depend on how many calls
  // the first measurement needs.
  const int first = w.measurer.calls;
  EXPECT_GT(first, 0);
  for (int i = 0; i < 5; ++i) w.Layout();
  EXPECT_EQ(w.measurer.calls, first) << "an unchanged label is not measured again";

  struct Change {
    const char* name;
    void (*apply)(engine::ui::Text&, TextFitter&);
    float width;  // the label's width afterwards
  };
  // The changes add up on one label, so their order matters. 14 characters of 20 units give 280;
  // at font size 20 they are 10 units each, 140; the limit of 100 then wraps them; the left
  // padding adds 10 to that.
  const Change changes[] = {
      {"text", [](engine::ui::Text& t, TextFitter&) { t.text = "aaaa bbbb cccc"; }, 280},
      {"font size", [](engine::ui::Text& t, TextFitter&) { t.fontSize = 20; }, 140},
      {"maxWidth", [](engine::ui::Text&, TextFitter& f) { f.maxWidth = 100; }, 100},
      {"padding (no new measurement needed)", [](engine::ui::Text&, TextFitter& f) { f.padding.left = 10; }, 110},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply(text, *label.GetComponent<TextFitter>());
    w.Layout();
    EXPECT_NEAR(Rt(label).Size().x, change.width, kTolerance);
  }
}

TEST(LayoutPass, OnePassSettlesBubblesInsideAGrowingList) {
  LayoutWorld w;
  // Starts with no height, so whatever it has afterwards comes from the layout.
  SceneObject& content = w.Node("Content", {800, 0});
  auto& list = content.AddComponent<VerticalLayout>();
  list.spacing = 20;
  list.padding = {.top = 10, .bottom = 10};
  list.fitHeight = true;
  // Each bubble starts 10 high and gets its real size only from its fitter, during the pass that
  // also stacks it.
  auto addBubble = [&](const char* text) -> SceneObject& {
    SceneObject& bubble = w.Node("Bubble", {10, 10}, &content);
    SceneObject& label = w.Node("Text", {10, 10}, &bubble);
    auto& fitter = bubble.AddComponent<TextFitter>();
    fitter.target = w.Label(label, text);
    fitter.maxWidth = 200;
    fitter.padding = {10, 10, 10, 10};
    return bubble;
  };
  addBubble("hi");
  w.Layout();
  // One line of 50 plus the bubble's padding of 20 makes 70, between the list's paddings of 10.
  EXPECT_NEAR(Rt(content).Size().y, 10 + 70 + 10, kTolerance);

  SceneObject& second = addBubble("aaaa bbbb cccc dddd eeee");  // three lines at 200
  w.Layout();
  EXPECT_NEAR(Rt(second).Size().y, 170, kTolerance);
  EXPECT_NEAR(Rt(second).AnchoredPosition().y, -(10 + 70 + 20), kTolerance);
  // The bubble has to be sized before the list stacks it. Were the list to go first, it would
  // count the new bubble at its starting height of 10 and end at 120 instead of 280.
  EXPECT_NEAR(Rt(content).Size().y, 10 + 70 + 20 + 170 + 10, kTolerance) << "in the same pass";
}

TEST(LayoutPass, LeavesInactiveAndDisabledLayoutsAlone) {
  struct Case {
    const char* name;
    void (*prepare)(SceneObject& holder, VerticalLayout& layout);
  };
  const Case cases[] = {
      {"inactive parent", [](SceneObject& holder, VerticalLayout&) { holder.SetActive(false); }},
      {"disabled component", [](SceneObject&, VerticalLayout& layout) { layout.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutWorld w;
    SceneObject& holder = w.Node("Holder", {600, 600});
    SceneObject& list = w.Node("List", {600, 1000}, &holder);
    auto& layout = list.AddComponent<VerticalLayout>();
    layout.fitHeight = true;
    SceneObject& child = w.Node("Child", {100, 100}, &list);
    // Applied once everything is built and before the only pass, so no earlier layout can have
    // changed the sizes.
    c.prepare(holder, layout);
    w.Layout();
    // Had the layout run, fitHeight would have shrunk the list to its child's 100.
    EXPECT_FLOAT_EQ(Rt(list).Size().y, 1000);
    EXPECT_FLOAT_EQ(Rt(child).AnchoredPosition().y, 0);
  }
  // Outside any canvas nothing is laid out either.
  engine::Scene scene;
  SceneObject& loose = scene.CreateObject<engine::ui::RectTransform>({.name = "Loose"});
  Rt(loose).SetSizeDelta({600, 1000});
  loose.AddComponent<VerticalLayout>().fitHeight = true;
  FixedMeasurer measurer;
  // Called directly, because this scene has no canvas. With fitHeight and no children the list
  // would collapse to 0 if it were laid out.
  engine::ui::RunLayout(scene, measurer);
  EXPECT_FLOAT_EQ(Rt(loose).Size().y, 1000);
}

TEST(LayoutPass, AnUnchangedChatIsNotMeasuredAgain) {
  LayoutWorld w;
  SceneObject& content = w.Node("Content", {900, 0});
  auto& list = content.AddComponent<VerticalLayout>();
  list.fitHeight = true;
  list.childForceExpandWidth = true;
  for (int i = 0; i < 100; ++i) {  // a row, its bubble and the bubble's text: 300 objects
    // Mirrors the chat's nesting: the content sets the row's width, the row takes its height from
    // the bubble, and the bubble takes its size from the text.
    SceneObject& row = w.Node("Row", {10, 10}, &content);
    row.AddComponent<VerticalLayout>().fitHeight = true;
    SceneObject& bubble = w.Node("Bubble", {10, 10}, &row);
    SceneObject& label = w.Node("Text", {10, 10}, &bubble);
    auto& fitter = bubble.AddComponent<TextFitter>();
    // The number makes each text different, and at 20 units a character each one is too long for
    // 500 and wraps onto a second line.
    fitter.target = w.Label(label, "message number " + std::to_string(i) + " with a few words in it");
    fitter.maxWidth = 500;
  }
  w.Layout();
  const int calls = w.measurer.calls;
  const float height = Rt(content).Size().y;
  for (int i = 0; i < 5; ++i) w.Layout();
  // The extra passes must add no calls at all. The height check after it makes sure that skipping
  // the measuring still leaves the same layout.
  EXPECT_EQ(w.measurer.calls, calls);
  EXPECT_FLOAT_EQ(Rt(content).Size().y, height);
}

}  // namespace
