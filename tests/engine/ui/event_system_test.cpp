// EventSystem: which graphic a pointer hits, which object hears about it, and how presses,
// clicks and drags unfold for one pointer or several.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using uitest::DragProbe;
using uitest::HoverProbe;
using uitest::Log;
using uitest::PressProbe;

// --- raycast ------------------------------------------------------------------------------

// Back spans x -200..200, Front (a later sibling) -100..300; Back's child Inner -150..-50.
//
//    -200  -150  -100   -50   200  300
//     |Back ------------------|
//           |Inner|
//                 |Front ------------|
struct Layers : uitest::UiWorld {
  // Members are initialised in the order they are declared, so back must stay declared ahead of
  // inner, which takes its address as parent. Front is made after Back under the same parent, and
  // that alone makes it the later sibling.
  Layers()
      : back(Box("Back", {0, 0}, {400, 400})),
        inner(Box("Inner", {-100, 0}, {100, 100}, &back)),
        front(Box("Front", {100, 0}, {400, 400})) {
    // Loading comes after the boxes exist, so the tests change a scene that is already running.
    scene.Load();
  }
  SceneObject& back;
  SceneObject& inner;
  SceneObject& front;
};

// Layers stays free of the gtest base so that PassOverRules can also build one as a plain local
// for each of its rows.
class Raycast : public ::testing::Test, public Layers {};

TEST_F(Raycast, TopmostGraphicInDrawingOrderIsHit) {
  struct Case {
    Vec2 at;
    const char* expected;
  };
  // Inner spans y -50..50 and Back -200..200. So (-150, 150) misses Inner by height and Front by
  // x, which leaves Back, while (-75, 0) lies inside all three boxes and goes to the one drawn
  // last.
  const Case cases[] = {
      {{-190, 0}, "Back"},                          // Back alone
      {{-125, 0}, "Inner"},                         // a child is drawn over its parent
      {{-75, 0}, "Front"},                          // a later sibling of the parent is drawn over the child
      {{250, 0}, "Front"},  {{-150, 150}, "Back"},  // above Inner, left of Front
      {{0, 250}, ""},                               // above everything
      {{-530, -950}, ""},                           // the canvas itself draws nothing
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(c.at), c.expected) << "at " << c.at.x << ", " << c.at.y;
}

TEST_F(Raycast, SiblingOrderChangeChangesTheHit) {
  // The move takes Back's whole subtree along: Inner now draws over Front as well, although its
  // own place under Back is unchanged. At x = 250 Back, which ends at 200, is out of reach, so
  // Front is still hit.
  back.SetAsLastSibling();
  EXPECT_EQ(HitName({-75, 0}), "Inner");
  EXPECT_EQ(HitName({150, 0}), "Back");
  EXPECT_EQ(HitName({250, 0}), "Front");
}

TEST_F(Raycast, PassOverRules) {
  struct Case {
    const char* name;
    // Each change acts on the Layers handed to it, not on the fixture's own boxes. Inner ends at x
    // = -50, so it plays no part at (0, 0).
    std::function<void(Layers&)> change;
    const char* expected;  // at (0, 0), where Front covers Back
  };
  const Case cases[] = {
      {"untouched", [](Layers&) {}, "Front"},
      {"raycastTarget false", [](Layers& t) { t.front.GetComponent<Image>()->raycastTarget = false; }, "Back"},
      {"image disabled", [](Layers& t) { t.front.GetComponent<Image>()->SetEnabled(false); }, "Back"},
      {"object inactive", [](Layers& t) { t.front.SetActive(false); }, "Back"},
      {"a text label does not catch the pointer",
       [](Layers& t) {
         // The Image has to go first. Left in place it would catch the pointer itself, and the row
         // would say nothing about the label.
         t.front.DestroyComponent(*t.front.GetComponent<Image>());
         t.front.AddComponent<engine::ui::Text>();
       },
       "Back"},
      {"group lets the pointer through", [](Layers& t) { t.front.AddComponent<CanvasGroup>().blocksRaycasts = false; },
       "Back"},
      {"a disabled group blocks as usual",
       [](Layers& t) {
         // With blocksRaycasts false an enabled group would give "Back", as in the row above.
         // "Front" shows that a disabled group's settings are not consulted.
         auto& group = t.front.AddComponent<CanvasGroup>();
         group.blocksRaycasts = false;
         group.SetEnabled(false);
       },
       "Front"},
      {"non-interactable group still catches the pointer",
       [](Layers& t) { t.front.AddComponent<CanvasGroup>().interactable = false; }, "Front"},
      {"transparent graphic still catches the pointer", [](Layers& t) { t.front.GetComponent<Image>()->color.a = 0; },
       "Front"},
      {"scaled down out of reach",
       [](Layers& t) {
         // Front's 400 units shrink to 40 around its centre at x = 100, so it covers 80..120 and
         // no longer reaches x = 0.
         Rt(t.front).SetLocalScale({0.1f, 0.1f, 1});
       },
       "Back"},
  };
  for (const Case& c : cases) {
    // A fresh world for each row keeps one change from leaking into the next.
    Layers t;
    c.change(t);
    EXPECT_EQ(t.HitName({0, 0}), c.expected) << c.name;
    // IsPointerOverUI takes screen pixels, hence Screen() around the canvas point. The std::string
    // makes the comparison one of contents; two const char* would compare addresses.
    EXPECT_EQ(t.events.IsPointerOverUI(Screen({0, 0})), std::string(c.expected) != "") << c.name;
  }
}

