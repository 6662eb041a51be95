#include "engine/input/sdl_keys.h"

#include <SDL_keycode.h>

namespace engine::input {

namespace {
Key Offset(Key first, int steps) noexcept { return static_cast<Key>(static_cast<int>(first) + steps); }
}  // namespace

Key KeyFromSdl(int sdlKeycode) noexcept {
  // Letters and digits are ASCII in SDL, and F1..F12 are consecutive, so ranges map directly.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return Offset(Key::A, sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return Offset(Key::Num0, sdlKeycode - SDLK_0);
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return Offset(Key::F1, sdlKeycode - SDLK_F1);
  switch (sdlKeycode) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's back button acts as Escape, as players expect
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

}  // namespace engine::input
