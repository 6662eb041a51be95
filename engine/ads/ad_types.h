#pragma once
// The small records the advertising SDK passes around: requests, errors, rewards, banner sizes
// and positions. The game reads none of their contents; they exist so calls look as they do on
// a phone.
#include <string>

#include "engine/math/math.h"

namespace engine::ads {

/// What Initialize reports when it completes. Carries nothing the game reads.
struct InitStatus {};

/// One ad request. The game sends an empty one (no keywords, extras or targeting).
struct AdRequest {};

/// Why a load or a show failed; for logs only.
struct AdError {
  std::string message;
};

/// What a rewarded ad grants once it has been watched to the end.
struct Reward {
  std::string type;
  double amount = 0;
};

/// A banner's size. A smart banner spans the full width of the render target and is
/// width × 50 / 360 high (150 canvas units on the 1080-wide main canvas); a fixed size is in
/// main-canvas units (1080 across the target's width), centred across the screen.
struct AdSize {
  int width = 0;
  int height = 0;
  bool smart = false;

  [[nodiscard]] static AdSize SmartBanner() noexcept;
  /// The size in screen pixels on a render target `targetWidth` pixels wide.
  [[nodiscard]] Vec2 ScreenSize(int targetWidth) const noexcept;
};

/// Which edge of the screen a banner sits on.
enum class AdPosition { Bottom, Top };

}  // namespace engine::ads
