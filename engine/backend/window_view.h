#pragma once
// WindowView: where the portrait render target sits inside a desktop window, and how a point the
// platform reports in window coordinates lands on it. No SDL here, so it is tested as plain
// arithmetic.
//
//   window points      what SDL reports for window sizes and mouse positions (y down)
//   drawable pixels    the window's real pixels; window points × the display's scale (2 on a
//                      high-DPI screen), y down
//   box                the largest 9:16 rectangle centred in the drawable; the rest are black bars
//   target pixels      the render target, drawn 1:1 or scaled into the box; origin bottom-left,
//                      y up, which is what input::InputEvent carries
#include "engine/math/math.h"

namespace engine::backend {

/// A rectangle of whole pixels, origin top-left, y down (as window systems count).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct WindowView {
  Vec2 windowSize{0, 0};    // points
  Vec2 drawableSize{0, 0};  // pixels
  PixelRect box{};          // the target's place in the drawable, pixels
  Vec2 targetSize{0, 0};    // pixels of the render target
};

/// A point on the render target: `position` in target pixels (y up) clamped to the target's
/// edges, and whether the original point lay on the target rather than in a bar.
struct TargetPoint {
  Vec2 position{0, 0};
  bool inside = false;
};

inline constexpr int kPortraitAspectWidth = 9;
inline constexpr int kPortraitAspectHeight = 16;

/// The largest rectangle of aspect `aspectWidth` : `aspectHeight` centred in a drawable of the
/// given size (bars left and right on a wide window, top and bottom on a tall one); at least
/// 1 × 1 pixel, even for an empty drawable.
[[nodiscard]] PixelRect FitLetterbox(int drawableWidth, int drawableHeight, int aspectWidth = kPortraitAspectWidth,
                                     int aspectHeight = kPortraitAspectHeight) noexcept;

/// The view of a window of `windowSize` points and `drawableSize` pixels whose render target
/// exactly fills its letterbox box (one target pixel per drawable pixel).
[[nodiscard]] WindowView MakeWindowView(Vec2 windowSize, Vec2 drawableSize) noexcept;

/// A point in drawable pixels (y down) on the render target.
[[nodiscard]] TargetPoint DrawableToTarget(const WindowView& view, Vec2 drawablePoint) noexcept;
/// A point in window points (y down), as the mouse reports it, on the render target.
[[nodiscard]] TargetPoint WindowToTarget(const WindowView& view, Vec2 windowPoint) noexcept;
/// A touch position normalised to the window (0..1 both ways, y down) on the render target.
[[nodiscard]] TargetPoint NormalizedToTarget(const WindowView& view, Vec2 normalized) noexcept;

}  // namespace engine::backend
