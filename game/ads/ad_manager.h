#pragma once
// AdManager: owns every advertisement of the game. Once the SDK is ready it requests the
// banner, an interstitial and a rewarded ad; it reloads full-screen ads after they close,
// shows or hides the ad-dependent controls as the rewarded ad loads or fails, and turns an
// earned reward into progress (the level's minigame counts as won, or the level moves on).
//
// Every SDK event may arrive on another thread; each is handed to the main thread through the
// SDK's executor before it touches the game.
//
// A failed rewarded or interstitial load is tried again after 2, 4, 8, 16, 32, then every 64 s
// of game time; a successful load resets the wait. Without the retry a single failure would hide
// the continue and skip controls for the rest of the session.
#include <memory>
#include <string>

#include "engine/ads/ads_sdk.h"
#include "engine/core/component.h"
#include "engine/core/event_hook.h"

namespace game::ads {

class AdManager : public engine::Component {
 public:
  static inline engine::Ref<AdManager> instance;

  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
  std::shared_ptr<engine::ads::RewardedInterstitialAd> rewardedInterstitialAd;

  engine::EventHook OnAdLoadedEvent;
  engine::EventHook OnAdFailedToLoadEvent;
  engine::EventHook OnAdOpeningEvent;
  engine::EventHook OnAdFailedToShowEvent;
  engine::EventHook OnUserEarnedRewardEvent;
  engine::EventHook OnAdClosedEvent;

  /// Whether the rewarded ad being shown grants progress, and which (see ShowRewardedAd).
  bool reward = false;
  bool minigame = false;

  // Ad unit identifiers (settings).
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string rewardedInterstitialUnitId;

  /// Shows the rewarded ad; its reward will mark the minigame won (`minigame`) or move the
  /// level on, when `reward` is set. Does nothing before the SDK is ready.
  void ShowRewardedAd(bool reward, bool minigame);
  void RequestBannerAd();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();

  /// Seconds the next retry of a failed load waits (0 after a successful load).
  [[nodiscard]] double RewardedRetryDelay() const noexcept { return rewardedRetry_; }
  [[nodiscard]] double InterstitialRetryDelay() const noexcept { return interstitialRetry_; }

 protected:
  void OnLoad() override { instance = this; }
  void OnStart() override;

 private:
  void HandleInitCompleteAction(engine::ads::InitStatus status);
  [[nodiscard]] static engine::ads::AdRequest CreateAdRequest() { return {}; }
  [[nodiscard]] engine::ads::AdsSdk* Sdk() const;
  /// Hands work from an SDK event (any thread) to the main thread, where it runs if this
  /// manager still exists. Copyable into the event callbacks; touches nothing of the scene.
  struct Poster {
    engine::ads::AdsSdk* sdk;
    engine::Ref<AdManager> self;
    void operator()(std::function<void(AdManager&)> action) const;
  };
  [[nodiscard]] Poster MainThread();
  void GrantReward();
  void RetryLater(double& delay, void (AdManager::*request)());

  double rewardedRetry_ = 0;
  double interstitialRetry_ = 0;
};

}  // namespace game::ads
