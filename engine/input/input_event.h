#pragma once
// InputEvent: one thing the player did, as a backend reports it. The runtime queues them and
// hands them to Input (polled state) and to the UI EventSystem at the start of the frame.
//
// Pointers are mouse and touch alike: pointerId 0 is the mouse or the first finger, further
// fingers are 1..n. Positions are screen pixels of the render target, origin bottom-left, y up;
// a backend whose platform counts y downwards converts before it makes the event, and reports a
// touch that its platform also mirrors as a mouse event only once.
#include "engine/input/key.h"
#include "engine/math/math.h"

namespace engine::input {

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

  Type type = Type::PointerMove;
  int pointerId = 0;
  Vec2 screenPosition{0.0f, 0.0f};  // pointer events only
  Key key = Key::Unknown;           // key events only

  [[nodiscard]] bool IsPointer() const noexcept {
    return type == Type::PointerDown || type == Type::PointerMove || type == Type::PointerUp;
  }

  [[nodiscard]] static InputEvent PointerDown(Vec2 position, int pointer = 0) noexcept {
    return {Type::PointerDown, pointer, position, Key::Unknown};
  }
  [[nodiscard]] static InputEvent PointerMove(Vec2 position, int pointer = 0) noexcept {
    return {Type::PointerMove, pointer, position, Key::Unknown};
  }
  [[nodiscard]] static InputEvent PointerUp(Vec2 position, int pointer = 0) noexcept {
    return {Type::PointerUp, pointer, position, Key::Unknown};
  }
  [[nodiscard]] static InputEvent KeyDown(Key k) noexcept { return {Type::KeyDown, 0, {0.0f, 0.0f}, k}; }
  [[nodiscard]] static InputEvent KeyUp(Key k) noexcept { return {Type::KeyUp, 0, {0.0f, 0.0f}, k}; }
};

}  // namespace engine::input
