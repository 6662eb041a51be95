// Input: per-frame key, button and touch state, and the SDL key translation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/sdl_keys.h"

namespace {

using engine::Vec2;
using engine::input::Input;
using engine::input::InputEvent;
using engine::input::Key;
using engine::input::TouchPhase;

// One row of a table: the events that arrive in a frame, and what the held, down and up queries
// must answer after them.
struct Frame {
  std::vector<InputEvent> events;
  bool held;
  bool down;
  bool up;
};

// BeginFrame has to come before the events, because it clears the down and up answers of the
// previous frame; called afterwards, it would wipe out the new ones.
void Step(Input& input, const std::vector<InputEvent>& events) {
  input.BeginFrame();
  for (const InputEvent& e : events) input.Apply(e);
}

// The rows share one Input and depend on their order. The same two events, up then down, give no
// up in the row after the tap, where the button is already released, but do give one in the last
// row, where it is still held.
TEST(Input, PrimaryButtonFrameByFrame) {
  const Vec2 p{100, 200};
  const Frame frames[] = {
      {{}, false, false, false},
      {{InputEvent::PointerDown(p)}, true, true, false},
      {{}, true, false, false},
      {{InputEvent::PointerMove(p + Vec2{5, 0})}, true, false, false},
      {{InputEvent::PointerUp(p)}, false, false, true},
      {{}, false, false, false},
      {{InputEvent::PointerDown(p), InputEvent::PointerUp(p)}, false, true, true},  // a tap inside one frame
      {{InputEvent::PointerUp(p), InputEvent::PointerDown(p)}, true, true, false},  // stray up is ignored
      {{InputEvent::PointerUp(p), InputEvent::PointerDown(p)}, true, true, true},   // lift and press again
  };
  Input input;
  int n = 0;
  for (const Frame& f : frames) {
    Step(input, f.events);
    EXPECT_EQ(input.GetMouseButton(0), f.held) << "frame " << n;
    EXPECT_EQ(input.GetMouseButtonDown(0), f.down) << "frame " << n;
    EXPECT_EQ(input.GetMouseButtonUp(0), f.up) << "frame " << n;
    // Button 1 must stay silent, whatever the primary pointer does.
    EXPECT_FALSE(input.GetMouseButton(1) || input.GetMouseButtonDown(1)) << "frame " << n;
    ++n;
  }
}

// Down and up report changes, not events: a second KeyDown while the key is held, or a KeyUp while
// it is not, changes nothing.
TEST(Input, KeysFrameByFrame) {
  const Frame frames[] = {
      {{InputEvent::KeyDown(Key::Space)}, true, true, false},
      {{InputEvent::KeyDown(Key::Space)}, true, false, false},  // the platform's auto-repeat
      {{InputEvent::KeyUp(Key::Space)}, false, false, true},
      {{InputEvent::KeyUp(Key::Space)}, false, false, false},  // up without a down
      {{InputEvent::KeyDown(Key::Space), InputEvent::KeyUp(Key::Space)}, false, true, true},
      {{InputEvent::KeyDown(Key::A)}, false, false, false},  // another key
  };
  Input input;
  int n = 0;
  for (const Frame& f : frames) {
    Step(input, f.events);
    EXPECT_EQ(input.GetKey(Key::Space), f.held) << "frame " << n;
    EXPECT_EQ(input.GetKeyDown(Key::Space), f.down) << "frame " << n;
    EXPECT_EQ(input.GetKeyUp(Key::Space), f.up) << "frame " << n;
    ++n;
  }
  // A was pressed in the last row and never released, so it is still held although Space is not.
  // Unknown can't be held even after its own KeyDown.
  EXPECT_TRUE(input.GetKey(Key::A));
  Step(input, {InputEvent::KeyDown(Key::Unknown)});
  EXPECT_FALSE(input.GetKey(Key::Unknown));
}

TEST(Input, AnyKeyCountsKeysAndPointers) {
  Input input;
  Step(input, {});
  EXPECT_FALSE(input.AnyKey() || input.AnyKeyDown());
  Step(input, {InputEvent::PointerDown({1, 1}, 2)});
  EXPECT_TRUE(input.AnyKey() && input.AnyKeyDown()) << "any finger counts";
  // The finger lifts in the same frame in which Escape goes down, so both answers now rest on the
  // key alone.
  Step(input, {InputEvent::PointerUp({1, 1}, 2), InputEvent::KeyDown(Key::Escape)});
  EXPECT_TRUE(input.AnyKey() && input.AnyKeyDown());
  Step(input, {});
  EXPECT_TRUE(input.AnyKey());
  EXPECT_FALSE(input.AnyKeyDown());
  Step(input, {InputEvent::KeyUp(Key::Escape)});
  EXPECT_FALSE(input.AnyKey());
}

// GetTouch takes a position in the list, not a finger id; the two match at first and drift apart
// once a finger leaves.
TEST(Input, TouchesFollowTheirFingers) {
  Input input;
  Step(input, {InputEvent::PointerDown({10, 10}, 0), InputEvent::PointerDown({50, 50}, 1)});
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  // Finger 1 goes from (50, 50) by way of (60, 50) to (70, 55), so its delta is the sum (20, 5)
  // and not the last step (10, 5). Finger 0 has no event and becomes Stationary.
  Step(input, {InputEvent::PointerMove({60, 50}, 1), InputEvent::PointerMove({70, 55}, 1)});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).position, Vec2(70, 55));
  EXPECT_EQ(input.GetTouch(1).deltaPosition, Vec2(20, 5)) << "summed over the frame";
  EXPECT_EQ(input.PointerPosition(), Vec2(10, 10)) << "only pointer 0 moves the pointer position";

  // An ended touch stays in the list for the frame in which it lifts, with the movement of the up
  // event included: from (10, 10) to (12, 10) is (2, 0).
  Step(input, {InputEvent::PointerMove({70, 55}, 1), InputEvent::PointerUp({12, 10}, 0)});
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary) << "a move to where it already was";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(2, 0));
  EXPECT_FALSE(input.GetMouseButton(0));

  // BeginFrame drops the ended finger 0, so finger 1 moves up to index 0 and the new finger 2
  // takes index 1.
  Step(input, {InputEvent::PointerDown({5, 5}, 2)});
  ASSERT_EQ(input.TouchCount(), 2) << "the ended touch is gone";
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  EXPECT_FALSE(input.GetMouseButtonDown(0)) << "finger 2 is not the primary pointer";

  // Lifting and pressing again within a frame leaves one entry, which shows the new press and its
  // position instead of an Ended phase.
  Step(input, {InputEvent::PointerUp({5, 5}, 2), InputEvent::PointerDown({6, 6}, 2)});
  ASSERT_EQ(input.TouchCount(), 2) << "a finger id appears once";
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(1).position, Vec2(6, 6));
}

