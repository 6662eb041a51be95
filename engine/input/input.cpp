/*
 * Folds queued input events into state that is polled during the frame. BeginFrame clears the
 * one-frame flags and drops ended touches, then Apply updates held keys, the primary pointer and
 * the touch list. Held keys and pressed fingers carry over between frames, so a release must
 * arrive to end them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>

namespace engine::input {

void Input::BeginFrame() noexcept {
  keyDown_.reset();
  keyUp_.reset();
  primaryDown_ = false;
  primaryUp_ = false;
  anyPointerDown_ = false;
  // Must come before the loop below, which would otherwise turn ended touches back into stationary
  // ones.
  std::erase_if(touches_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
  for (Finger& f : touches_) {
    f.touch.phase = TouchPhase::Stationary;

    f.frameStart = f.touch.position;
  }
}

void Input::Apply(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::KeyDown:
      if (event.key == Key::Unknown || keyHeld_.test(Index(event.key))) return;
      keyHeld_.set(Index(event.key));
      keyDown_.set(Index(event.key));
      return;
    case InputEvent::Type::KeyUp:
      // A release without a recorded press sets no flag. A press and release within one frame
      // leave both the down and the up flag set, though the key is no longer held.
      if (event.key == Key::Unknown || !keyHeld_.test(Index(event.key))) return;
      keyHeld_.reset(Index(event.key));
      keyUp_.set(Index(event.key));
      return;
    case InputEvent::Type::PointerDown:
      PointerDown(event.pointerId, event.screenPosition);
      return;
    case InputEvent::Type::PointerMove:
      PointerMove(event.pointerId, event.screenPosition);
      return;
    case InputEvent::Type::PointerUp:
      PointerUp(event.pointerId, event.screenPosition);
      return;
  }
}

// The pointer refers into touches_ and is valid only until that vector grows or shrinks.
Input::Finger* Input::FindFinger(int id) noexcept {
  const auto it =
      std::find_if(touches_.begin(), touches_.end(), [id](const Finger& f) { return f.touch.fingerId == id; });
  return it != touches_.end() ? &*it : nullptr;
}

void Input::PointerDown(int id, Vec2 position) {
  anyPointerDown_ = true;
  if (id == 0) {
    primaryDown_ = true;
    pointerPosition_ = position;
  }
  // A finger that lifted earlier in this frame, or a repeated down whose up was lost, starts
  // afresh in its old slot, so a finger id appears once in the touch list.
  Finger* finger = FindFinger(id);
  if (finger == nullptr) {
    touches_.push_back({});
    finger = &touches_.back();
  }
  finger->touch = {id, position, {0.0f, 0.0f}, TouchPhase::Began};
  finger->frameStart = position;
}

// Without a press, only the primary position follows the move.
void Input::PointerMove(int id, Vec2 position) {
  if (id == 0) pointerPosition_ = position;
  Finger* finger = FindFinger(id);
  if (finger == nullptr || finger->touch.phase == TouchPhase::Ended) return;
  finger->touch.position = position;
  // Measured from the frame's start, not the last event: from x = 10, moves to 15 and 18 give 8.
  finger->touch.deltaPosition = position - finger->frameStart;
  // A touch that began this frame stays Began even if it moves, so readers do not miss the press.
  if (finger->touch.phase == TouchPhase::Stationary && finger->touch.deltaPosition != Vec2{0.0f, 0.0f}) {
    finger->touch.phase = TouchPhase::Moved;
  }
}

void Input::PointerUp(int id, Vec2 position) {
  if (id == 0) pointerPosition_ = position;
  Finger* finger = FindFinger(id);
  if (finger == nullptr || finger->touch.phase == TouchPhase::Ended) return;  // never pressed
  if (id == 0) primaryUp_ = true;
  finger->touch.position = position;
  finger->touch.deltaPosition = position - finger->frameStart;
  // The touch stays in the list until the next BeginFrame, so this frame's readers can see the
  // release.
  finger->touch.phase = TouchPhase::Ended;
}

bool Input::AnyKey() const noexcept {
  // Ended touches are still listed but no longer count as pressed.
  return keyHeld_.any() || std::any_of(touches_.begin(), touches_.end(),
                                       [](const Finger& f) { return f.touch.phase != TouchPhase::Ended; });
}

bool Input::GetMouseButton(int button) const noexcept {
  if (button != 0) return false;
  const auto it = std::find_if(touches_.begin(), touches_.end(), [](const Finger& f) { return f.touch.fingerId == 0; });
  return it != touches_.end() && it->touch.phase != TouchPhase::Ended;
}

Touch Input::GetTouch(int index) const {
  // The index is a place in the list, not a finger id. The assertion vanishes under NDEBUG, so the
  // caller must keep to the range.
  assert(index >= 0 && index < TouchCount() && "GetTouch(index) out of range: check TouchCount() first");
  return touches_[static_cast<std::size_t>(index)].touch;
}

void Input::SetScreenSize(int width, int height) noexcept {
  screenWidth_ = width;
  screenHeight_ = height;
}

}  // namespace engine::input
