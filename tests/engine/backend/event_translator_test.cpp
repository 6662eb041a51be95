// SdlEventTranslator: SDL's mouse, touch, key and quit events as the game's input events, with
// mouse and touch as one pointer, through the letterbox, from hand-made SDL events.
#include "engine/backend/detail/sdl_event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;
using engine::input::InputEvent;
using engine::input::Key;
using Type = InputEvent::Type;

// A 1000 × 960 window: the 540 × 960 target sits at x 230..770 with bars left and right.
const engine::backend::WindowView kView = engine::backend::MakeWindowView({1000, 960}, {1000, 960});

// Positions are window points with y down, as SDL reports them. The default `which` of 0 stands
// for a real mouse; SDL_TOUCH_MOUSEID there marks an event SDL made up from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Down(int x, int y) { return Button(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event Up(int x, int y) { return Button(SDL_MOUSEBUTTONUP, x, y); }
SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// Here x and y are fractions of the window, not points: 0.5 of the 1000 wide window is x 500,
// which is 270 on the target. The default touch id only has to differ from SDL_MOUSE_TOUCHID,
// which marks touches made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A nonzero `repeat` marks a key-down that comes from the key being held rather than pressed anew.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// What one pointer event should come out as, with the position in target pixels, y up.
struct Expected {
  Type type;
  int pointer;
  Vec2 position;
};

// One translator takes the whole list, so a held button or the fingers that are down carry over
// from event to event, while each call starts with nothing held. Every event must return true, so
// quit and window close cannot be tested through this helper.
std::vector<InputEvent> Translate(const std::vector<SDL_Event>& events) {
  engine::backend::detail::SdlEventTranslator translator;
  std::vector<InputEvent> out;
  for (const SDL_Event& e : events) EXPECT_TRUE(translator.Translate(e, kView, out));
  return out;
}

// The size check is an ASSERT because it leaves this function on a mismatch, before the loop could
// index past the end of the shorter list.
void ExpectPointers(const std::vector<InputEvent>& got, const std::vector<Expected>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(got[i].type, expected[i].type);
    EXPECT_EQ(got[i].pointerId, expected[i].pointer);
    EXPECT_NEAR(got[i].screenPosition.x, expected[i].position.x, 1e-3f);
    EXPECT_NEAR(got[i].screenPosition.y, expected[i].position.y, 1e-3f);
  }
}

TEST(SdlEventTranslator, PointerEventsThroughTheLetterbox) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Expected> expected;
  };
  // Target x is window x minus 230 and target y is 960 minus window y, so the click at (330, 60)
  // lands at (100, 900). In the drag, 900 - 230 = 670 is clamped to 540. A press at x 100 is in
  // the left bar: its release is dropped even over the target, while the move between them still
  // counts as a hover at 300 - 230 = 70. Pointer ids are reused: finger 10 holds 0 and finger 11
  // holds 1, so once 10 lifts, finger 12 gets 0.
  const Case cases[] = {
      {"mouse click on the target",
       {Down(230 + 100, 60), Up(230 + 100, 60)},
       {{Type::PointerDown, 0, {100, 900}}, {Type::PointerUp, 0, {100, 900}}}},
      {"hover moves follow the mouse over the target only",
       {Motion(230 + 10, 480), Motion(10, 480)},
       {{Type::PointerMove, 0, {10, 480}}}},
      {"a press in a bar is dropped with its release",
       {Down(100, 480), Motion(300, 480), Up(300, 480)},
       {{Type::PointerMove, 0, {70, 480}}}},
      {"a drag leaving the target is clamped to its edge and still ends",
       {Down(500, 480), Motion(900, 480), Up(990, 100)},
       {{Type::PointerDown, 0, {270, 480}}, {Type::PointerMove, 0, {540, 480}}, {Type::PointerUp, 0, {540, 860}}}},
      {"other mouse buttons are not the pointer",
       {Button(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_RIGHT)},
       {}},
      {"mouse events mirrored from a touch are ignored",
       {Button(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), Motion(510, 480, SDL_TOUCH_MOUSEID),
        Button(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {}},
      {"touch events mirrored from the mouse are ignored",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {}},
      {"one finger is pointer 0 at its normalised position",
       {Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 42, 0.5f, 0.5f)},
       {{Type::PointerDown, 0, {270, 720}}, {Type::PointerMove, 0, {270, 480}}, {Type::PointerUp, 0, {270, 480}}}},
      {"a touch and its mirrored mouse events reach the game once",
       {Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
        Button(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
        Button(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {{Type::PointerDown, 0, {270, 480}}, {Type::PointerUp, 0, {270, 480}}}},
      {"further fingers take the next free pointer ids",
       {Finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 11, 0.5f, 0.75f),
        Finger(SDL_FINGERUP, 10, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f)},
       {{Type::PointerDown, 0, {270, 480}},
        {Type::PointerDown, 1, {270, 240}},
        {Type::PointerUp, 0, {270, 480}},
        {Type::PointerDown, 0, {270, 480}}}},
      {"a finger down in a bar is dropped with its moves",
       {Finger(SDL_FINGERDOWN, 3, 0.05f, 0.5f), Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
       {}},
  };
  // The trace puts the case's name into any failure message, since the checks themselves sit in a
  // shared helper.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPointers(Translate(c.events), c.expected);
  }
}

TEST(SdlEventTranslator, KeysWithoutRepeatsOrUnknownKeys) {
  // Five key events give three: the repeated A and Caps Lock produce nothing, yet the translator
  // still returns true for them.
  const std::vector<InputEvent> got =
      Translate({KeyEvent(SDL_KEYDOWN, SDLK_a), KeyEvent(SDL_KEYDOWN, SDLK_a, 1), KeyEvent(SDL_KEYUP, SDLK_a),
                 KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
  // This stops the test on a wrong count, as the lines below index up to 2.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].type, Type::KeyDown);
  EXPECT_EQ(got[0].key, Key::A);
  EXPECT_EQ(got[1].type, Type::KeyUp);
  EXPECT_EQ(got[1].key, Key::A);
  EXPECT_EQ(got[2].key, Key::Escape);
}

TEST(SdlEventTranslator, QuitAndWindowCloseEndTheGame) {
  engine::backend::detail::SdlEventTranslator translator;
  std::vector<InputEvent> out;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // A false return is the signal to end the game. It comes from the return value alone: no input
  // event is added for quit or close, as the empty list at the end shows.
  EXPECT_FALSE(translator.Translate(quit, kView, out));
  EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_CLOSE), kView, out));
  // Other window events return true and add nothing, so resizing or losing focus does not end the
  // game.
  EXPECT_TRUE(translator.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED), kView, out));
  EXPECT_TRUE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), kView, out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