// A move without a pointer id belongs to pointer 0. It changes the pointer position but creates no
// touch, since no press came before it.
TEST(Input, PointerPositionFollowsTheMouseWithoutAPress) {
  Input input;
  Step(input, {InputEvent::PointerMove({30, 40})});
  EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
  EXPECT_EQ(input.TouchCount(), 0) << "hovering is no touch";
  EXPECT_FALSE(input.GetMouseButton(0));
}

// Two codes may lead to one key: both enter keys give Return, and both Escape and Android back
// give Escape. Keys without a counterpart give Unknown, which Input ignores.
TEST(SdlKeys, TranslatesTheKeysTheGameReads) {
  // SDL key codes: printable keys are their ASCII code, the others scancode | 1 << 30.
  constexpr int kScancodeFlag = 1 << 30;
  struct Case {
    int sdl;
    Key key;
  };
  // F1 has scancode 58, so its code is 1073741824 + 58 = 1073741882. The flag keeps it apart from
  // the printable character with code 58.
  const Case cases[] = {
      {'a', Key::A},
      {'m', Key::M},
      {'z', Key::Z},
      {'0', Key::Num0},
      {'9', Key::Num9},
      {'\x1B', Key::Escape},
      {' ', Key::Space},
      {'\r', Key::Return},
      {'\b', Key::Backspace},
      {58 | kScancodeFlag, Key::F1},        // F1
      {69 | kScancodeFlag, Key::F12},       // F12
      {79 | kScancodeFlag, Key::Right},     // right arrow
      {82 | kScancodeFlag, Key::Up},        // up arrow
      {88 | kScancodeFlag, Key::Return},    // keypad enter
      {270 | kScancodeFlag, Key::Escape},   // Android back
      {104 | kScancodeFlag, Key::Unknown},  // F13
      {'A', Key::Unknown},                  // SDL reports letters lower-case; upper case is no key
      {'\t', Key::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::input::KeyFromSdl(c.sdl), c.key) << "SDL key code " << c.sdl;
  }
}

}  // namespace
