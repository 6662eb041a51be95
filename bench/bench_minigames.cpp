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

#include "bench/bench_support.h"

namespace {

/// The game at `level`, past its first frame and any introduction's first second, so the caches
/// are warm.
class Game : public bench::HeadlessGame {
 public:
  Game(int level, int width, int height) : HeadlessGame(level, width, height) {
    for (int i = 0; i < 60; ++i) Runtime().Frame(i == 59);
  }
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