TEST_F(Raycast, GroupThatPassesThroughCoversItsWholeSubtree) {
  // Inner has no group of its own and is let through by its parent's. Front is a sibling of Back,
  // outside the group, so it still catches the pointer.
  back.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(HitName({-125, 0}), "") << "Inner is under Back's group";
  EXPECT_EQ(HitName({0, 0}), "Front");
}

// A component becomes a raycast filter by also implementing RaycastFilter. This one accepts points
// with x of 0 or more and refuses those to the left.
class OutsideLeftHalf : public engine::Component, public engine::ui::RaycastFilter {
 public:
  [[nodiscard]] bool IsRaycastLocationValid(Vec2 world) const override { return world.x >= 0; }
};

TEST_F(Raycast, FilterVetoesHitsInItsSubtreeOnly) {
  // At x = -30 Front (-100..300) and Back (-200..200) overlap. The veto removes only Front, and
  // the search goes on to Back, which the filter does not sit above.
  auto& filter = front.AddComponent<OutsideLeftHalf>();
  EXPECT_EQ(HitName({-30, 0}), "Back") << "Front is filtered out left of x = 0";
  EXPECT_EQ(HitName({50, 0}), "Front");
  // A disabled filter has no say, so the same point hits Front again.
  filter.SetEnabled(false);
  EXPECT_EQ(HitName({-30, 0}), "Front");
}

// The expected values put the screen's centre at pixel (270, 480) and make one pixel two canvas
// units. For (135, 720) that is (135 - 270) × 2 = -270 and (720 - 480) × 2 = 480.
TEST_F(Raycast, ScreenCornersMapToCanvasCorners) {
  const Canvas& c = *canvas.GetComponent<Canvas>();
  EXPECT_EQ(events.ScreenToCanvasPoint(c, {270, 480}), Vec2(0, 0));
  EXPECT_EQ(events.ScreenToCanvasPoint(c, {540, 960}), Vec2(540, 960));
  EXPECT_EQ(events.ScreenToCanvasPoint(c, {0, 0}), Vec2(-540, -960));
  EXPECT_EQ(events.ScreenToCanvasPoint(c, {135, 720}), Vec2(-270, 480)) << "y grows upwards on both";
}

TEST_F(Raycast, HigherSortingOrderCanvasIsSearchedFirst) {
  SceneObject& overlay = scene.CreateObject<engine::ui::RectTransform>({.name = "Overlay"});
  Rt(overlay).SetSizeDelta(Canvas::kReferenceSize);
  auto& overlayCanvas = overlay.AddComponent<Canvas>();
  // Popup spans -50..50, so at (0, 0) it competes with Front, while x = 250 is well outside it.
  Box("Popup", {0, 0}, {100, 100}, &overlay);

  EXPECT_EQ(HitName({0, 0}), "Popup") << "equal order: the later canvas draws on top";
  // The order is a plain field, and each new value must count at the very next raycast, with no
  // reload or frame in between.
  overlayCanvas.sortingOrder = -1;
  EXPECT_EQ(HitName({0, 0}), "Front");
  overlayCanvas.sortingOrder = 1;
  EXPECT_EQ(HitName({0, 0}), "Popup");
  EXPECT_EQ(HitName({250, 0}), "Front") << "a miss on the top canvas falls to the next";
  overlayCanvas.SetEnabled(false);
  EXPECT_EQ(HitName({0, 0}), "Front");
}

