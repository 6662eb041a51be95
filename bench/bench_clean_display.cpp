// Clean the display (level 2) in the whole game scene, headless at 540 × 960 as the tests run.
//
//   BM_CleanDisplay_StampWith10000Circles  one CreateCircle, as every drag event calls it, with
//                                          10,000 circles already stamped: the clone, the wipe
//                                          of the dirt under it and the coverage test. The test
//                                          points are moved out of every circle's reach, so each
//                                          stamp tests all 77 of them (the worst case), and the
//                                          dirt is put back every 32 stamps (untimed), so that
//                                          the stamps wipe real dirt. Budget: 10 µs.
//   BM_CleanDisplay_IdleFrame              one frame (no drawing) while the minigame waits for a
//                                          finger, 300 circles stamped
//   BM_CleanDisplay_WipingFrame            one frame with a drag movement over the display: a
//                                          stamp, and the wiped dirt handed to the sprite registry
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/ads_sdk.h"
#include "engine/ads/scripted_ads.h"
#include "engine/assets/resources.h"
#include "engine/backend/headless_backend.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_settings.h"
#include "game/flow/prefs.h"
#include "game/minigames/clean_display/dirt.h"
#include "game/minigames/clean_display/minigame_clean_display.h"
#include "scene/game_scene.h"

namespace {

using engine::Vec2;
using game::minigames::Minigame_CleanDisplay;

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// The game at level 2, its minigame running.
class Level2 {
 public:
  Level2()
      : store_(engine::storage::PreferenceStore::OpenInMemory()),
        runtime_(std::make_unique<engine::backend::HeadlessBackend>(
            engine::backend::HeadlessDef{.width = kScreenWidth, .height = kScreenHeight})) {
    engine::storage::SetCurrentStore(store_.get());
    engine::assets::SetAssetRoot(FIBCHAT_BENCH_ASSETS);
    engine::ads::InstallAdsSdk(runtime_.GetScene(), std::make_unique<engine::ads::ScriptedAds>(runtime_));
    game::flow::Prefs::SetLevel(2);
    game::flow::Prefs::SetLang(engine::device::SystemLanguage::English);
    scene::BuildGameScene(runtime_.GetScene(), game::flow::GameSettings{});
    runtime_.GetScene().Load();
    runtime_.Frame(false);  // the game manager starts and enters level 2
    minigame_ =
        dynamic_cast<Minigame_CleanDisplay*>(game::flow::GameManager::instance->minigame_CleanDisplay.minigame.Get());
  }
  Level2(const Level2&) = delete;
  Level2& operator=(const Level2&) = delete;
  ~Level2() { engine::storage::SetCurrentStore(nullptr); }

  engine::runtime::Runtime& Runtime() { return runtime_; }
  Minigame_CleanDisplay& Minigame() { return *minigame_; }
  /// A main-canvas point in screen pixels.
  static Vec2 Screen(Vec2 canvas) {
    return {(canvas.x / 1080.0f + 0.5f) * kScreenWidth, (canvas.y / 1920.0f + 0.5f) * kScreenHeight};
  }
  /// The i-th of a walk over the display, 40 units a step, row after row.
  static Vec2 Walk(int i) {
    const int column = i % 15;
    const int row = (i / 15) % 23;
    return Screen({-280.0f + 40.0f * static_cast<float>(column), -440.0f + 40.0f * static_cast<float>(row)});
  }
  /// Moves every test point far off the display, where no circle reaches.
  void PointsOutOfReach() {
    engine::SceneObject& points = minigame_->contentPointsToCover->Owner();
    for (std::size_t i = 0; i < points.ChildCount(); ++i) {
      auto& rect = static_cast<engine::ui::RectTransform&>(points.Child(i).GetTransform());
      rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(5000, 0));
    }
    minigame_->Play();  // collects the points again
  }

 private:
  std::unique_ptr<engine::storage::PreferenceStore> store_;
  engine::runtime::Runtime runtime_;
  Minigame_CleanDisplay* minigame_ = nullptr;
};

void BM_CleanDisplay_StampWith10000Circles(benchmark::State& state) {
  Level2 level;
  level.PointsOutOfReach();
  Minigame_CleanDisplay& minigame = level.Minigame();
  for (int i = 0; i < 10000; ++i) minigame.CreateCircle(Level2::Walk(i));
  int i = 0;
  for (auto _ : state) {
    if (i % 32 == 0) {
      state.PauseTiming();
      minigame.dirt->Reset();
      state.ResumeTiming();
    }
    minigame.CreateCircle(Level2::Walk(i++));
  }
  state.counters["circles"] = static_cast<double>(10000 + i);
}
BENCHMARK(BM_CleanDisplay_StampWith10000Circles)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(4000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_CleanDisplay_IdleFrame(benchmark::State& state) {
  Level2 level;
  level.PointsOutOfReach();
  for (int i = 0; i < 300; ++i) level.Minigame().CreateCircle(Level2::Walk(i));
  level.Runtime().Frame(false);
  for (auto _ : state) benchmark::DoNotOptimize(level.Runtime().Frame(false));
}
BENCHMARK(BM_CleanDisplay_IdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CleanDisplay_WipingFrame(benchmark::State& state) {
  Level2 level;
  level.PointsOutOfReach();
  engine::runtime::Runtime& runtime = level.Runtime();
  runtime.Inject(engine::input::InputEvent::PointerDown(Level2::Walk(0)));
  runtime.Frame(false);
  int i = 1;
  for (auto _ : state) {
    runtime.Inject(engine::input::InputEvent::PointerMove(Level2::Walk(i++)));
    benchmark::DoNotOptimize(runtime.Frame(false));
  }
}
BENCHMARK(BM_CleanDisplay_WipingFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
