#pragma once
// What several benchmarks share: the whole game on the headless backend, and the median time of
// single 3D physics steps.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/ads/local_ad_network.h"
#include "engine/ads/scripted_ads.h"
#include "engine/assets/resources.h"
#include "engine/backend/headless_backend.h"
#include "engine/physics3d/world.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"
#include "engine/time/clock.h"
#include "game/flow/prefs.h"
#include "scene/game_scene.h"

namespace bench {

/// Which ad SDK the game gets: the scripted one (no ad ever shows unless told), or the local
/// network the app runs, answering at once, so the banner is on screen as a player sees it.
enum class Ads { Scripted, Local };

/// The game scene built and loaded at `level` on a headless screen of width × height pixels,
/// with an in-memory progress store and the chosen ad SDK; no frame has run yet.
class HeadlessGame {
 public:
  HeadlessGame(int level, int width, int height, Ads ads = Ads::Scripted)
      : store_(engine::storage::PreferenceStore::OpenInMemory()) {
    engine::storage::SetCurrentStore(store_.get());
    engine::assets::SetAssetRoot(FIBCHAT_BENCH_ASSETS);
    runtime_ = std::make_unique<engine::runtime::Runtime>(std::make_unique<engine::backend::HeadlessBackend>(
        engine::backend::HeadlessDef{.width = width, .height = height}));
    if (ads == Ads::Local) {
      engine::ads::InstallAdsSdk(
          runtime_->GetScene(),
          std::make_unique<engine::ads::LocalAdNetwork>(
              *runtime_, engine::ads::LocalAdNetworkDef{
                             .initDelaySeconds = 0.01, .loadDelaySeconds = 0.01, .fillRate = 1, .offline = false}));
    } else {
      engine::ads::InstallAdsSdk(runtime_->GetScene(), std::make_unique<engine::ads::ScriptedAds>(*runtime_));
    }
    game::flow::Prefs::SetLevel(level);
    scene::BuildGameScene(runtime_->GetScene());
    runtime_->GetScene().Load();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  ~HeadlessGame() {
    runtime_.reset();
    engine::storage::SetCurrentStore(nullptr);
  }
  engine::runtime::Runtime& Runtime() { return *runtime_; }

 private:
  std::unique_ptr<engine::storage::PreferenceStore> store_;
  std::unique_ptr<engine::runtime::Runtime> runtime_;
};

/// Runs `steps` single fixed steps of `world` and returns the median one's length in seconds.
inline double MedianStepSeconds(engine::physics3d::World& world, int steps) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    const auto start = std::chrono::steady_clock::now();
    world.Step(engine::Clock::kFixedDeltaTime);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + steps / 2, times.end());
  return times[static_cast<std::size_t>(steps / 2)];
}

}  // namespace bench
