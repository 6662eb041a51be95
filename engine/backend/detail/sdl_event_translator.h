#pragma once
// Engine-internal: turns SDL's events into the engine's input events for the window backend. It
// only reads the events it is given and calls nothing in SDL, so tests feed it hand-made events.
//
// Mouse and touch reach the game as one pointer each, never twice: SDL mirrors touches as mouse
// events (which == SDL_TOUCH_MOUSEID) and, where asked to, the mouse as touches (touchId ==
// SDL_MOUSE_TOUCHID); both mirrors are ignored, so a real mouse comes from mouse events and a real
// finger from touch events. Only the left mouse button is a pointer; the mouse is pointer 0 and
// fingers take the lowest free pointer id, so the first finger is 0 too.
//
// Points in the black bars: a press there is dropped (there is nothing of the game under it), and
// so is hovering there. A press that began on the target is followed to its end: its moves and
// its release are clamped to the target's edge, so a drag that leaves the target still ends.
#include <cstdint>
#include <vector>

#include "engine/backend/window_view.h"
#include "engine/input/input_event.h"

union SDL_Event;

namespace engine::backend::detail {

class SdlEventTranslator {
 public:
  /// Appends the input events `event` stands for, placed through `view`; false when it asks the
  /// game to quit (SDL_QUIT, the window's close button, the app being terminated).
  [[nodiscard]] bool Translate(const SDL_Event& event, const WindowView& view, std::vector<input::InputEvent>& out);

  /// Whether the mouse's left button is down after a press on the target.
  [[nodiscard]] bool MousePressed() const noexcept { return mousePressed_; }
  /// Fingers currently down (pressed on the target).
  [[nodiscard]] std::size_t FingerCount() const noexcept { return fingers_.size(); }

 private:
  struct Finger {
    std::int64_t id = 0;
    int pointer = 0;
  };
  void MouseButton(const SDL_Event& event, const WindowView& view, std::vector<input::InputEvent>& out);
  void MouseMotion(const SDL_Event& event, const WindowView& view, std::vector<input::InputEvent>& out) const;
  void Touch(const SDL_Event& event, const WindowView& view, std::vector<input::InputEvent>& out);
  [[nodiscard]] int FreePointer() const noexcept;

  bool mousePressed_ = false;
  std::vector<Finger> fingers_;
};

}  // namespace engine::backend::detail
