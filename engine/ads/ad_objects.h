#pragma once
// The ad objects the SDK hands out. Each SDK (the local ad network, the scripted one for tests)
// derives its own.
//
// Ownership: ad objects are shared. The SDK keeps its own reference for as long as an event of
// the ad may still be raised, so an event never reaches a freed object; the game may drop its
// pointer at any time (the ad's later events are then simply not raised).
//
// Events: assign the callbacks BEFORE the first LoadAd and do not change them afterwards. They
// may be invoked on ANY thread (the local ad network raises every event on its worker thread),
// so a handler that touches the game must hand its work to AdsSdk::ExecuteOnMainThread. An
// unassigned callback is skipped.
//
// The calls (LoadAd, Show, Hide, Destroy, IsLoaded) are made on the main thread.
#include <functional>

#include "engine/ads/ad_types.h"

namespace engine::ads {

class BannerView {
 public:
  BannerView() = default;
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;
  virtual ~BannerView() = default;

  std::function<void()> OnAdLoaded;
  std::function<void(AdError)> OnAdFailedToLoad;
  /// The player tapped the banner and its ad opened over the game.
  std::function<void()> OnAdOpening;
  /// The ad opened from the banner was closed.
  std::function<void()> OnAdClosed;

  virtual void LoadAd(AdRequest request) = 0;
  /// Puts the banner on screen; it appears once a load has succeeded.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Removes the banner for good; it raises no events after this.
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  InterstitialAd() = default;
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;
  virtual ~InterstitialAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void(AdError)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;

  virtual void LoadAd(AdRequest request) = 0;
  /// True once a load has succeeded and until the ad is shown or destroyed.
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  /// Shows the loaded ad full screen; does nothing when it has not loaded.
  virtual void Show() = 0;
  /// Releases the ad; it raises no events after this (one on screen is taken away).
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;
  virtual ~RewardedAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void(AdError)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  /// Show() was called on an ad that cannot be shown (not loaded, already shown, another ad up).
  std::function<void(AdError)> OnAdFailedToShow;
  std::function<void()> OnAdClosed;
  /// The player watched long enough to earn the reward; raised before OnAdClosed.
  std::function<void(Reward)> OnUserEarnedReward;

  virtual void LoadAd(AdRequest request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  /// Shows the ad full screen; when that is not possible OnAdFailedToShow is raised.
  virtual void Show() = 0;
};

/// Delivered by AdsSdk::LoadRewardedInterstitial once loaded.
class RewardedInterstitialAd {
 public:
  RewardedInterstitialAd() = default;
  RewardedInterstitialAd(const RewardedInterstitialAd&) = delete;
  RewardedInterstitialAd& operator=(const RewardedInterstitialAd&) = delete;
  virtual ~RewardedInterstitialAd() = default;

  std::function<void()> OnAdDidPresentFullScreenContent;
  std::function<void()> OnAdDidDismissFullScreenContent;
  std::function<void(AdError)> OnAdFailedToPresentFullScreenContent;

  /// Shows the ad full screen; `onReward` is called (on any thread) when the reward is earned.
  virtual void Show(std::function<void(Reward)> onReward) = 0;
};

}  // namespace engine::ads
