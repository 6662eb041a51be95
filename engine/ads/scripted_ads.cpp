/*
 * Stands in for an ad SDK by only recording what the game asks for. Game calls such as LoadAd and
 * Show bump a counter in a ledger shared by the ads object and its ad objects, then change the
 * object's own state under its own mutex. Events come from the test's controls, which invoke the
 * game's callbacks on the calling thread with that mutex already released, so a callback may call
 * back into the same ad. With modal shows, a full-screen Show also takes a hold on the ledger's
 * overlay, and the ad must give it back exactly once.
 */
#include "engine/ads/scripted_ads.h"

#include <cassert>
#include <utility>

#include "engine/runtime/main_thread_queue.h"
#include "engine/runtime/runtime.h"

namespace engine::ads {
namespace detail {

// Suspends the runtime while any modal show holds it; draws nothing.
class ScriptedModal final : public runtime::Overlay {
 public:
  // A count rather than a flag, because shows can overlap: with two ads up, closing one takes
  // holds from 2 to 1 and the game stays suspended.
  [[nodiscard]] bool Modal() const override { return holds.load() > 0; }
  // While held, events of other kinds are consumed too, but only pointer events add to the tally.
  bool HandleEvent(const input::InputEvent& event) override {
    if (!Modal()) return false;
    if (event.IsPointer()) swallowed.fetch_add(1);
    return true;
  }
  void Update(double /*realDelta*/) override {}
  void Draw(render::Renderer& /*renderer*/) override {}

  // Atomic because a test may end an ad on another thread while the runtime reads the count.
  std::atomic<int> holds{0};
  std::atomic<int> swallowed{0};
};

// What every scripted ad reports to: the call counts and the suspension.
struct ScriptedLedger {
  // The caller names the counter by member pointer. The parentheses are needed, since ++ binds
  // tighter than .* and would otherwise apply to counts itself.
  void Count(int ScriptedAdCounts::*field) {
    std::lock_guard lock(mutex);
    ++(counts.*field);
  }
  /// True when this show now holds the game (the caller remembers to release it).
  bool Hold() {
    // Without a modal overlay there is nothing to hold, and false tells the ad that it owes no
    // release.
    if (modal == nullptr) return false;
    modal->holds.fetch_add(1);
    return true;
  }
  // Must be paired with a Hold that returned true; an extra call would cancel another ad's hold.
  // Each ad's holding_ flag keeps the pairing.
  void Release() {
    if (modal != nullptr) modal->holds.fetch_sub(1);
  }

