#pragma once
// What the local ad network's ad objects share: the settings, the worker, the seeded source of
// fills and ad choices, the main-thread queue and the overlay. The network owns it; ad objects
// hold it weakly, so one the game keeps after the network is gone simply does nothing.
#include <memory>
#include <mutex>
#include <optional>

#include "engine/ads/ad_types.h"
#include "engine/ads/detail/ad_worker.h"
#include "engine/ads/local_ad_network.h"
#include "engine/ads/local_ad_overlay.h"
#include "engine/time/random.h"

namespace engine::runtime {
class MainThreadQueue;
}

namespace engine::ads::detail {

struct LocalCore {
  LocalCore(LocalAdNetworkDef settings, runtime::MainThreadQueue& mainQueue)
      : def(std::move(settings)), queue(mainQueue), random(def.seed) {}

  /// Decides a load's outcome now, in the order loads are made: nullopt when it is filled.
  [[nodiscard]] std::optional<AdError> DrawLoadOutcome() {
    if (def.offline) return AdError{"Network error: the device is offline"};
    std::lock_guard lock(randomMutex);
    if (static_cast<double>(random.Value()) >= def.fillRate || def.fillRate <= 0) {
      return AdError{"No fill: the network had no ad for this request"};
    }
    return std::nullopt;
  }
  [[nodiscard]] int PickProduct() {
    std::lock_guard lock(randomMutex);
    return random.Range(0, 1 << 16);
  }
  [[nodiscard]] Reward MakeReward() const { return Reward{def.rewardType, def.rewardAmount}; }

  const LocalAdNetworkDef def;
  runtime::MainThreadQueue& queue;
  AdWorker worker;
  std::mutex randomMutex;
  Random random;
  std::shared_ptr<LocalAdOverlay> overlay;  // main thread only
};

}  // namespace engine::ads::detail
