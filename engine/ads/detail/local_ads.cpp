/*
 * Implements the local network's ads as small state machines between the game, the overlay and the
 * worker. LoadAd marks the ad as loading and posts a delayed FinishLoad; Show hands the overlay a
 * description whose callbacks report back when the ad is closed or its reward is earned. Game
 * events go through the worker and run with the ad's mutex released, so a handler may call back
 * into the ad. Ads hold the core weakly, and queued tasks and overlay callbacks hold the ads
 * weakly, so neither keeps the other alive.
 */
#include "engine/ads/detail/local_ads.h"

#include <utility>

#include "engine/ads/detail/local_core.h"
#include "engine/device/log.h"

namespace engine::ads::detail {
namespace {

// Hands `event` to the worker to raise on `ad`, if the network and then the ad still exist.
template <class Ad>
void Raise(const std::weak_ptr<LocalCore>& core, std::weak_ptr<Ad> ad, std::function<void(Ad&)> event) {
  if (const auto c = core.lock()) {
    // Even with no delay the event is queued, so the handler runs on the worker and events keep
    // the order they were raised in. The locked pointer keeps the ad alive until its handler
    // returns.
    c->worker.Post(0, [ad = std::move(ad), event = std::move(event)] {
      if (const auto self = ad.lock()) event(*self);
    });
  }
}

// Starts a load on the worker: its outcome is drawn now, its event comes after the delay.
template <class Ad>
void StartLoad(const std::weak_ptr<LocalCore>& core, std::weak_ptr<Ad> ad) {
  const auto c = core.lock();
  // With the network gone the load ends here and raises no event.
  if (c == nullptr) return;
  const std::optional<AdError> outcome = c->DrawLoadOutcome();
  c->worker.Post(c->def.loadDelaySeconds, [ad = std::move(ad), outcome] {
    // FinishLoad runs on the worker, while the game may be calling the same ad on the main thread;
    // hence the mutex in each ad.
    if (const auto self = ad.lock()) self->FinishLoad(outcome);
  });
}

template <class... Args>
void Call(const std::function<void(Args...)>& callback, Args... args) {
  if (callback) callback(std::move(args)...);
}

// Raises the outcome of a load on `ad`.
template <class Ad>
void RaiseLoadResult(Ad& ad, const std::optional<AdError>& error) {
  // An empty optional means the load succeeded.
  if (error) {
    Call(ad.OnAdFailedToLoad, *error);
  } else {
    Call(ad.OnAdLoaded);
  }
}

// A full-screen ad's load ends: Loading becomes Loaded or Failed. False when the ad left
// Loading meanwhile (it was destroyed), so nothing is to be raised.
[[nodiscard]] bool SettleLoad(std::mutex& mutex, AdState& state, const std::optional<AdError>& error) {
  std::lock_guard lock(mutex);
  // Check and change share one lock, so a Destroy during the delay cannot be overwritten with
  // Loaded.
  if (state != AdState::Loading) return false;
  state = error ? AdState::Failed : AdState::Loaded;
  return true;
}

// Meant for states other than Loaded. Only Showing and Shown get the first text, so a failed load
// also reads as not loaded yet.
[[nodiscard]] std::string CannotShow(AdState state) {
  if (state == AdState::Showing || state == AdState::Shown) return "The ad was already shown: load a new one";
  return "The ad has not loaded yet";
}

}  // namespace

// --- banner ------------------------------------------------------------------------------------

void LocalBanner::LoadAd(AdRequest /*request*/) {
  {
    std::lock_guard lock(mutex_);
    // A call during a pending load is dropped without an event of its own. Once FinishLoad clears
    // loading_, calling again refreshes the banner.
    if (destroyed_ || loading_) return;
    loading_ = true;
  }
  StartLoad(core_, weak_from_this());
}

void LocalBanner::FinishLoad(const std::optional<AdError>& error) {
  {
    std::lock_guard lock(mutex_);
    if (destroyed_) return;
    loading_ = false;
    if (!error) loaded_ = true;  // a failed refresh keeps the ad it had
  }
  RaiseLoadResult(*this, error);
}

void LocalBanner::Show() {
  std::lock_guard lock(mutex_);
  // Only records the wish, so Show may come before the load ends; OnScreen combines it with
  // loaded_.
  visible_ = true;
}

void LocalBanner::Hide() {
  std::lock_guard lock(mutex_);
  visible_ = false;
}

void LocalBanner::Destroy() {
  std::lock_guard lock(mutex_);
  destroyed_ = true;
}

std::optional<AdPosition> LocalBanner::OnScreen(AdSize& size) const {
  std::lock_guard lock(mutex_);
  // When the banner is not on screen, size is left as the caller had it.
  if (destroyed_ || !visible_ || !loaded_) return std::nullopt;
  size = size_;
  return position_;
}

void LocalBanner::Tapped() {
  const auto core = core_.lock();
  // A tap is ignored while a full-screen ad is up, so the landing never replaces one.
  if (core == nullptr || core->overlay->Presenting()) return;
  core->overlay->Present({.kind = FullScreenKind::BannerLanding, .onClosed = [weak = weak_from_this()] {
                            if (const auto self = weak.lock()) self->Closed();
                          }});
  Raise<LocalBanner>(core_, weak_from_this(), [](LocalBanner& self) { Call(self.OnAdOpening); });
}

void LocalBanner::Closed() {
  Raise<LocalBanner>(core_, weak_from_this(), [](LocalBanner& self) {
    bool destroyed = false;
    {
      // Read on the worker just before the event, so a Destroy made after the ad closed but before
      // delivery still silences it. The flag is copied out so that the handler runs unlocked.
      std::lock_guard lock(self.mutex_);
      destroyed = self.destroyed_;
    }
    if (!destroyed) Call(self.OnAdClosed);
  });
}

// --- interstitial ------------------------------------------------------------------------------

void LocalInterstitial::LoadAd(AdRequest /*request*/) {
  {
    std::lock_guard lock(mutex_);
    // Any other state may load again, including Loaded: IsLoaded then turns false until the new
    // load succeeds.
    if (state_ == AdState::Destroyed || state_ == AdState::Loading || state_ == AdState::Showing) return;
    state_ = AdState::Loading;
  }
  StartLoad(core_, weak_from_this());
}

void LocalInterstitial::FinishLoad(const std::optional<AdError>& error) {
  if (SettleLoad(mutex_, state_, error)) RaiseLoadResult(*this, error);
}

bool LocalInterstitial::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return state_ == AdState::Loaded;
}