  std::mutex mutex;
  ScriptedAdCounts counts;
  std::shared_ptr<ScriptedModal> modal;  // set when shows are modal
};

}  // namespace detail

namespace {

// Skips an empty callback, because calling an empty std::function throws. Args is deduced from
// both the callback and the values, so their types must match exactly, which is why callers build
// an AdError explicitly.
template <class... Args>
void Call(const std::function<void(Args...)>& callback, Args... args) {
  if (callback) callback(std::move(args)...);
}

}  // namespace

// --- banner ------------------------------------------------------------------------------------

ScriptedBanner::ScriptedBanner(std::shared_ptr<detail::ScriptedLedger> ledger, std::string unitId, AdSize size,
                               AdPosition position)
    : ledger_(std::move(ledger)), unitId_(std::move(unitId)), size_(size), position_(position) {}

// Ignores the request and raises no event: the load stays pending until the test calls Succeed or
// Fail.
void ScriptedBanner::LoadAd(AdRequest /*request*/) {
  ledger_->Count(&ScriptedAdCounts::bannerLoads);
  std::lock_guard lock(mutex_);
  ++loads_;
}

void ScriptedBanner::Show() {
  ledger_->Count(&ScriptedAdCounts::bannerShows);
  std::lock_guard lock(mutex_);
  shown_ = true;
}

void ScriptedBanner::Hide() {
  ledger_->Count(&ScriptedAdCounts::bannerHides);
  std::lock_guard lock(mutex_);
  shown_ = false;
}

// Permanent, as nothing resets the flag. Repeated calls are each counted.
void ScriptedBanner::Destroy() {
  ledger_->Count(&ScriptedAdCounts::bannerDestroys);
  std::lock_guard lock(mutex_);
  destroyed_ = true;
}

// Destroyed() takes and frees the mutex before the callback runs; holding it across the call would
// deadlock a handler that calls LoadAd or Destroy.
void ScriptedBanner::Succeed() {
  if (!Destroyed()) Call(OnAdLoaded);
}
void ScriptedBanner::Fail(std::string message) {
  if (!Destroyed()) Call(OnAdFailedToLoad, AdError{std::move(message)});
}
void ScriptedBanner::Open() {
  if (!Destroyed()) Call(OnAdOpening);
}
void ScriptedBanner::Close() {
  if (!Destroyed()) Call(OnAdClosed);
}

int ScriptedBanner::Loads() const {
  std::lock_guard lock(mutex_);
  return loads_;
}
bool ScriptedBanner::Shown() const {
  std::lock_guard lock(mutex_);
  return shown_ && !destroyed_;
}
bool ScriptedBanner::Destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

// --- interstitial ------------------------------------------------------------------------------

ScriptedInterstitial::ScriptedInterstitial(std::shared_ptr<detail::ScriptedLedger> ledger, std::string unitId)
    : ledger_(std::move(ledger)), unitId_(std::move(unitId)) {}

// An ad dropped while still showing gives up its hold here; otherwise the game would stay
// suspended with no ad left to close.
ScriptedInterstitial::~ScriptedInterstitial() { Release(); }

void ScriptedInterstitial::LoadAd(AdRequest /*request*/) {
  ledger_->Count(&ScriptedAdCounts::interstitialLoads);
  std::lock_guard lock(mutex_);
  ++loads_;
}

bool ScriptedInterstitial::IsLoaded() const {
  std::lock_guard lock(mutex_);
  // Destroy leaves loaded_ as it was, so both flags have to be checked.
  return loaded_ && !destroyed_;
}

void ScriptedInterstitial::Show() {
  ledger_->Count(&ScriptedAdCounts::interstitialShows);
  std::lock_guard lock(mutex_);
  ++shows_;
  // Showing uses up the load: IsLoaded stays false until the next Succeed.
  loaded_ = false;
  // At most one hold per ad. If Show is called twice, a single Close still brings the count back
  // to where it was.
  if (!holding_) holding_ = ledger_->Hold();
}

void ScriptedInterstitial::Destroy() {
  ledger_->Count(&ScriptedAdCounts::interstitialDestroys);
  {
    // The inner scope frees the mutex before Release locks it again; std::mutex is not recursive.
    std::lock_guard lock(mutex_);
    destroyed_ = true;
  }
  Release();
}

// Can be called repeatedly: Close, Destroy and the destructor may all run for one show, yet only
// the first finds holding_ set and lowers the count.
void ScriptedInterstitial::Release() {
  std::lock_guard lock(mutex_);
  if (holding_) ledger_->Release();
  holding_ = false;
}

void ScriptedInterstitial::Succeed() {
  {
    // Checking and setting under one lock keeps a Destroy on another thread from slipping in
    // between. The callback waits until the lock is gone, so the game can call Show from it.
    std::lock_guard lock(mutex_);
    if (destroyed_) return;
    loaded_ = true;
  }
  Call(OnAdLoaded);
}
void ScriptedInterstitial::Fail(std::string message) {
  if (!Destroyed()) Call(OnAdFailedToLoad, AdError{std::move(message)});
}
void ScriptedInterstitial::Open() {
  if (!Destroyed()) Call(OnAdOpening);
}
// The hold goes first, so this ad no longer suspends the game when OnAdClosed runs.
void ScriptedInterstitial::Close() {
  Release();
  if (!Destroyed()) Call(OnAdClosed);
}

int ScriptedInterstitial::Loads() const {
  std::lock_guard lock(mutex_);
  return loads_;
}
int ScriptedInterstitial::Shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}
bool ScriptedInterstitial::Destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

// --- rewarded ----------------------------------------------------------------------------------

ScriptedRewarded::ScriptedRewarded(std::shared_ptr<detail::ScriptedLedger> ledger, std::string unitId)
    : ledger_(std::move(ledger)), unitId_(std::move(unitId)) {}

// This kind has no Destroy, so a show that was neither closed nor failed is released only here.
ScriptedRewarded::~ScriptedRewarded() { Release(); }

void ScriptedRewarded::LoadAd(AdRequest /*request*/) {
  ledger_->Count(&ScriptedAdCounts::rewardedLoads);
  std::lock_guard lock(mutex_);
  ++loads_;
}

bool ScriptedRewarded::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

void ScriptedRewarded::Show() {
  ledger_->Count(&ScriptedAdCounts::rewardedShows);
  std::lock_guard lock(mutex_);
  ++shows_;
  loaded_ = false;
  if (!holding_) holding_ = ledger_->Hold();
}