TEST_F(Raycast, NoScreenSizeMeansNoHit) {
  // A screen of zero size gives no scale from pixels to canvas units, so the raycast must answer
  // null and not work with a division by zero.
  input.SetScreenSize(0, 0);
  EXPECT_EQ(events.Raycast({10, 10}), nullptr);
}

// --- delivery -----------------------------------------------------------------------------

class Delivery : public uitest::UiScene {
 protected:
  // Press and release at one point with no move between them, so a tap cannot turn into a drag.
  void Tap(Vec2 at) {
    Down(at);
    Up(at);
  }
};

using World = uitest::UiWorld;

TEST_F(Delivery, NearestHandlerFromTheHitUpwardsReceives) {
  SceneObject& panel = Box("Panel", {0, 0}, {600, 600});
  SceneObject& row = Box("Row", {0, 0}, {400, 200}, &panel);
  Box("Icon", {0, 0}, {100, 100}, &row);
  // Icon is the graphic that gets hit at (0, 0), but it has no probe. The search for a receiver
  // climbs from Icon through Row to Panel.
  panel.AddComponent<PressProbe>(&log);
  scene.Load();

  Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"Panel:down", "Panel:up", "Panel:click"})) << "Icon and Row have no handlers";

  // Row now has a handler closer to the hit than Panel's. The event stops there and does not
  // bubble on to Panel.
  row.AddComponent<PressProbe>(&log);
  Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"Row:down", "Row:up", "Row:click"})) << "the nearest one only";

  row.GetComponent<PressProbe>()->SetEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"Panel:down", "Panel:up", "Panel:click"})) << "a disabled handler is passed over";
}

