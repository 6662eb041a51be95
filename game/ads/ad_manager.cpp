/*
 * Drives ads as a loop of requests and SDK callbacks. The banner, interstitial and rewarded
 * requests each make an ad object, attach its callbacks and only then start the load. Callbacks go
 * through a Poster, so the event hooks, retry delays and ad pointers are touched on the main
 * thread. A failed interstitial or rewarded load comes back to its request through RetryLater, and
 * a closed ad does so directly. ShowRewardedAd leaves its choice in two flags that GrantReward
 * reads when the reward event arrives.
 */
#include "game/ads/ad_manager.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/flow/timer.h"

namespace game::ads {
namespace {

constexpr double kFirstRetrySeconds = 2;
constexpr double kLongestRetrySeconds = 64;

flow::GameManager* Manager() { return flow::GameManager::instance.Get(); }

}  // namespace

engine::ads::AdsSdk* AdManager::Sdk() const { return GetScene().FindService<engine::ads::AdsSdk>(); }

// The Ref is tested when the task runs, not when it is queued, because the manager may be
// destroyed in between. The sdk pointer must not be null: the requests return before making a
// Poster when the scene has no SDK.
void AdManager::Poster::operator()(std::function<void(AdManager&)> action) const {
  sdk->ExecuteOnMainThread([self = self, action = std::move(action)] {
    if (self) action(*self);
  });
}

// Looks the SDK up now, on the caller's thread, so that a callback on another thread need not
// search the scene.
AdManager::Poster AdManager::MainThread() { return {Sdk(), engine::Ref<AdManager>(this)}; }

void AdManager::OnStart() {
  engine::ads::AdsSdk* sdk = Sdk();
  if (sdk == nullptr) {
    engine::device::LogWarning("no advertising SDK in the scene: the game runs without ads");
    return;
  }
  sdk->Initialize([self = engine::Ref<AdManager>(this), sdk](engine::ads::InitStatus status) {
    // Any thread: only the queueing happens here.
    sdk->ExecuteOnMainThread([self, status] {
      if (self) self->HandleInitCompleteAction(status);
    });
  });
}

void AdManager::HandleInitCompleteAction(engine::ads::InitStatus /*status*/) {
  RequestBannerAd();
  RequestAndLoadInterstitialAd();
  RequestAndLoadRewardedAd();
}

void AdManager::RequestBannerAd() {
  engine::ads::AdsSdk* sdk = Sdk();
  if (sdk == nullptr) return;
  const Poster post = MainThread();
  if (bannerView) bannerView->Destroy();
  bannerView = sdk->CreateBanner(bannerUnitId, engine::ads::AdSize::SmartBanner(), engine::ads::AdPosition::Bottom);
  // The callback is stored in the banner itself, so a shared pointer captured there would keep the
  // banner alive through its own callback. If the banner is gone when the task runs, the event is
  // still raised but nothing is shown.
  auto banner = std::weak_ptr<engine::ads::BannerView>(bannerView);
  bannerView->OnAdLoaded = [post, banner] {
    post([banner](AdManager& self) {
      self.OnAdLoadedEvent.Invoke();
      if (auto shown = banner.lock()) shown->Show();
    });
  };
  bannerView->OnAdFailedToLoad = [post](engine::ads::AdError) {
    post([](AdManager& self) { self.OnAdFailedToLoadEvent.Invoke(); });
  };
  bannerView->OnAdOpening = [post] { post([](AdManager& self) { self.OnAdOpeningEvent.Invoke(); }); };
  bannerView->OnAdClosed = [post] { post([](AdManager& self) { self.OnAdClosedEvent.Invoke(); }); };
  // Loading starts last, so that no event can arrive before its callback is attached.
  bannerView->LoadAd(CreateAdRequest());
}

void AdManager::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
}

void AdManager::RequestAndLoadInterstitialAd() {
  engine::ads::AdsSdk* sdk = Sdk();
  if (sdk == nullptr) return;
  const Poster post = MainThread();
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = sdk->CreateInterstitial(interstitialUnitId);
  interstitialAd->OnAdLoaded = [post] {
    post([](AdManager& self) {
      self.interstitialRetry_ = 0;
      self.OnAdLoadedEvent.Invoke();
    });
  };
  interstitialAd->OnAdFailedToLoad = [post](engine::ads::AdError) {
    post([](AdManager& self) {
      self.OnAdFailedToLoadEvent.Invoke();
      self.RetryLater(self.interstitialRetry_, &AdManager::RequestAndLoadInterstitialAd);
    });
  };
  interstitialAd->OnAdOpening = [post] { post([](AdManager& self) { self.OnAdOpeningEvent.Invoke(); }); };
  interstitialAd->OnAdClosed = [post] {
    post([](AdManager& self) {
      self.OnAdClosedEvent.Invoke();
      self.RequestAndLoadInterstitialAd();
    });
  };
  interstitialAd->LoadAd(CreateAdRequest());
}