void ScriptedRewarded::Release() {
  std::lock_guard lock(mutex_);
  if (holding_) ledger_->Release();
  holding_ = false;
}

void ScriptedRewarded::Succeed() {
  {
    std::lock_guard lock(mutex_);
    loaded_ = true;
  }
  Call(OnAdLoaded);
}
void ScriptedRewarded::Fail(std::string message) { Call(OnAdFailedToLoad, AdError{std::move(message)}); }
void ScriptedRewarded::Open() { Call(OnAdOpening); }
// Neither checks for a Show nor ends one; the test must still call Close to release the hold.
void ScriptedRewarded::EarnReward(Reward reward) { Call(OnUserEarnedReward, std::move(reward)); }
// Show has already taken the hold by the time the failure is reported, so it is released as in
// Close.
void ScriptedRewarded::FailToShow(std::string message) {
  Release();
  Call(OnAdFailedToShow, AdError{std::move(message)});
}
void ScriptedRewarded::Close() {
  Release();
  Call(OnAdClosed);
}

int ScriptedRewarded::Loads() const {
  std::lock_guard lock(mutex_);
  return loads_;
}
int ScriptedRewarded::Shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}

// --- rewarded interstitial ---------------------------------------------------------------------

ScriptedRewardedInterstitial::ScriptedRewardedInterstitial(std::shared_ptr<detail::ScriptedLedger> ledger)
    : ledger_(std::move(ledger)) {}

ScriptedRewardedInterstitial::~ScriptedRewardedInterstitial() { Release(); }

// Each Show replaces the reward callback, so the latest one receives the reward.
void ScriptedRewardedInterstitial::Show(std::function<void(Reward)> onReward) {
  ledger_->Count(&ScriptedAdCounts::rewardedInterstitialShows);
  std::lock_guard lock(mutex_);
  ++shows_;
  onReward_ = std::move(onReward);
  if (!holding_) holding_ = ledger_->Hold();
}

void ScriptedRewardedInterstitial::Release() {
  std::lock_guard lock(mutex_);
  if (holding_) ledger_->Release();
  holding_ = false;
}

void ScriptedRewardedInterstitial::Present() { Call(OnAdDidPresentFullScreenContent); }
void ScriptedRewardedInterstitial::EarnReward(Reward reward) {
  // Copied under the lock and called outside it. The stored callback remains, so a second
  // EarnReward pays again; before the first Show it is empty and nothing happens.
  std::function<void(Reward)> callback;
  {
    std::lock_guard lock(mutex_);
    callback = onReward_;
  }
  Call(callback, std::move(reward));
}
void ScriptedRewardedInterstitial::Dismiss() {
  Release();
  Call(OnAdDidDismissFullScreenContent);
}
void ScriptedRewardedInterstitial::FailToPresent(std::string message) {
  Release();
  Call(OnAdFailedToPresentFullScreenContent, AdError{std::move(message)});
}

int ScriptedRewardedInterstitial::Shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}

ScriptedRewardedInterstitialLoad::ScriptedRewardedInterstitialLoad(std::shared_ptr<detail::ScriptedLedger> ledger,
                                                                   std::string unitId, OnLoaded onLoaded)
    : ledger_(std::move(ledger)), unitId_(std::move(unitId)), onLoaded_(std::move(onLoaded)) {}

// The callback runs before the return, so the game may already have shown the ad when the test
// receives it. Each call makes another ad.
std::shared_ptr<ScriptedRewardedInterstitial> ScriptedRewardedInterstitialLoad::Succeed() {
  auto ad = std::make_shared<ScriptedRewardedInterstitial>(ledger_);
  if (onLoaded_) onLoaded_(ad, std::string());
  return ad;
}

void ScriptedRewardedInterstitialLoad::Fail(std::string error) {
  if (onLoaded_) onLoaded_(nullptr, std::move(error));
}

// --- the SDK -----------------------------------------------------------------------------------

ScriptedAds::ScriptedAds(runtime::MainThreadQueue& queue, [[maybe_unused]] ScriptedAdsDef def)
    : queue_(queue), ledger_(std::make_shared<detail::ScriptedLedger>()) {
  assert(!def.modalShows && "ScriptedAds: modal shows suspend a Runtime; construct it from the Runtime");
}

