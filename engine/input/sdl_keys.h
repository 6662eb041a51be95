#pragma once
// Translation of SDL key codes to the engine's keys, for the SDL backend. The header stays free
// of SDL so that only the .cpp needs its headers.
#include "engine/input/key.h"

namespace engine::input {

/// The engine key for an SDL_Keycode (SDL_Keysym::sym); Key::Unknown for keys the engine ignores.
[[nodiscard]] Key KeyFromSdl(int sdlKeycode) noexcept;

}  // namespace engine::input
