#pragma once
// Input: the polled state of keys, pointers and touches for the current frame, a scene service.
// The runtime calls BeginFrame, then Apply for every event queued since the last frame, before
// any component updates; everything read during the frame then reflects those events.
//
// Per-frame flags, frame by frame (pointer 0 pressed in frame 2 and released in frame 4; a tap
// pressed and released inside frame 6):
//
//   frame  events       GetMouseButton  ...Down  ...Up   touch 0 phase
//   1      -            false           false    false   (none)
//   2      down         true            true     false   Began
//   3      - / move     true            false    false   Stationary / Moved
//   4      up           false           false    true    Ended
//   5      -            false           false    false   (none)
//   6      down, up     false           true     true    Ended
//
// Keys follow the same table. A KeyDown for a key already held (the platform's auto-repeat)
// changes nothing.
#include <bitset>
#include <cstddef>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/math/math.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger (or the pressed mouse) in this frame.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f, 0.0f};       // screen px, y up
  Vec2 deltaPosition{0.0f, 0.0f};  // moved since the previous frame (zero in its first frame)
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  /// Starts a frame: forgets this frame's presses and releases and the touches that ended.
  void BeginFrame() noexcept;
  /// Folds one event into the state; key events with Key::Unknown are ignored.
  void Apply(const InputEvent& event);

  // --- keys -------------------------------------------------------------------------------
  [[nodiscard]] bool GetKey(Key key) const noexcept { return keyHeld_.test(Index(key)); }
  /// Whether the key went down during this frame (even if it also went up again).
  [[nodiscard]] bool GetKeyDown(Key key) const noexcept { return keyDown_.test(Index(key)); }
  /// Whether the key went up during this frame.
  [[nodiscard]] bool GetKeyUp(Key key) const noexcept { return keyUp_.test(Index(key)); }
  /// Whether any key is held or any pointer is pressed.
  [[nodiscard]] bool AnyKey() const noexcept;
  /// Whether any key or any pointer went down during this frame.
  [[nodiscard]] bool AnyKeyDown() const noexcept { return keyDown_.any() || anyPointerDown_; }

  // --- mouse: button 0 is the primary pointer (the mouse or the first finger) -------------
  /// Buttons other than 0 never read as pressed: backends report one button per pointer.
  [[nodiscard]] bool GetMouseButton(int button) const noexcept;
  [[nodiscard]] bool GetMouseButtonDown(int button) const noexcept { return button == 0 && primaryDown_; }
  [[nodiscard]] bool GetMouseButtonUp(int button) const noexcept { return button == 0 && primaryUp_; }
  /// The last known position of pointer 0 in screen px (it follows the mouse without a press).
  [[nodiscard]] Vec2 PointerPosition() const noexcept { return pointerPosition_; }

  // --- touches: every pressed pointer, plus those released this frame, in press order -----
  [[nodiscard]] int TouchCount() const noexcept { return static_cast<int>(touches_.size()); }
  [[nodiscard]] Touch GetTouch(int index) const;

  // --- screen -----------------------------------------------------------------------------
  /// The render target's size in pixels; the runtime sets it at start and on every resize.
  void SetScreenSize(int width, int height) noexcept;
  [[nodiscard]] int ScreenWidth() const noexcept { return screenWidth_; }
  [[nodiscard]] int ScreenHeight() const noexcept { return screenHeight_; }

 private:
  struct Finger {
    Touch touch;
    Vec2 frameStart{0.0f, 0.0f};  // position at the start of this frame, for the delta
  };

  [[nodiscard]] static std::size_t Index(Key key) noexcept { return static_cast<std::size_t>(key); }
  [[nodiscard]] Finger* FindFinger(int id) noexcept;
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);

  std::bitset<kKeyCount> keyHeld_;
  std::bitset<kKeyCount> keyDown_;
  std::bitset<kKeyCount> keyUp_;
  std::vector<Finger> touches_;
  bool primaryDown_ = false;
  bool primaryUp_ = false;
  bool anyPointerDown_ = false;
  Vec2 pointerPosition_{0.0f, 0.0f};
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace engine::input
