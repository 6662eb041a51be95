// The phone's status bar: the clock on the left; signal, wifi and battery on the right. White
// on transparent so the chat header can tint it dark or light; sliced so that a wider bar keeps
// the clock and the icons at their ends.
#include <numbers>

#include "engine/render/text_bitmap.h"
#include "scene/art/art_parts.h"

namespace scene::art {
namespace {

constexpr int kBarWidth = 1080;
constexpr int kBarHeight = 84;
constexpr int kEdgeMargin = 64;
constexpr int kSliceEnds = 360;
constexpr float kMiddle = kBarHeight * 0.5f;
constexpr float kDimmed = 0.42f;  // the battery outline and the unlit signal bar

void PaintClock(Bitmap& target) {
  const std::optional<Bitmap> clock = engine::render::RenderTextBitmap("9:41", 48);
  if (!clock) return;
  DrawBitmap(target, *clock, kEdgeMargin + 8, (kBarHeight - clock->Height()) / 2);
}

/// Battery 64 × 30 ending at `right`, charged to 80 %.
void PaintBattery(Bitmap& target, float right) {
  const Vec2 half(32, 15);
  const Vec2 body(right - 5 - half.x, kMiddle);
  FillShape(target, BoxAround(body, half + Vec2(2)), Color::White().WithAlpha(kDimmed),
            [&](Vec2 p) { return std::fabs(SdRoundedBox(p, body, half, 9)) - 1.8f; });
  const Vec2 nib(right - 2.5f, kMiddle);
  FillShape(target, BoxAround(nib, Vec2(4, 7)), Color::White().WithAlpha(kDimmed),
            [&](Vec2 p) { return SdRoundedBox(p, nib, Vec2(2.5f, 6), 2); });
  const float inner = half.x - 5.0f;
  const Vec2 charge(body.x - inner + 0.8f * inner, kMiddle);
  FillShape(target, BoxAround(charge, Vec2(inner, 12)), Color::White(),
            [&](Vec2 p) { return SdRoundedBox(p, charge, Vec2(0.8f * inner, 10), 5); });
}

/// Wifi: a dot and two arcs opening upwards, centred on `x`.
void PaintWifi(Bitmap& target, float x) {
  const Vec2 origin(x, kMiddle - 16);
  const float up = std::numbers::pi_v<float> * 0.5f;
  FillShape(target, BoxAround(origin + Vec2(0, 5), Vec2(7)), Color::White(),
            [&](Vec2 p) { return SdCircle(p, origin + Vec2(0, 5), 5.0f); });
  for (const float radius : {17.0f, 29.0f}) {
    FillShape(target, BoxAround(origin, Vec2(radius + 4)), Color::White(),
              [&](Vec2 p) { return SdArc(p, origin, radius, 3.3f, up, 0.74f); });
  }
}

/// Four signal bars rising to the right, the last one unlit, starting at `left`.
void PaintSignal(Bitmap& target, float left) {
  constexpr float heights[] = {11, 17, 23, 30};
  const float bottom = kMiddle - 15.0f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 half(4.25f, heights[i] * 0.5f);
    const Vec2 centre(left + half.x + static_cast<float>(i) * 13.5f, bottom + half.y);
    const Color color = Color::White().WithAlpha(i == 3 ? kDimmed : 1.0f);
    FillShape(target, BoxAround(centre, half + Vec2(1)), color,
              [&](Vec2 p) { return SdRoundedBox(p, centre, half, 2); });
  }
}

}  // namespace

Piece MakeStatusBar() {
  Bitmap bitmap(kBarWidth, kBarHeight);
  PaintClock(bitmap);
  const float right = kBarWidth - kEdgeMargin;
  PaintBattery(bitmap, right);
  PaintWifi(bitmap, right - 104);
  PaintSignal(bitmap, right - 196);
  return {std::move(bitmap), {kSliceEnds, 0, kSliceEnds, 0}};
}

}  // namespace scene::art
