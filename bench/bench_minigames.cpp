// The whole game with a minigame on screen, headless, as a player meets it at the level that
// opens with it.
//
//   BM_MinigameFrame/<level>          one frame that is not drawn (a test's or a script's frame)
//   BM_MinigameRenderedFrame/<level>  one frame drawn at 1080 × 1920 by the software renderer
//   BM_MinigameDragFrame/<level>      one undrawn frame with a pointer move of a drag under way,
//                                     pressed at the centre of the screen
//
// Levels 2 to 16 open with their minigames; a level whose minigame is not built yet opens with
// its conversation and is measured as that.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/scripted_ads.h"
#include "engine/assets/resources.h"
#include "engine/backend/headless_backend.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"
#include "game/flow/prefs.h"
#include "scene/game_scene.h"

namespace {

class Game {
 public:
  Game(int level, int width, int height) : store_(engine::storage::PreferenceStore::OpenInMemory()) {
    engine::storage::SetCurrentStore(store_.get());
    engine::assets::SetAssetRoot(FIBCHAT_BENCH_ASSETS);
    runtime_ = std::make_unique<engine::runtime::Runtime>(std::make_unique<engine::backend::HeadlessBackend>(
        engine::backend::HeadlessDef{.width = width, .height = height}));
    engine::ads::InstallAdsSdk(runtime_->GetScene(), std::make_unique<engine::ads::ScriptedAds>(*runtime_));
    game::flow::Prefs::SetLevel(level);
    scene::BuildGameScene(runtime_->GetScene());
    runtime_->GetScene().Load();
    // Past the first frame and any introduction's first second, so the caches are warm.
    for (int i = 0; i < 60; ++i) runtime_->Frame(i == 59);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() {
    runtime_.reset();
    engine::storage::SetCurrentStore(nullptr);
  }
  engine::runtime::Runtime& Runtime() { return *runtime_; }

 private:
  std::unique_ptr<engine::storage::PreferenceStore> store_;
  std::unique_ptr<engine::runtime::Runtime> runtime_;
};

void BM_MinigameFrame(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)), 540, 960);
  for (auto _ : state) benchmark::DoNotOptimize(game.Runtime().Frame(false));
}

void BM_MinigameRenderedFrame(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)), 1080, 1920);
  for (auto _ : state) benchmark::DoNotOptimize(game.Runtime().Frame(true));
}

void BM_MinigameDragFrame(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)), 540, 960);
  engine::runtime::Runtime& runtime = game.Runtime();
  runtime.Inject(engine::input::InputEvent::PointerDown({270, 480}));
  runtime.Frame(false);
  float x = 270;
  for (auto _ : state) {
    x = x < 300 ? x + 4 : 240;  // back and forth past the drag threshold
    runtime.Inject(engine::input::InputEvent::PointerMove({x, 480}));
    benchmark::DoNotOptimize(runtime.Frame(false));
  }
}

void Levels(benchmark::internal::Benchmark* b) {
  for (const int level : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) b->Arg(level);
}

BENCHMARK(BM_MinigameFrame)->Apply(Levels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinigameRenderedFrame)->Apply(Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinigameDragFrame)->Apply(Levels)->Unit(benchmark::kMicrosecond);

}  // namespace
