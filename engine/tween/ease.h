#pragma once
// Easing curves and loop kinds of the tween library.
#include <cstdint>

namespace engine::tween {

/// How a tween's progress (0 → 1 over one loop) maps to the share of the way it has moved.
enum class Ease : std::uint8_t {
  Linear,
  /// Fast start, gentle stop: 1 − (1 − t)². The default of every tween.
  OutQuad,
};

enum class LoopType : std::uint8_t {
  /// Each loop jumps back to the start value and plays forward again.
  Restart,
  /// Loops alternate forward and backward (single tweens only; a sequence always restarts).
  Yoyo,
};

/// The eased share for progress `t` in [0, 1]; exact at 0 and 1.
[[nodiscard]] constexpr float Evaluate(Ease ease, float t) noexcept {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
  }
  return t;
}

}  // namespace engine::tween