void AdManager::ShowInterstitialAd() {
  // A call made before the load has finished is dropped, not remembered for later.
  if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdManager::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
}

void AdManager::RequestAndLoadRewardedAd() {
  engine::ads::AdsSdk* sdk = Sdk();
  if (sdk == nullptr) return;
  const Poster post = MainThread();
  // The previous rewarded ad is simply dropped: the SDK keeps what it still needs.
  rewardedAd = sdk->CreateRewarded(rewardedUnitId);
  rewardedAd->OnAdLoaded = [post] {
    post([](AdManager& self) {
      self.rewardedRetry_ = 0;
      self.OnAdLoadedEvent.Invoke();
      if (auto* manager = Manager()) manager->UpdateButn(true);
    });
  };
  rewardedAd->OnAdFailedToLoad = [post](engine::ads::AdError) {
    post([](AdManager& self) {
      self.OnAdFailedToLoadEvent.Invoke();
      if (auto* manager = Manager()) manager->UpdateButn(false);
      self.RetryLater(self.rewardedRetry_, &AdManager::RequestAndLoadRewardedAd);
    });
  };
  rewardedAd->OnAdOpening = [post] { post([](AdManager& self) { self.OnAdOpeningEvent.Invoke(); }); };
  rewardedAd->OnAdFailedToShow = [post](engine::ads::AdError) {
    post([](AdManager& self) { self.OnAdFailedToShowEvent.Invoke(); });
  };
  rewardedAd->OnAdClosed = [post] {
    post([](AdManager& self) {
      self.OnAdClosedEvent.Invoke();
      self.RequestAndLoadRewardedAd();
    });
  };
  rewardedAd->OnUserEarnedReward = [post](engine::ads::Reward) {
    post([](AdManager& self) {
      // Listeners hear of the reward before progress is stored and the level is entered.
      self.OnUserEarnedRewardEvent.Invoke();
      self.GrantReward();
    });
  };
  rewardedAd->LoadAd(CreateAdRequest());
}

// The delay is the caller's own retry field, passed by reference, so it holds both the wait now
// scheduled and the base for the next one. Zero, the value after a successful load, starts again
// at 2; 32 doubles to 64, and 64 stays there because min(128, 64) is 64.
void AdManager::RetryLater(double& delay, void (AdManager::*request)()) {
  delay = delay <= 0 ? kFirstRetrySeconds : std::min(delay * 2, kLongestRetrySeconds);
  flow::Timer::Schedule(*this, static_cast<float>(delay), [self = engine::Ref<AdManager>(this), request] {
    if (self) ((*self).*request)();
  });
}

void AdManager::ShowRewardedAd(bool rewardValue, bool minigameValue) {
  if (!rewardedAd) return;  // the SDK is not ready yet
  // Both flags are set before Show, because GrantReward reads them later, when the reward event
  // reaches the main thread.
  reward = rewardValue;
  minigame = minigameValue;
  rewardedAd->Show();
  if (auto* manager = Manager()) manager->timeWatchAds = static_cast<float>(GetScene().GetClock().Time());
}

void AdManager::GrantReward() {
  if (!reward) return;
  // A minigame win leaves the level number alone; otherwise level 4 becomes 5. Progress is stored
  // before EnterCurrentLevel is called below.
  if (minigame) {
    flow::Prefs::SetHasWonMiniGame(true);
  } else {
    flow::Prefs::SetLevel(flow::Prefs::Level() + 1);
  }
  if (auto* manager = Manager()) manager->EnterCurrentLevel();
}

void AdManager::RequestAndLoadRewardedInterstitialAd() {
  engine::ads::AdsSdk* sdk = Sdk();
  if (sdk == nullptr) return;
  const Poster post = MainThread();
  sdk->LoadRewardedInterstitial(rewardedInterstitialUnitId, CreateAdRequest(),
                                [post](std::shared_ptr<engine::ads::RewardedInterstitialAd> ad, std::string error) {
                                  // A failed load leaves any earlier ad in place and schedules no
                                  // retry.
                                  if (!error.empty() || ad == nullptr) return;
                                  // Holding the ad in the task keeps it alive until the main
                                  // thread stores it. The ad's own callbacks capture only post, so
                                  // it does not keep itself alive.
                                  post([ad, post](AdManager& self) {
                                    self.rewardedInterstitialAd = ad;
                                    ad->OnAdDidPresentFullScreenContent = [] {};
                                    ad->OnAdDidDismissFullScreenContent = [post] {
                                      post([](AdManager& main) { main.rewardedInterstitialAd.reset(); });
                                    };
                                    ad->OnAdFailedToPresentFullScreenContent = [post](engine::ads::AdError) {
                                      post([](AdManager& main) { main.rewardedInterstitialAd.reset(); });
                                    };
                                  });
                                });
}

void AdManager::ShowRewardedInterstitialAd() {
  if (rewardedInterstitialAd) rewardedInterstitialAd->Show([](engine::ads::Reward) {});
}

}  // namespace game::ads
