#pragma once
// AdsSdk: the advertising SDK as the game uses it. The app picks the implementation (the local
// ad network when the game runs, ScriptedAds in tests) and adds it to the scene as a service:
//
//   engine::ads::InstallAdsSdk(scene, std::make_unique<LocalAdNetwork>(runtime, def));
//   ...
//   auto& sdk = scene.GetService<engine::ads::AdsSdk>();   // in the game
//
// Threads: Initialize's callback, every ad event and the rewarded-interstitial load callback may
// arrive on any thread. ExecuteOnMainThread is the one safe way back: its actions run on the main
// thread at the start of the next frame that is not suspended by a full-screen ad, in the order
// they were queued (runtime/main_thread_queue.h).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/ads/ad_objects.h"
#include "engine/ads/ad_types.h"
#include "engine/core/scene.h"

namespace engine::ads {

class AdsSdk {
 public:
  AdsSdk() = default;
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;
  virtual ~AdsSdk() = default;

  /// Starts the SDK; `onComplete` is called once, on any thread, when it is ready.
  virtual void Initialize(std::function<void(InitStatus)> onComplete) = 0;
  /// Thread-safe: queues `action` on the scene's main-thread queue.
  virtual void ExecuteOnMainThread(std::function<void()> action) = 0;

  [[nodiscard]] virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                                 AdPosition position) = 0;
  [[nodiscard]] virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  [[nodiscard]] virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  /// Loads a rewarded interstitial; `onLoaded` gets the ad and an empty error, or nullptr and
  /// the error text. Called on any thread.
  virtual void LoadRewardedInterstitial(
      const std::string& unitId, AdRequest request,
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::string error)> onLoaded) = 0;
};

/// Adds `sdk` to `scene` as its AdsSdk service and returns it as its own type (tests keep the
/// ScriptedAds to drive it).
template <class T>
T& InstallAdsSdk(Scene& scene, std::unique_ptr<T> sdk) {
  static_assert(std::is_base_of_v<AdsSdk, T>, "InstallAdsSdk takes an AdsSdk implementation");
  T& ref = *sdk;
  scene.AddService<AdsSdk>(std::move(sdk));
  return ref;
}

}  // namespace engine::ads
