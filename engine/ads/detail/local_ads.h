#pragma once
// The local ad network's ad objects. Their calls come on the main thread; a load completes on the
// worker, which raises its event there; show events are handed to the worker to raise, so the
// game sees every event arrive the same way. State the worker and the main thread share is
// guarded by each ad's mutex; callbacks are called with no lock held.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/ads/ad_objects.h"
#include "engine/ads/local_ad_overlay.h"

namespace engine::ads::detail {

struct LocalCore;

/// Where a full-screen ad is in its life.
enum class AdState { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };

class LocalBanner final : public BannerView, public BannerSource, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(std::weak_ptr<LocalCore> core, AdSize size, AdPosition position)
      : core_(std::move(core)), size_(size), position_(position) {}

  void LoadAd(AdRequest request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;

  [[nodiscard]] std::optional<AdPosition> OnScreen(AdSize& size) const override;
  void Tapped() override;

  /// On the worker: the load completed (nullopt: filled).
  void FinishLoad(const std::optional<AdError>& error);

 private:
  void Closed();

  std::weak_ptr<LocalCore> core_;
  const AdSize size_;
  const AdPosition position_;
  mutable std::mutex mutex_;
  bool loading_ = false;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
};

class LocalInterstitial final : public InterstitialAd, public std::enable_shared_from_this<LocalInterstitial> {
 public:
  explicit LocalInterstitial(std::weak_ptr<LocalCore> core) : core_(std::move(core)) {}

  void LoadAd(AdRequest request) override;
  [[nodiscard]] bool IsLoaded() const override;
  void Show() override;
  void Destroy() override;

  /// On the worker: the load completed (nullopt: filled).
  void FinishLoad(const std::optional<AdError>& error);

 private:
  void Closed();

  std::weak_ptr<LocalCore> core_;
  mutable std::mutex mutex_;
  AdState state_ = AdState::Idle;
};

class LocalRewarded final : public RewardedAd, public std::enable_shared_from_this<LocalRewarded> {
 public:
  explicit LocalRewarded(std::weak_ptr<LocalCore> core) : core_(std::move(core)) {}

  void LoadAd(AdRequest request) override;
  [[nodiscard]] bool IsLoaded() const override;
  void Show() override;

  /// On the worker: the load completed (nullopt: filled).
  void FinishLoad(const std::optional<AdError>& error);

 private:
  void FailToShow(std::string message);

  std::weak_ptr<LocalCore> core_;
  mutable std::mutex mutex_;
  AdState state_ = AdState::Idle;
};

class LocalRewardedInterstitial final : public RewardedInterstitialAd,
                                        public std::enable_shared_from_this<LocalRewardedInterstitial> {
 public:
  /// Made loaded: the network creates one only when its load was filled.
  explicit LocalRewardedInterstitial(std::weak_ptr<LocalCore> core) : core_(std::move(core)) {}

  void Show(std::function<void(Reward)> onReward) override;

 private:
  void FailToPresent(std::string message);

  std::weak_ptr<LocalCore> core_;
  std::mutex mutex_;
  AdState state_ = AdState::Loaded;
  std::function<void(Reward)> onReward_;  // set before the ad goes up, read on the worker
};

}  // namespace engine::ads::detail
