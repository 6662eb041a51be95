/*
 * Converts SDL mouse, finger and key events into input events and reports a quit request by
 * returning false. Translate picks a handler by event type, and the pointer handlers map positions
 * through the view before appending to `out`. Accepted presses are remembered in mousePressed_ and
 * fingers_ between calls, so one translator must see the events in the order they arrived.
 */
#include "engine/backend/detail/sdl_event_translator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/sdl_keys.h"

namespace engine::backend::detail {

using input::InputEvent;

bool SdlEventTranslator::Translate(const SDL_Event& event, const WindowView& view, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return false;
    case SDL_WINDOWEVENT:
      // Other window events, such as a resize, add no input and keep the game running.
      return event.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(event, view, out);
      return true;
    case SDL_MOUSEMOTION:
      MouseMotion(event, view, out);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Touch(event, view, out);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is not a new press for the game.
      if (event.key.repeat != 0) return true;
      const input::Key key = input::KeyFromSdl(event.key.keysym.sym);
      if (key == input::Key::Unknown) return true;
      out.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      return true;
    }
    default:
      return true;
  }
}

void SdlEventTranslator::MouseButton(const SDL_Event& event, const WindowView& view, std::vector<InputEvent>& out) {
  const SDL_MouseButtonEvent& b = event.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  const TargetPoint p = WindowToTarget(view, {static_cast<float>(b.x), static_cast<float>(b.y)});
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    // A second down while pressed is dropped, so each PointerDown for the mouse is matched by one
    // PointerUp before the next.
    if (!p.inside || mousePressed_) return;
    mousePressed_ = true;
    out.push_back(InputEvent::PointerDown(p.position, 0));
  } else if (mousePressed_) {
    // p.inside is not tested here: a release over a bar must still end the press. Without a
    // recorded press the release is ignored.
    mousePressed_ = false;
    out.push_back(InputEvent::PointerUp(p.position, 0));
  }
}

void SdlEventTranslator::MouseMotion(const SDL_Event& event, const WindowView& view,
                                     std::vector<InputEvent>& out) const {
  const SDL_MouseMotionEvent& m = event.motion;
  if (m.which == SDL_TOUCH_MOUSEID) return;
  const TargetPoint p = WindowToTarget(view, {static_cast<float>(m.x), static_cast<float>(m.y)});
  if (p.inside || mousePressed_) out.push_back(InputEvent::PointerMove(p.position, 0));
}

void SdlEventTranslator::Touch(const SDL_Event& event, const WindowView& view, std::vector<InputEvent>& out) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  const TargetPoint p = NormalizedToTarget(view, {f.x, f.y});
  const auto it = std::find_if(fingers_.begin(), fingers_.end(), [&f](const Finger& g) { return g.id == f.fingerId; });
  if (event.type == SDL_FINGERDOWN) {
    if (!p.inside || it != fingers_.end()) return;
    // Picked before the finger is stored, so its own entry cannot count as taken.
    const int pointer = FreePointer();
    fingers_.push_back({f.fingerId, pointer});
    out.push_back(InputEvent::PointerDown(p.position, pointer));
    return;
  }
  if (it == fingers_.end()) return;  // a finger that went down in a bar
  // Copied out because the erase below invalidates `it` before the id is used for PointerUp.
  const int pointer = it->pointer;
  if (event.type == SDL_FINGERMOTION) {
    out.push_back(InputEvent::PointerMove(p.position, pointer));
  } else {
    fingers_.erase(it);
    out.push_back(InputEvent::PointerUp(p.position, pointer));
  }
}

// Tries ids upward from 0 until no finger holds one: with 0 and 2 held it returns 1. An id is
// reusable once its finger lifts, while the remaining fingers keep theirs.
int SdlEventTranslator::FreePointer() const noexcept {
  int pointer = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [pointer](const Finger& g) { return g.pointer == pointer; })) {
    ++pointer;
  }
  return pointer;
}

}  // namespace engine::backend::detail
