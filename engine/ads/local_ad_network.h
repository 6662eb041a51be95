#pragma once
// LocalAdNetwork: the ad SDK the game runs with. It serves invented ads from the machine itself,
// behaving the way a phone's ad network does where the game can notice it:
//
//   - Initialize completes on the network's worker thread after `initDelaySeconds`.
//   - Every load runs on the worker thread and completes after `loadDelaySeconds` of real time,
//     filled with probability `fillRate` (seeded) and always failing while `offline`.
//   - Every event is raised ON THE WORKER THREAD, show events too: the game hands its handling
//     to ExecuteOnMainThread.
//   - A full-screen ad (interstitial, rewarded, rewarded interstitial) is drawn by the engine
//     over the game and suspends it while it is up (runtime.h): the game's time stands still,
//     its pointer input goes to the ad, and queued main-thread actions wait for the close.
//   - A shown banner is a full-width strip at its edge of the screen, above the game; tapping it
//     opens its ad full screen (OnAdOpening, then OnAdClosed when that is closed).
//
// Full-screen ads, in real seconds since the ad opened:
//
//   kind                 | close control                      | reward
//   ---------------------|------------------------------------|-------------------------------
//   interstitial         | after interstitialCloseSeconds (3) | none
//   rewarded             | at once; before rewardedSeconds it  | at rewardedSeconds (5):
//   rewarded interstitial|   closes without a reward           |   OnUserEarnedReward / onReward
//   banner's opened ad   | at once                            | none
//
// Opening raises OnAdOpening (rewarded interstitial: OnAdDidPresentFullScreenContent), the close
// raises OnAdClosed (OnAdDidDismissFullScreenContent), the reward is raised before the close.
// One ad is on screen at a time: showing another then fails (rewarded: OnAdFailedToShow, rewarded
// interstitial: OnAdFailedToPresentFullScreenContent, interstitial: nothing happens). An ad is
// shown once; show it again and it fails the same way as one that never loaded.
//
// Lifetime: destroying the network stops its worker (pending loads are dropped, a running event
// is finished first); ad objects the game still holds then do nothing. The runtime's Shutdown
// stops the worker too, before the scene and its main-thread queue go away.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/ads/ads_sdk.h"

namespace engine::runtime {
class Runtime;
}

namespace engine::ads {

namespace detail {
struct LocalCore;
}
class LocalAdOverlay;

struct LocalAdNetworkDef {
  /// Real seconds from Initialize to its completion.
  double initDelaySeconds = 0.4;
  /// Real seconds from a LoadAd to its loaded or failed event.
  double loadDelaySeconds = 0.4;
  /// Chance in [0, 1] that a load is filled.
  double fillRate = 1.0;
  /// Every load fails, as on a phone without a connection (initialisation still completes).
  bool offline = false;
  /// Seeds the fills and the choice of ad.
  std::uint64_t seed = 0xad5eed;
  /// Real seconds a rewarded ad must be watched to earn its reward.
  double rewardedSeconds = 5.0;
  /// Real seconds before an interstitial can be closed.
  double interstitialCloseSeconds = 3.0;
  /// What a watched rewarded ad grants.
  std::string rewardType = "reward";
  double rewardAmount = 1;
};

class LocalAdNetwork final : public AdsSdk {
 public:
  /// Draws its ads as an overlay of `runtime` and queues on its scene's MainThreadQueue.
  explicit LocalAdNetwork(runtime::Runtime& runtime, LocalAdNetworkDef def = {});
  ~LocalAdNetwork() override;

  void Initialize(std::function<void(InitStatus)> onComplete) override;
  void ExecuteOnMainThread(std::function<void()> action) override;
  [[nodiscard]] std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) override;
  [[nodiscard]] std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  [[nodiscard]] std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  void LoadRewardedInterstitial(
      const std::string& unitId, AdRequest request,
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::string error)> onLoaded) override;

  /// The thread every event is raised on.
  [[nodiscard]] std::thread::id WorkerThreadId() const noexcept;
  /// The overlay that draws this network's ads (for tests: its layout and its state).
  [[nodiscard]] LocalAdOverlay& Overlay() noexcept;
  /// Stops the worker now: pending loads are dropped and no event is raised any more.
  void Shutdown();

 private:
  std::shared_ptr<detail::LocalCore> core_;
};

}  // namespace engine::ads
