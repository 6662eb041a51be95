#include "engine/ads/ad_types.h"

namespace engine::ads {
namespace {

// The main canvas is 1080 units across; a smart banner keeps the 360 × 50 proportion of the
// classic phone banner at whatever width the screen has.
constexpr float kCanvasWidth = 1080.0f;
constexpr float kSmartHeightPerWidth = 50.0f / 360.0f;

}  // namespace

AdSize AdSize::SmartBanner() noexcept { return AdSize{.width = 0, .height = 0, .smart = true}; }

Vec2 AdSize::ScreenSize(int targetWidth) const noexcept {
  const auto target = static_cast<float>(targetWidth);
  if (smart) return {target, target * kSmartHeightPerWidth};
  const float scale = target / kCanvasWidth;
  return {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}

}  // namespace engine::ads