void LocalInterstitial::Show() {
  const auto core = core_.lock();
  if (core == nullptr) return;
  {
    std::lock_guard lock(mutex_);
    // A refusal is only logged, with no event. If another ad was in the way the state stays
    // Loaded, so Show can be tried again later.
    if (state_ != AdState::Loaded || core->overlay->Presenting()) {
      device::LogInfo("ads: interstitial not shown: " +
                      (state_ == AdState::Loaded ? std::string("another ad is on screen") : CannotShow(state_)));
      return;
    }
    // Set before Present, because Closed acts only on an ad that is Showing. The lock ends here
    // too, as Closed takes the same mutex.
    state_ = AdState::Showing;
  }
  core->overlay->Present({.kind = FullScreenKind::Interstitial,
                          .product = core->PickProduct(),
                          .closableAfter = core->def.interstitialCloseSeconds,
                          .onClosed = [weak = weak_from_this()] {
                            if (const auto self = weak.lock()) self->Closed();
                          }});
  Raise<LocalInterstitial>(core_, weak_from_this(), [](LocalInterstitial& self) { Call(self.OnAdOpening); });
}

void LocalInterstitial::Closed() {
  {
    std::lock_guard lock(mutex_);
    // After Destroy the state is Destroyed, so a close reported by the overlay neither changes it
    // nor raises OnAdClosed.
    if (state_ != AdState::Showing) return;
    state_ = AdState::Shown;
  }
  Raise<LocalInterstitial>(core_, weak_from_this(), [](LocalInterstitial& self) { Call(self.OnAdClosed); });
}

void LocalInterstitial::Destroy() {
  bool wasShowing = false;
  {
    std::lock_guard lock(mutex_);
    // Remembered before the state is overwritten: only an ad that is itself on screen may dismiss
    // the overlay, otherwise it would take away another ad.
    wasShowing = state_ == AdState::Showing;
    state_ = AdState::Destroyed;
  }
  // Called after unlocking and after the state change, so if dismissing leads to Closed, that
  // neither deadlocks nor raises an event.
  if (const auto core = core_.lock(); core != nullptr && wasShowing) core->overlay->Dismiss();
}

// --- rewarded ----------------------------------------------------------------------------------

void LocalRewarded::LoadAd(AdRequest /*request*/) {
  {
    std::lock_guard lock(mutex_);
    // Loading again is how a shown or failed ad becomes usable once more.
    if (state_ == AdState::Loading || state_ == AdState::Showing) return;
    state_ = AdState::Loading;
  }
  StartLoad(core_, weak_from_this());
}

void LocalRewarded::FinishLoad(const std::optional<AdError>& error) {
  if (SettleLoad(mutex_, state_, error)) RaiseLoadResult(*this, error);
}

bool LocalRewarded::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return state_ == AdState::Loaded;
}

