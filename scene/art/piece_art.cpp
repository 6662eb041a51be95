// Stretchable pieces: the round button, the soft card shadow and the win banner.
#include <array>

#include "scene/art/art_parts.h"
#include "scene/art/chat_art.h"

namespace scene::art {
namespace {

constexpr int kButtonSize = 128;
constexpr float kButtonRadius = 40;
constexpr float kButtonLip = 8;

constexpr int kShadowSize = 128;
constexpr float kShadowReach = kShadowSoftReach;
constexpr float kShadowStrength = 0.45f;

constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 112;
constexpr float kBannerInset = 48;  // where the band starts, past the folded tail
constexpr float kTailWidth = 70;
constexpr float kTailTop = 76;
constexpr float kBandBottom = 18;

/// One end of the banner, drawn for the left; `mirror` flips x for the right end.
template <class Mirror>
void PaintBannerEnd(Bitmap& target, Mirror mirror) {
  // The last point, 22 px in at half height, cuts the notch. The tail runs on to x = 70, under the
  // band that starts at 48, so no gap shows between them.
  const std::array<Vec2, 5> tail{mirror(Vec2(0, 0)), mirror(Vec2(kTailWidth, 0)), mirror(Vec2(kTailWidth, kTailTop)),
                                 mirror(Vec2(0, kTailTop)), mirror(Vec2(22, kTailTop * 0.5f))};
  // A triangle just below the band's lower edge; it lies on the tail, so it has to be painted
  // after it.
  const std::array<Vec2, 3> fold{mirror(Vec2(kBannerInset, kBandBottom)), mirror(Vec2(kTailWidth, kBandBottom)),
                                 mirror(Vec2(kTailWidth, 0))};
  FillShape(target, BoxOf(tail), Grey(0.74f), [&](Vec2 p) { return SdPolygon(p, tail); });
  FillShape(target, BoxOf(fold), Grey(0.52f), [&](Vec2 p) { return SdPolygon(p, fold); });
}

}  // namespace

Piece MakeButtonRound() {
  Bitmap bitmap(kButtonSize, kButtonSize);
  // Both boxes are 128 × 120: the grey one fills y 0 to 120, the white one, raised by the lip, 8
  // to 128, which leaves a grey rim at the bottom.
  const Vec2 half(kButtonSize * 0.5f, (kButtonSize - kButtonLip) * 0.5f);
  FillShape(bitmap, WholeOf(bitmap), Grey(0.78f), [&](Vec2 p) { return SdRoundedBox(p, half, half, kButtonRadius); });
  FillShape(bitmap, WholeOf(bitmap), Color::White(),
            [&](Vec2 p) { return SdRoundedBox(p, half + Vec2(0, kButtonLip), half, kButtonRadius); });
  const int r = static_cast<int>(kButtonRadius);
  // The white face's lower corners end at 8 + 40 = 48, so that border includes the lip; at 40
  // their curve would stretch.
  return {std::move(bitmap), {r, r + static_cast<int>(kButtonLip), r, r}};
}

Piece MakeShadowSoft() {
  Bitmap bitmap(kShadowSize, kShadowSize);
  const Vec2 c(kShadowSize * 0.5f);
  // Leaves the reach free on each side, so the fade gets to zero right at the bitmap's edge.
  const Vec2 card(c.x - kShadowReach);
  PaintArea(bitmap, WholeOf(bitmap), [&](Vec2 p) {
    // Full strength a little inside the card's edge, gone `kShadowReach` outside it.
    const float d = SdRoundedBox(p, c, card, 24) + 10.0f;
    const float t = std::clamp(1.0f - d / (kShadowReach + 10.0f), 0.0f, 1.0f);
    // Smoothstep eases both ends of the fade: t = 0.5 gives alpha 0.225.
    return Color::White().WithAlpha(kShadowStrength * t * t * (3.0f - 2.0f * t));
  });
  const int border = static_cast<int>(kShadowReach) + 20;
  return {std::move(bitmap), {border, border, border, border}};
}

Piece MakeBannerBar() {
  Bitmap bitmap(kBannerWidth, kBannerHeight);
  constexpr float w = kBannerWidth;
  PaintBannerEnd(bitmap, [](Vec2 p) { return p; });
  PaintBannerEnd(bitmap, [](Vec2 p) { return Vec2(w - p.x, p.y); });
  const Vec2 half((w - 2 * kBannerInset) * 0.5f, (kBannerHeight - kBandBottom) * 0.5f);
  const Vec2 centre(w * 0.5f, kBandBottom + half.y);
  // Painted last to cover the tails' inner ends; spans x 48 to 272, y 18 to 112.
  FillShape(bitmap, BoxAround(centre, half), Color::White(), [&](Vec2 p) { return SdRoundedBox(p, centre, half, 8); });
  // 80 px holds the tail, the fold and the band's rounded corners, so only the plain band between
  // stretches.
  const int end = static_cast<int>(kTailWidth) + 10;
  return {std::move(bitmap), {end, 0, end, 0}};
}

}  // namespace scene::art
