// The level map in the whole game scene, drawn headless at 1080 × 1920 on the software renderer:
// 74 entries with their numbers, pictures and names, and a path of some 1500 points, of which
// the view shows five entries.
//
//   BM_LevelMap_Frame          one drawn frame of the map at rest, after level 40 was won
//   BM_LevelMap_ScrollingFrame one drawn frame while the map scrolls 37 units a frame (every
//                              visible entry moves; the view's mask culls the rest)
//   BM_Chat_Frame              one drawn frame of level 41's chat at rest, for comparison
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/ui/scroll_rect.h"
#include "game/conversation/win_panel.h"
#include "game/flow/game_manager.h"
#include "scene/level_list_screen.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

/// The game at level 41 with its chat started, then the map shown as after winning level 40.
class MapShown {
 public:
  explicit MapShown(bool showMap) : game_(41, kWidth, kHeight) {
    game_.Runtime().Frame(false);  // the game manager enters level 41
    if (showMap) game::flow::GameManager::instance->winPanel->Owner().SetActive(true);
    for (int i = 0; i < 3; ++i) game_.Runtime().Frame(true);  // textures and text made
  }
  engine::runtime::Runtime& Runtime() { return game_.Runtime(); }
  engine::ui::ScrollRect& Scroll() {
    return *game::flow::GameManager::instance->winPanel->Owner()
                .GetComponent<scene::LevelMap>()
                ->viewport->Owner()
                .GetComponent<engine::ui::ScrollRect>();
  }

 private:
  bench::HeadlessGame game_;
};

void BM_LevelMap_Frame(benchmark::State& state) {
  MapShown map(true);
  for (auto _ : state) benchmark::DoNotOptimize(map.Runtime().Frame(true));
}
BENCHMARK(BM_LevelMap_Frame)->Unit(benchmark::kMillisecond);

void BM_LevelMap_ScrollingFrame(benchmark::State& state) {
  MapShown map(true);
  auto& scroll = map.Scroll();
  float step = 37;
  for (auto _ : state) {
    if (scroll.Offset() + step > scroll.ScrollRange() || scroll.Offset() + step < 0) step = -step;
    scroll.SetOffset(scroll.Offset() + step);
    benchmark::DoNotOptimize(map.Runtime().Frame(true));
  }
}
BENCHMARK(BM_LevelMap_ScrollingFrame)->Unit(benchmark::kMillisecond);

void BM_Chat_Frame(benchmark::State& state) {
  MapShown chat(false);
  for (auto _ : state) benchmark::DoNotOptimize(chat.Runtime().Frame(true));
}
BENCHMARK(BM_Chat_Frame)->Unit(benchmark::kMillisecond);

}  // namespace