void LocalRewarded::FailToShow(std::string message) {
  Raise<LocalRewarded>(core_, weak_from_this(), [error = AdError{std::move(message)}](LocalRewarded& self) {
    Call(self.OnAdFailedToShow, error);
  });
}

void LocalRewarded::Show() {
  const auto core = core_.lock();
  if (core == nullptr) return;
  {
    std::lock_guard lock(mutex_);
    // Returning with the mutex held is fine here, since FailToShow only queues the event and the
    // handler runs on the worker.
    if (state_ != AdState::Loaded) return FailToShow(CannotShow(state_));
    // The state stays Loaded, so the same ad can be shown once the other has gone.
    if (core->overlay->Presenting()) return FailToShow("Another ad is already on screen");
    state_ = AdState::Showing;
  }
  const std::weak_ptr<LocalRewarded> weak = weak_from_this();
  // PickProduct and MakeReward run now, while the description is built, so the reward is settled
  // before the ad starts and the callbacks need no access to the core's settings.
  core->overlay->Present({.kind = FullScreenKind::Rewarded,
                          .product = core->PickProduct(),
                          .closableAfter = 0,
                          .rewardAfter = core->def.rewardedSeconds,
                          .onRewardEarned =
                              [weak, reward = core->MakeReward()] {
                                if (const auto self = weak.lock()) {
                                  // Reward and close events both go through the worker queue, so
                                  // the game sees them in the order the overlay reports them.
                                  Raise<LocalRewarded>(self->core_, weak, [reward](LocalRewarded& ad) {
                                    Call(ad.OnUserEarnedReward, reward);
                                  });
                                }
                              },
                          .onClosed =
                              [weak] {
                                const auto self = weak.lock();
                                if (self == nullptr) return;
                                {
                                  std::lock_guard lock(self->mutex_);
                                  // No check for Showing is needed: LoadAd, SettleLoad and Show
                                  // all leave a Showing ad's state alone.
                                  self->state_ = AdState::Shown;
                                }
                                Raise<LocalRewarded>(self->core_, weak, [](LocalRewarded& ad) { Call(ad.OnAdClosed); });
                              }});
  Raise<LocalRewarded>(core_, weak, [](LocalRewarded& self) { Call(self.OnAdOpening); });
}

// --- rewarded interstitial ---------------------------------------------------------------------

void LocalRewardedInterstitial::FailToPresent(std::string message) {
  Raise<LocalRewardedInterstitial>(core_, weak_from_this(),
                                   [error = AdError{std::move(message)}](LocalRewardedInterstitial& self) {
                                     Call(self.OnAdFailedToPresentFullScreenContent, error);
                                   });
}

void LocalRewardedInterstitial::Show(std::function<void(Reward)> onReward) {
  const auto core = core_.lock();
  if (core == nullptr) return;
  {
    std::lock_guard lock(mutex_);
    if (state_ != AdState::Loaded) return FailToPresent(CannotShow(state_));
    if (core->overlay->Presenting()) return FailToPresent("Another ad is already on screen");
    state_ = AdState::Showing;
    // Stored only once the show is certain; a refused call drops its callback and reports through
    // FailToPresent instead.
    onReward_ = std::move(onReward);
  }
  const std::weak_ptr<LocalRewardedInterstitial> weak = weak_from_this();
  core->overlay->Present(
      {.kind = FullScreenKind::Rewarded,
       .product = core->PickProduct(),
       .closableAfter = 0,
       .rewardAfter = core->def.rewardedSeconds,
       .onRewardEarned =
           [weak, reward = core->MakeReward()] {
             if (const auto self = weak.lock()) {
               Raise<LocalRewardedInterstitial>(self->core_, weak, [reward](LocalRewardedInterstitial& ad) {
                 std::function<void(Reward)> callback;
                 {
                   std::lock_guard lock(ad.mutex_);
                   // Copied out under the lock and called after it, so the game's reward handler
                   // never runs with the ad's mutex held.
                   callback = ad.onReward_;
                 }
                 Call(callback, reward);
               });
             }
           },
       .onClosed =
           [weak] {
             const auto self = weak.lock();
             if (self == nullptr) return;
             {
               std::lock_guard lock(self->mutex_);
               // From here Show refuses with the already-shown message; a further show needs a
               // newly loaded ad.
               self->state_ = AdState::Shown;
             }
             Raise<LocalRewardedInterstitial>(
                 self->core_, weak, [](LocalRewardedInterstitial& ad) { Call(ad.OnAdDidDismissFullScreenContent); });
           }});
  Raise<LocalRewardedInterstitial>(core_, weak,
                                   [](LocalRewardedInterstitial& self) { Call(self.OnAdDidPresentFullScreenContent); });
}

}  // namespace engine::ads::detail
