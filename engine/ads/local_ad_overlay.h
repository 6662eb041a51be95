#pragma once
// LocalAdOverlay: how the local ad network's ads look on screen and take the player's input. It
// is a runtime overlay, main thread only: the ad objects put a full-screen ad up with Present
// and register their banners; the overlay runs the countdown in real time, draws, and calls the
// ad back when the reward is earned and when the player closes it.
//
// A full-screen ad takes every event while it is up (the runtime suspends the game meanwhile);
// its close control acts on a press and a release both inside it. A banner takes a press inside
// its strip and the rest of that pointer's gesture; a release inside the strip opens its ad.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/runtime/runtime.h"

namespace engine::backend {
class Backend;
}
namespace engine::render {
class TextRenderer;
}

namespace engine::ads {

namespace detail {
class AdPainter;
}

enum class FullScreenKind { Interstitial, Rewarded, BannerLanding };

/// One full-screen ad to put up. Times are real seconds since it opened.
struct FullScreenAd {
  FullScreenKind kind = FullScreenKind::Interstitial;
  /// Which invented product it advertises (ad_products.h).
  int product = 0;
  /// The close control is offered from then on.
  double closableAfter = 0;
  /// The reward is earned then; 0: the ad has none.
  double rewardAfter = 0;
  std::function<void()> onRewardEarned{};
  std::function<void()> onClosed{};
};

/// A banner as the overlay sees it; the banner ad object implements it.
class BannerSource {
 public:
  virtual ~BannerSource() = default;
  /// Where it is while it is on screen (loaded, shown, not destroyed); nullopt otherwise.
  [[nodiscard]] virtual std::optional<AdPosition> OnScreen(AdSize& size) const = 0;
  /// The player tapped it.
  virtual void Tapped() = 0;
};

class LocalAdOverlay final : public runtime::Overlay {
 public:
  /// `backend` gives the screen size; `text` sets the ads' text. Both outlive the overlay.
  LocalAdOverlay(backend::Backend& backend, render::TextRenderer& text, std::function<void()> onShutdown);
  ~LocalAdOverlay() override;

  // --- full-screen ---------------------------------------------------------------------------
  [[nodiscard]] bool Presenting() const noexcept { return current_.has_value(); }
  /// Puts `ad` up; one ad at a time (check Presenting first).
  void Present(FullScreenAd ad);
  /// Takes the ad away without calling it back (its ad object was destroyed).
  void Dismiss() noexcept;
  [[nodiscard]] std::optional<FullScreenKind> CurrentKind() const noexcept;
  [[nodiscard]] double Elapsed() const noexcept { return elapsed_; }
  [[nodiscard]] bool RewardEarned() const noexcept { return rewardEarned_; }
  [[nodiscard]] bool Closable() const noexcept;
  /// The close control's centre in screen pixels (origin bottom-left).
  [[nodiscard]] Vec2 CloseButtonCenter() const noexcept;

  // --- banners -------------------------------------------------------------------------------
  /// Draws `banner` whenever it is on screen, until it is gone (kept weakly).
  void AddBanner(const std::shared_ptr<BannerSource>& banner);
  /// The screen rectangle of a banner of `size` at `position`.
  [[nodiscard]] Rect BannerRect(AdSize size, AdPosition position) const noexcept;

  // --- runtime::Overlay ----------------------------------------------------------------------
  [[nodiscard]] bool Modal() const override { return Presenting(); }
  bool HandleEvent(const input::InputEvent& event) override;
  void Update(double realDelta) override;
  void Draw(render::Renderer& renderer) override;
  void Shutdown() override;

 private:
  [[nodiscard]] float Scale() const noexcept;  // screen pixels per main-canvas unit
  [[nodiscard]] bool InsideClose(Vec2 screen) const noexcept;
  bool HandleFullScreenEvent(const input::InputEvent& event);
  bool HandleBannerEvent(const input::InputEvent& event);
  void Close();
  void DrawFullScreen(render::Renderer& renderer);
  void DrawBanners(render::Renderer& renderer);

  backend::Backend& backend_;
  render::TextRenderer& text_;
  std::function<void()> onShutdown_;
  std::unique_ptr<detail::AdPainter> painter_;
  std::optional<FullScreenAd> current_;
  double elapsed_ = 0;
  bool rewardEarned_ = false;
  std::optional<int> closePointer_;  // pressed on the close control, not released yet
  std::vector<std::weak_ptr<BannerSource>> banners_;
  struct BannerGesture {
    int pointer = 0;
    std::weak_ptr<BannerSource> banner;
  };
  std::optional<BannerGesture> bannerGesture_;
};

}  // namespace engine::ads