TEST_F(Delivery, NonInteractableGroupSilencesItsSubtree) {
  SceneObject& list = Box("List", {0, 0}, {600, 600});
  SceneObject& panel = Box("Panel", {0, 0}, {400, 400}, &list);
  SceneObject& button = Box("Button", {0, 0}, {100, 100}, &panel);
  button.AddComponent<PressProbe>(&log);
  // The group sits between List and Button: it covers Panel and Button but not List.
  auto& group = panel.AddComponent<CanvasGroup>();
  group.interactable = false;
  scene.Load();

  Tap({0, 0});
  EXPECT_EQ(Take(), Log{}) << "the button sits under a non-interactable group";
  EXPECT_EQ(HitName({0, 0}), "Button") << "the group still catches the pointer";

  // The hit is still Button. The climb skips the silenced handler and carries on past the group's
  // own object to List.
  list.AddComponent<PressProbe>(&log);
  Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"List:down", "List:up", "List:click"})) << "an ancestor outside the group still hears";

  // Flipping the field back is enough for the next tap, and Button, being nearer, takes over from
  // List again.
  group.interactable = true;
  Tap({0, 0});
  EXPECT_EQ(Take(), (Log{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(Delivery, ClickNeedsReleaseOverTheSameHandler) {
  // None of these boxes handles drags, so even long moves leave the press a press, and a click
  // depends only on where the release lands.
  Box("A", {-200, 0}, {200, 200}).AddComponent<PressProbe>(&log);
  SceneObject& b = Box("B", {200, 0}, {200, 200});
  b.AddComponent<PressProbe>(&log);
  Box("BIcon", {0, 0}, {50, 50}, &b);
  scene.Load();

  // A still gets its up, because it owns the press. B gets no up, since it never had a down.
  Down({-200, 0});
  Move({200, 0});
  Up({200, 0});
  EXPECT_EQ(Take(), (Log{"A:down", "A:up"})) << "released over B: no click for anyone";

  // BIcon covers y -25..25, so the press at y = 60 hits B itself and the release at y = 0 hits
  // BIcon. What is compared is the handler found by climbing, not the graphic hit.
  Down({200, 60});
  Up({200, 0});
  EXPECT_EQ(Take(), (Log{"B:down", "B:up", "B:click"})) << "released over B's own child counts as B";

  // Only the two ends of the press count; the excursion over A in between does not cancel the
  // click.
  Down({200, 60});
  Move({-200, 0});
  Move({200, 60});
  Up({200, 60});
  EXPECT_EQ(Take(), (Log{"B:down", "B:up", "B:click"})) << "leaving and coming back still clicks";

  // The release lands on A, which has a handler, but a click also needs a press that the same
  // handler received.
  Down({0, 500});
  Up({-200, 0});
  EXPECT_EQ(Take(), Log{}) << "a press on nothing clicks nothing";
}

TEST_F(Delivery, DragThresholdDecidesBetweenClickAndDrag) {
  struct Case {
    float threshold;  // screen px
    float move;       // screen px, straight up from the press
    Log expected;
  };
  const Log click{"Item:down", "Item:up", "Item:click"};
  // One move past the threshold gives both begin and the first drag. On release the up comes
  // before the end, and there is no click.
  const Log drag{"Item:down", "Item:begin", "Item:drag", "Item:up", "Item:end"};
  // The comparison is strict: at threshold 10 a move of exactly 10 still clicks and 10.5 drags.
  // The rows with threshold 30 show that the setting is used, since a move of 25 clicks there.
  const Case cases[] = {
      {10, 0, click},    {10, 5, click}, {10, 10, click},  // a drag needs more than the threshold
      {10, 10.5f, drag}, {10, 40, drag}, {30, 25, click}, {30, 31, drag},
  };
  for (const Case& c : cases) {
    World t;
    SceneObject& item = t.Box("Item", {0, 0}, {300, 300});
    // Item carries both probes, so either outcome would be logged in full.
    item.AddComponent<PressProbe>(&t.log);
    item.AddComponent<DragProbe>(&t.log);
    t.scene.Load();
    t.events.SetDragThreshold(c.threshold);
    // The threshold is in screen pixels, so this test uses the Px helpers. With canvas units each
    // distance would be halved on its way to the screen.
    t.DownPx({270, 480});
    t.MovePx({270, 480 + c.move});
    t.UpPx({270, 480 + c.move});
    EXPECT_EQ(t.Take(), c.expected) << "threshold " << c.threshold << ", move " << c.move;
  }
}

TEST_F(Delivery, DragStaysWithTheObjectWhereItBegan) {
  SceneObject& a = Box("A", {-200, 0}, {200, 200});
  auto& dragA = a.AddComponent<DragProbe>(&log);
  Box("B", {200, 0}, {200, 200}).AddComponent<DragProbe>(&log);
  scene.Load();

  DownPx({170, 480});  // canvas (-200, 0)
  // A move of 20 px starts the drag, so A's begin and first drag both come from this line.
  MovePx({190, 480});  // crosses the threshold
  MovePx({370, 500});  // over B
  EXPECT_EQ(dragA.last.position, Vec2(370, 500));
  EXPECT_EQ(dragA.last.pressPosition, Vec2(170, 480));
  // The delta runs from the previous event, not from the press: 370 - 190 = 180 and 500 - 480 =
  // 20.
  EXPECT_EQ(dragA.last.delta, Vec2(180, 20));
  EXPECT_TRUE(dragA.last.dragging);
  // Two fields that must not be confused: pointerDrag stays on A for the whole drag, while hit
  // follows whatever is under the pointer now.
  EXPECT_EQ(dragA.last.pointerDrag.Get(), &a);
  EXPECT_EQ(dragA.last.hit->name, "B");
  MovePx({700, 2000});  // off the screen entirely
  UpPx({370, 500});
  // Three moves make three drags. The release adds no drag of its own, only the end, and B hears
  // nothing although the pointer is released over it.
  EXPECT_EQ(Take(), (Log{"A:begin", "A:drag", "A:drag", "A:drag", "A:end"}));
  EXPECT_EQ(dragA.last.position, Vec2(370, 500));
  // During the end event the drag still counts as under way, and a handler may rely on that.
  EXPECT_TRUE(dragA.last.dragging);
  EXPECT_FALSE(events.IsPressed(0));
}

TEST_F(Delivery, DragOfAnAncestorReleasesThePressedChild) {
  // A button in a scrolling list: the list takes the drag, the button stops being pressed.
  SceneObject& list = Box("List", {0, 0}, {600, 600});
  // Button handles presses but not drags, so the press goes to Button while the drag goes to List,
  // the nearest drag handler above it.
  list.AddComponent<DragProbe>(&log);
  Box("Button", {0, 0}, {200, 100}, &list).AddComponent<PressProbe>(&log);
  scene.Load();

  Down({0, 0});
  // Button's up arrives before List's begin, so the child has left its pressed state by the time
  // the list starts to scroll.
  Move({0, 100});
  Move({0, 0});
  // The pointer is back over Button on release, yet no click follows: the drag has already ended
  // that press.
  Up({0, 0});
  EXPECT_EQ(Take(), (Log{"Button:down", "Button:up", "List:begin", "List:drag", "List:drag", "List:end"}));
}

TEST_F(Delivery, PointersAreTrackedIndependently) {
  Box("A", {-200, 0}, {200, 200}).AddComponent<PressProbe>(&log);
  SceneObject& b = Box("B", {200, 0}, {200, 200});
  b.AddComponent<DragProbe>(&log);
  scene.Load();

  // Events of the two pointers are interleaved on purpose. State shared between them would let
  // pointer 1's drag swallow A's click or pointer 0's release end B's drag.
  Down({-200, 0}, 0);
  Down({200, 0}, 1);
  Move({200, 100}, 1);
  Move({-200, 10}, 0);
  EXPECT_TRUE(events.IsPressed(0));
  EXPECT_TRUE(events.IsPressed(1));
  // Lifting pointer 0 must leave pointer 1's drag running; the next move still reaches B.
  Up({-200, 10}, 0);
  Move({300, 100}, 1);
  Up({300, 100}, 1);
  EXPECT_EQ(Take(), (Log{"A:down", "B:begin", "B:drag", "A:up", "A:click", "B:drag", "B:end"}));
  EXPECT_EQ(b.GetComponent<DragProbe>()->last.pointerId, 1);
  EXPECT_FALSE(events.IsPressed(0));
  EXPECT_FALSE(events.IsPressed(1));
}

TEST_F(Delivery, TargetGoneMidPressHearsNothingMore) {
  struct Case {
    const char* name;
    const char* when;  // the event after which the target goes
    std::function<void(SceneObject&)> remove;
    Log expected;
  };
  // DestroyImmediate acts while the probe's own callback is still running, so the event system has
  // to check its target again after each call it makes.
  auto destroyNow = [](SceneObject& o) { o.GetScene().DestroyImmediate(o); };
  auto hide = [](SceneObject& o) { o.SetActive(false); };
  // The log stops right at the event that removed the target: no up, click or end follows. In the
  // "begin" row the drag that would come from the same move is missing too.
  const Case cases[] = {
      {"destroyed in its own OnBeginDrag", "begin", destroyNow, {"Item:down", "Item:begin"}},
      {"destroyed in its own OnDrag", "drag", destroyNow, {"Item:down", "Item:begin", "Item:drag"}},
      {"hidden in its own OnDrag", "drag", hide, {"Item:down", "Item:begin", "Item:drag"}},
      {"destroyed in its own OnPointerDown", "down", destroyNow, {"Item:down"}},
      {"hidden in its own OnPointerDown", "down", hide, {"Item:down"}},
  };
  for (const Case& c : cases) {
    World t;
    SceneObject& item = t.Box("Item", {0, 0}, {300, 300});
    auto& press = item.AddComponent<PressProbe>(&t.log);
    auto& drag = item.AddComponent<DragProbe>(&t.log);
    // A std::string copy makes the test below compare text, not pointers.
    std::string when = c.when;
    auto remove = [&item, &c, when](const std::string& event) {
      if (event == when) c.remove(item);
    };
    // Both probes share one hook. It is called for each event they report and acts only on the one
    // named in the row.
    press.hook = remove;
    drag.hook = remove;
    t.scene.Load();

    // One event a frame, so a destroyed object is freed before the next event arrives.
    t.Down({0, 0});
    t.scene.EndFrame();
    // This single move starts the drag and delivers its first step, so the "begin" and "drag" rows
    // both lose their target here.
    t.Move({0, 100});
    t.scene.EndFrame();
    t.Move({0, 120});
    t.scene.EndFrame();
    t.Up({0, 120});
    EXPECT_EQ(t.Take(), c.expected) << c.name;
    // The pointer must count as released even though nobody was left to hear the up.
    EXPECT_FALSE(t.events.IsPressed(0)) << c.name;
  }
}

TEST_F(Delivery, HiddenDragTargetStaysDroppedWhenShownAgain) {
  SceneObject& item = Box("Item", {0, 0}, {300, 300});
  item.AddComponent<DragProbe>(&log);
  scene.Load();

  Down({0, 0});
  Move({0, 100});
  item.SetActive(false);
  // This move finds the target hidden and drops it for good. Showing Item again does not resume
  // the drag, and no end is sent.
  Move({0, 120});
  item.SetActive(true);
  Move({0, 140});
  Up({0, 140});
  EXPECT_EQ(Take(), (Log{"Item:begin", "Item:drag"}));
}

TEST_F(Delivery, DestroyedAtEndOfFrameMidDrag) {
  SceneObject& item = Box("Item", {0, 0}, {300, 300});
  item.AddComponent<DragProbe>(&log);
  scene.Load();

  Down({0, 0});
  Move({0, 100});
  // Destroy takes effect at the end of the frame, unlike DestroyImmediate, so the next move still
  // gives Item its second drag.
  scene.Destroy(item);
  Move({0, 110});  // still alive within this frame
  scene.EndFrame();
  Move({0, 120});
  Up({0, 120});
  EXPECT_EQ(Take(), (Log{"Item:begin", "Item:drag", "Item:drag"}));
}

TEST_F(Delivery, DownWithoutUpEndsTheOldPressWithoutAClick) {
  SceneObject& item = Box("Item", {0, 0}, {300, 300});
  item.AddComponent<PressProbe>(&log);
  item.AddComponent<DragProbe>(&log);
  scene.Load();

  Up({0, 0});  // a release without a press is ignored
  Down({0, 0});
  Move({0, 100});
  // The second down of the same pointer first closes the open press and drag with up and end, then
  // starts anew. A click there would be one the user never made, so the old press gets none.
  Down({0, 0});  // the up of the first press was lost
  // This release belongs to the second press, which did not move, so it clicks.
  Up({0, 0});
  EXPECT_EQ(Take(),
            (Log{"Item:down", "Item:begin", "Item:drag", "Item:up", "Item:end", "Item:down", "Item:up", "Item:click"}));
}

TEST_F(Delivery, EnterAndExitFollowTheHoveredChain) {
  SceneObject& panel = Box("Panel", {0, 0}, {600, 600});
  panel.AddComponent<HoverProbe>(&log);
  Box("A", {-150, 0}, {200, 200}, &panel).AddComponent<HoverProbe>(&log);
  Box("B", {150, 0}, {200, 200}, &panel);
  scene.Load();

  // These are moves without a press: hovering alone drives enter and exit.
  Move({0, 800});   // nothing
  Move({-150, 0});  // into A inside Panel
  Move({-140, 0});  // still A
  // Only A is left here. Panel is B's parent and so stays in the hovered chain, getting no exit
  // and second enter; B has no probe and logs nothing.
  Move({150, 0});   // over B, still in Panel
  Move({0, 800});   // out
  // Both enter and exit report the child before its parent.
  EXPECT_EQ(Take(), (Log{"A:enter", "Panel:enter", "A:exit", "Panel:exit"}));

  Down({-150, 0}, 1);  // a finger enters on its press and exits when lifted
  Up({-150, 0}, 1);
  EXPECT_EQ(Take(), (Log{"A:enter", "Panel:enter", "A:exit", "Panel:exit"}));
}

TEST_F(Delivery, KeyEventsAreIgnored) {
  Box("Item", {0, 0}, {300, 300}).AddComponent<PressProbe>(&log);
  scene.Load();
  // The key event goes through the same Handle entry point and must neither reach a handler nor
  // mark pointer 0 as pressed.
  events.Handle(uitest::InputEvent::KeyDown(engine::input::Key::Space));
  EXPECT_EQ(Take(), Log{});
  EXPECT_FALSE(events.IsPressed(0));
}

}  // namespace
