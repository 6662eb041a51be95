#pragma once
// ScriptedAds: the ad SDK for tests. Nothing happens by itself: the test decides when
// initialisation completes, when each load succeeds or fails, when an ad opens, earns its reward
// or closes, by calling the controls of the ad objects the game created. A control raises its
// event at once on the thread that calls it, so a test can deliver events from another thread
// just as a phone's SDK does. Every call the game makes is counted.
//
//   auto& ads = engine::ads::InstallAdsSdk(scene, std::make_unique<ScriptedAds>(runtime));
//   ...                                   // the game initialises and requests its ads
//   ads.CompleteInitialization();
//   game.StepFrames(1);                   // the game's queued requests run
//   ads.PendingRewarded()->Succeed();
//
// Nothing is drawn and the game is not suspended, unless `modalShows` asks for it: a full-screen
// Show() then holds the runtime suspended (runtime.h) until the test ends that ad (Close,
// FailToShow, Dismiss or FailToPresent), with pointer events swallowed meanwhile.
//
// Controls of a destroyed banner or interstitial raise nothing, as the real SDK's would not.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/ads_sdk.h"

namespace engine::runtime {
class MainThreadQueue;
class Runtime;
}  // namespace engine::runtime

namespace engine::ads {

namespace detail {
struct ScriptedLedger;
}

struct ScriptedAdsDef {
  /// A full-screen Show() suspends the game until the test ends the ad (needs the Runtime).
  bool modalShows = false;
};

/// How often the game made each call, across every ad object.
struct ScriptedAdCounts {
  int initializeCalls = 0;
  int mainThreadActions = 0;
  int bannersCreated = 0;
  int bannerLoads = 0;
  int bannerShows = 0;
  int bannerHides = 0;
  int bannerDestroys = 0;
  int interstitialsCreated = 0;
  int interstitialLoads = 0;
  int interstitialShows = 0;
  int interstitialDestroys = 0;
  int rewardedCreated = 0;
  int rewardedLoads = 0;
  int rewardedShows = 0;
  int rewardedInterstitialLoads = 0;
  int rewardedInterstitialShows = 0;
};

class ScriptedBanner final : public BannerView {
 public:
  ScriptedBanner(std::shared_ptr<detail::ScriptedLedger> ledger, std::string unitId, AdSize size, AdPosition position);

  void LoadAd(AdRequest request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;

  // The test's controls.
  void Succeed();
  void Fail(std::string message = "No fill");
  void Open();
  void Close();

  // What the game did with it.
  [[nodiscard]] const std::string& UnitId() const noexcept { return unitId_; }
  [[nodiscard]] AdSize Size() const noexcept { return size_; }
  [[nodiscard]] AdPosition Position() const noexcept { return position_; }
  [[nodiscard]] int Loads() const;
  /// Shown and not hidden since, and not destroyed.
  [[nodiscard]] bool Shown() const;
  [[nodiscard]] bool Destroyed() const;

 private:
  std::shared_ptr<detail::ScriptedLedger> ledger_;
  const std::string unitId_;
  const AdSize size_;
  const AdPosition position_;
  mutable std::mutex mutex_;
  int loads_ = 0;
  bool shown_ = false;
  bool destroyed_ = false;
};

class ScriptedInterstitial final : public InterstitialAd {
 public:
  ScriptedInterstitial(std::shared_ptr<detail::ScriptedLedger> ledger, std::string unitId);
  ~ScriptedInterstitial() override;

  void LoadAd(AdRequest request) override;
  /// After Succeed and until the ad is shown or destroyed.
  [[nodiscard]] bool IsLoaded() const override;
  void Show() override;
  void Destroy() override;

  void Succeed();
  void Fail(std::string message = "No fill");
  void Open();
  void Close();

  [[nodiscard]] const std::string& UnitId() const noexcept { return unitId_; }
  [[nodiscard]] int Loads() const;
  [[nodiscard]] int Shows() const;
  [[nodiscard]] bool Destroyed() const;

 private:
  void Release();

  std::shared_ptr<detail::ScriptedLedger> ledger_;
  const std::string unitId_;
  mutable std::mutex mutex_;
  int loads_ = 0;
  int shows_ = 0;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool holding_ = false;  // keeps the game suspended (modalShows)
};

class ScriptedRewarded final : public RewardedAd {
 public:
  ScriptedRewarded(std::shared_ptr<detail::ScriptedLedger> ledger, std::string unitId);
  ~ScriptedRewarded() override;

  void LoadAd(AdRequest request) override;
  [[nodiscard]] bool IsLoaded() const override;
  void Show() override;

