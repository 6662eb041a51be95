#pragma once
// Key: the keys the game and the engine read. Backends translate their own key codes to these
// (engine/input/sdl_keys.h for SDL); anything else arrives as Unknown and is dropped.
#include <cstddef>

namespace engine::input {

enum class Key {
  Unknown,
  Escape,  // also the phone's back button
  Space,
  Return,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

/// Number of Key values, Unknown included; sizes per-key tables.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

}  // namespace engine::input
