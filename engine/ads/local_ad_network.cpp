/*
 * Connects the game's ad calls to one shared core holding the settings, worker, random source and
 * overlay. The network owns that core; the ads and the delayed load below get only weak pointers,
 * so neither keeps it alive. Callbacks given to Initialize and LoadRewardedInterstitial run on the
 * worker, while ExecuteOnMainThread forwards to the queue taken from the runtime's scene at
 * construction.
 */
#include "engine/ads/local_ad_network.h"

#include <utility>

#include "engine/ads/detail/local_ads.h"
#include "engine/ads/detail/local_core.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/main_thread_queue.h"
#include "engine/runtime/runtime.h"

namespace engine::ads {

// The overlay is made after the core because its shutdown callback needs a pointer to it. That
// pointer is weak: the core owns the overlay, and a strong one would close a cycle that keeps both
// alive for good.
LocalAdNetwork::LocalAdNetwork(runtime::Runtime& runtime, LocalAdNetworkDef def)
    : core_(std::make_shared<detail::LocalCore>(std::move(def),
                                                runtime.GetScene().GetService<runtime::MainThreadQueue>())) {
  // The runtime stops the worker before its scene (and the queue events are posted to) goes.
  core_->overlay =
      std::make_shared<LocalAdOverlay>(runtime.GetBackend(), runtime.GetScene().GetService<render::TextRenderer>(),
                                       [weak = std::weak_ptr<detail::LocalCore>(core_)] {
                                         if (const auto core = weak.lock()) core->worker.Stop();
                                       });
  runtime.AddOverlay(core_->overlay);
}

LocalAdNetwork::~LocalAdNetwork() { Shutdown(); }

void LocalAdNetwork::Shutdown() { core_->worker.Stop(); }

void LocalAdNetwork::Initialize(std::function<void(InitStatus)> onComplete) {
  core_->worker.Post(core_->def.initDelaySeconds, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete(InitStatus{});
  });
}

void LocalAdNetwork::ExecuteOnMainThread(std::function<void()> action) { core_->queue.Post(std::move(action)); }

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& /*unitId*/, AdSize size,
                                                         AdPosition position) {
  auto banner = std::make_shared<detail::LocalBanner>(core_, size, position);
  // The overlay lists banners by weak pointer, so the pointer returned here is what the game must
  // hold to keep the strip on screen.
  core_->overlay->AddBanner(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& /*unitId*/) {
  return std::make_shared<detail::LocalInterstitial>(core_);
}

std::shared_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(const std::string& /*unitId*/) {
  return std::make_shared<detail::LocalRewarded>(core_);
}

void LocalAdNetwork::LoadRewardedInterstitial(
    const std::string& /*unitId*/, AdRequest /*request*/,
    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::string error)> onLoaded) {
  // Drawn during the call, not in the worker's task, so for a given seed the results follow the
  // order of the calls.
  const std::optional<AdError> outcome = core_->DrawLoadOutcome();
  core_->worker.Post(core_->def.loadDelaySeconds,
                     [weak = std::weak_ptr<detail::LocalCore>(core_), outcome, onLoaded = std::move(onLoaded)] {
                       if (!onLoaded) return;
                       if (outcome) {
                         onLoaded(nullptr, outcome->message);
                       } else {
                         onLoaded(std::make_shared<detail::LocalRewardedInterstitial>(weak), std::string());
                       }
                     });
}

std::thread::id LocalAdNetwork::WorkerThreadId() const noexcept { return core_->worker.Id(); }

LocalAdOverlay& LocalAdNetwork::Overlay() noexcept { return *core_->overlay; }

}  // namespace engine::ads