ScriptedAds::ScriptedAds(runtime::Runtime& runtime, ScriptedAdsDef def)
    : queue_(runtime.GetScene().GetService<runtime::MainThreadQueue>()),
      ledger_(std::make_shared<detail::ScriptedLedger>()) {
  if (def.modalShows) {
    // Installed during construction, so Hold and Release can read the pointer without the ledger's
    // mutex.
    ledger_->modal = std::make_shared<detail::ScriptedModal>();
    runtime.AddOverlay(ledger_->modal);
  }
}

ScriptedAds::~ScriptedAds() = default;

void ScriptedAds::Initialize(std::function<void(InitStatus)> onComplete) {
  ledger_->Count(&ScriptedAdCounts::initializeCalls);
  std::lock_guard lock(mutex_);
  onInitialized_ = std::move(onComplete);
}

bool ScriptedAds::CompleteInitialization(InitStatus status) {
  std::function<void(InitStatus)> callback;
  {
    std::lock_guard lock(mutex_);
    // Taking the callback and clearing it in one locked step makes completion happen once per
    // Initialize. It then runs unlocked, because it may create ads, which locks mutex_.
    callback = std::exchange(onInitialized_, nullptr);
  }
  if (!callback) return false;
  callback(status);
  return true;
}

void ScriptedAds::ExecuteOnMainThread(std::function<void()> action) {
  // Counts the request when it is posted, not when the action runs.
  ledger_->Count(&ScriptedAdCounts::mainThreadActions);
  queue_.Post(std::move(action));
}

std::shared_ptr<BannerView> ScriptedAds::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  ledger_->Count(&ScriptedAdCounts::bannersCreated);
  auto banner = std::make_shared<ScriptedBanner>(ledger_, unitId, size, position);
  std::lock_guard lock(mutex_);
  banner_ = banner;
  return banner;
}

std::shared_ptr<InterstitialAd> ScriptedAds::CreateInterstitial(const std::string& unitId) {
  ledger_->Count(&ScriptedAdCounts::interstitialsCreated);
  auto ad = std::make_shared<ScriptedInterstitial>(ledger_, unitId);
  std::lock_guard lock(mutex_);
  // Replaces the previous ad. If nobody else holds that one, it is destroyed here and its
  // destructor releases any hold.
  interstitial_ = ad;
  return ad;
}

std::shared_ptr<RewardedAd> ScriptedAds::CreateRewarded(const std::string& unitId) {
  ledger_->Count(&ScriptedAdCounts::rewardedCreated);
  auto ad = std::make_shared<ScriptedRewarded>(ledger_, unitId);
  std::lock_guard lock(mutex_);
  rewarded_ = ad;
  return ad;
}

// Only stores the request; a newer load replaces it as the pending one.
void ScriptedAds::LoadRewardedInterstitial(const std::string& unitId, AdRequest /*request*/,
                                           ScriptedRewardedInterstitialLoad::OnLoaded onLoaded) {
  ledger_->Count(&ScriptedAdCounts::rewardedInterstitialLoads);
  auto load = std::make_shared<ScriptedRewardedInterstitialLoad>(ledger_, unitId, std::move(onLoaded));
  std::lock_guard lock(mutex_);
  rewardedInterstitialLoad_ = std::move(load);
}

std::shared_ptr<ScriptedBanner> ScriptedAds::PendingBanner() const {
  std::lock_guard lock(mutex_);
  return banner_;
}
std::shared_ptr<ScriptedInterstitial> ScriptedAds::PendingInterstitial() const {
  std::lock_guard lock(mutex_);
  return interstitial_;
}
std::shared_ptr<ScriptedRewarded> ScriptedAds::PendingRewarded() const {
  std::lock_guard lock(mutex_);
  return rewarded_;
}
std::shared_ptr<ScriptedRewardedInterstitialLoad> ScriptedAds::PendingRewardedInterstitial() const {
  std::lock_guard lock(mutex_);
  return rewardedInterstitialLoad_;
}

// Returns a copy taken under the ledger's lock, so later calls by the game do not change it.
ScriptedAdCounts ScriptedAds::Counts() const {
  std::lock_guard lock(ledger_->mutex);
  return ledger_->counts;
}

bool ScriptedAds::Holding() const { return ledger_->modal != nullptr && ledger_->modal->Modal(); }

// A running total that is not reset when a hold ends.
int ScriptedAds::SwallowedEvents() const { return ledger_->modal != nullptr ? ledger_->modal->swallowed.load() : 0; }

}  // namespace engine::ads
