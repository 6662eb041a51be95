/*
 * Fits a fixed-aspect box into a drawable and maps pointer positions onto the render target that
 * fills it. MakeWindowView stores the box in a view that the point conversions read. Window and
 * normalised points are first scaled to drawable pixels, so DrawableToTarget alone deals with the
 * bars and the y flip. No state is kept between calls, so a resize needs a new view.
 */
#include "engine/backend/window_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::backend {

PixelRect FitLetterbox(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight) noexcept {
  const int w = std::max(drawableWidth, 1);
  const int h = std::max(drawableHeight, 1);
  aspectWidth = std::max(aspectWidth, 1);
  aspectHeight = std::max(aspectHeight, 1);
  PixelRect box{0, 0, w, h};
  // Compare w / h with aspectWidth / aspectHeight without dividing.
  if (static_cast<std::int64_t>(w) * aspectHeight > static_cast<std::int64_t>(h) * aspectWidth) {
    // A 1000 x 960 drawable is too wide for 9:16 (16000 > 8640), so the box becomes 540 wide and
    // starts at x = 230.
    box.width = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * aspectWidth / aspectHeight)));
  } else {
    box.height = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * aspectHeight / aspectWidth)));
  }
  box.x = (w - box.width) / 2;
  box.y = (h - box.height) / 2;
  return box;
}

WindowView MakeWindowView(Vec2 windowSize, Vec2 drawableSize) noexcept {
  WindowView view;
  view.windowSize = windowSize;
  view.drawableSize = drawableSize;
  view.box = FitLetterbox(static_cast<int>(std::lround(drawableSize.x)), static_cast<int>(std::lround(drawableSize.y)));
  view.targetSize = {static_cast<float>(view.box.width), static_cast<float>(view.box.height)};
  return view;
}

TargetPoint DrawableToTarget(const WindowView& view, Vec2 drawablePoint) noexcept {
  const PixelRect& box = view.box;
  // A default view has an empty box; returning early avoids dividing by zero.
  if (box.width <= 0 || box.height <= 0) return {};
  const float u = (drawablePoint.x - static_cast<float>(box.x)) / static_cast<float>(box.width);
  const float vDown = (drawablePoint.y - static_cast<float>(box.y)) / static_cast<float>(box.height);
  TargetPoint point;
  // Decided before clamping, so a point in a bar lands on the nearest edge yet still reads as
  // outside.
  point.inside = u >= 0 && u <= 1 && vDown >= 0 && vDown <= 1;
  point.position = {std::clamp(u, 0.0f, 1.0f) * view.targetSize.x,
                    (1.0f - std::clamp(vDown, 0.0f, 1.0f)) * view.targetSize.y};
  return point;
}

TargetPoint WindowToTarget(const WindowView& view, Vec2 windowPoint) noexcept {
  // The drawable may be larger than the window (high-DPI); each axis has its own scale.
  const float sx = view.windowSize.x > 0 ? view.drawableSize.x / view.windowSize.x : 1.0f;
  const float sy = view.windowSize.y > 0 ? view.drawableSize.y / view.windowSize.y : 1.0f;
  return DrawableToTarget(view, {windowPoint.x * sx, windowPoint.y * sy});
}

TargetPoint NormalizedToTarget(const WindowView& view, Vec2 normalized) noexcept {
  return DrawableToTarget(view, normalized * view.drawableSize);
}

}  // namespace engine::backend