  void Succeed();
  void Fail(std::string message = "No fill");
  void Open();
  void EarnReward(Reward reward = {"reward", 1});
  void FailToShow(std::string message = "The ad has not loaded yet");
  void Close();

  [[nodiscard]] const std::string& UnitId() const noexcept { return unitId_; }
  [[nodiscard]] int Loads() const;
  [[nodiscard]] int Shows() const;

 private:
  void Release();

  std::shared_ptr<detail::ScriptedLedger> ledger_;
  const std::string unitId_;
  mutable std::mutex mutex_;
  int loads_ = 0;
  int shows_ = 0;
  bool loaded_ = false;
  bool holding_ = false;
};

class ScriptedRewardedInterstitial final : public RewardedInterstitialAd {
 public:
  explicit ScriptedRewardedInterstitial(std::shared_ptr<detail::ScriptedLedger> ledger);
  ~ScriptedRewardedInterstitial() override;

  void Show(std::function<void(Reward)> onReward) override;

  void Present();
  /// Calls the reward callback the game passed to Show.
  void EarnReward(Reward reward = {"reward", 1});
  void Dismiss();
  void FailToPresent(std::string message = "The ad was already shown");

  [[nodiscard]] int Shows() const;

 private:
  void Release();

  std::shared_ptr<detail::ScriptedLedger> ledger_;
  mutable std::mutex mutex_;
  int shows_ = 0;
  bool holding_ = false;
  std::function<void(Reward)> onReward_;
};

/// One LoadRewardedInterstitial call, waiting for the test to complete it.
class ScriptedRewardedInterstitialLoad {
 public:
  using OnLoaded = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::string)>;
  ScriptedRewardedInterstitialLoad(std::shared_ptr<detail::ScriptedLedger> ledger, std::string unitId,
                                   OnLoaded onLoaded);

  /// Delivers a new ad to the game's callback and returns it for the test to drive.
  std::shared_ptr<ScriptedRewardedInterstitial> Succeed();
  void Fail(std::string error = "No fill");

  [[nodiscard]] const std::string& UnitId() const noexcept { return unitId_; }

 private:
  std::shared_ptr<detail::ScriptedLedger> ledger_;
  const std::string unitId_;
  OnLoaded onLoaded_;
};

class ScriptedAds final : public AdsSdk {
 public:
  /// Actions for the main thread go to `queue`; no suspension is possible.
  explicit ScriptedAds(runtime::MainThreadQueue& queue, ScriptedAdsDef def = {});
  /// The same on `runtime`'s scene; with `modalShows`, full-screen shows suspend `runtime`.
  explicit ScriptedAds(runtime::Runtime& runtime, ScriptedAdsDef def = {});
  ~ScriptedAds() override;

  void Initialize(std::function<void(InitStatus)> onComplete) override;
  void ExecuteOnMainThread(std::function<void()> action) override;
  [[nodiscard]] std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) override;
  [[nodiscard]] std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  [[nodiscard]] std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  void LoadRewardedInterstitial(const std::string& unitId, AdRequest request,
                                ScriptedRewardedInterstitialLoad::OnLoaded onLoaded) override;

  /// Calls the callback Initialize was given, on this thread; false when Initialize was not
  /// called yet or initialisation was already completed.
  bool CompleteInitialization(InitStatus status = {});

  /// The ad the game created last of each kind (nullptr when none yet).
  [[nodiscard]] std::shared_ptr<ScriptedBanner> PendingBanner() const;
  [[nodiscard]] std::shared_ptr<ScriptedInterstitial> PendingInterstitial() const;
  [[nodiscard]] std::shared_ptr<ScriptedRewarded> PendingRewarded() const;
  /// The last rewarded-interstitial load the game asked for.
  [[nodiscard]] std::shared_ptr<ScriptedRewardedInterstitialLoad> PendingRewardedInterstitial() const;

  [[nodiscard]] ScriptedAdCounts Counts() const;
  /// Whether a modal show holds the game suspended.
  [[nodiscard]] bool Holding() const;
  /// Pointer events swallowed while holding.
  [[nodiscard]] int SwallowedEvents() const;

 private:
  runtime::MainThreadQueue& queue_;
  std::shared_ptr<detail::ScriptedLedger> ledger_;
  mutable std::mutex mutex_;
  std::function<void(InitStatus)> onInitialized_;
  std::shared_ptr<ScriptedBanner> banner_;
  std::shared_ptr<ScriptedInterstitial> interstitial_;
  std::shared_ptr<ScriptedRewarded> rewarded_;
  std::shared_ptr<ScriptedRewardedInterstitialLoad> rewardedInterstitialLoad_;
};

}  // namespace engine::ads
