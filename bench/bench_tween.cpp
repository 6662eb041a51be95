// Cost of one TweenManager::Update with a busy screen's worth of tweens: 500 objects, each with an
// endless move or fade, stepped at 60 Hz. A frame of 2000 updating components plus 500 tweens has
// 0.2 ms, so the tweens should stay well under 0.1 ms of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

namespace tween = engine::tween;

constexpr int kTweens = 500;
constexpr double kFrame = 1.0 / 60;

// Half the objects move (world or local position), half fade their image; all loop endlessly.
void RunUpdates(benchmark::State& state, bool worldMoves) {
  engine::Scene scene;
  auto& tweens = scene.AddService(std::make_unique<tween::TweenManager>());
  // As on screen: items two levels under a canvas, so world moves go through parent transforms.
  engine::SceneObject& canvas = scene.CreateObject<engine::ui::RectTransform>({.name = "Canvas"});
  engine::SceneObject& panel = scene.CreateObject<engine::ui::RectTransform>({.name = "Panel", .parent = &canvas});
  panel.GetTransform().SetLocalPosition({40, -120, 0});
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject& item =
        scene.CreateObject<engine::ui::RectTransform>({.name = "Item" + std::to_string(i), .parent = &panel});
    const float offset = static_cast<float>(i % 50) * 10.0f;
    item.GetTransform().SetLocalPosition({offset, offset, 0});
    const double duration = 1.0 + (i % 7) * 0.1;
    if (i % 2 == 0) {
      const engine::Vec3 to{offset + 200, offset - 300, 0};
      (worldMoves ? tween::Move(item.GetTransform(), to, duration)
                  : tween::LocalMove(item.GetTransform(), to, duration))
          .SetLoops(-1);
    } else {
      auto& image = item.AddComponent<engine::ui::Image>();
      tween::Fade(image, 0.0f, duration / 2).SetLoops(-1, tween::LoopType::Yoyo);
    }
  }
  scene.Load();
  tweens.Update(kFrame);  // every tween past its first frame
  if (tweens.ActiveCount() != static_cast<std::size_t>(kTweens)) {
    state.SkipWithError("tweens did not all start");
    return;
  }
  for (auto _ : state) {
    tweens.Update(kFrame);
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// The figure the frame budget is about: world moves (tween::Move) and fades.
void BM_TweenManagerUpdate_500(benchmark::State& state) { RunUpdates(state, true); }
BENCHMARK(BM_TweenManagerUpdate_500)->Unit(benchmark::kMicrosecond);

// The same with local moves: what is left is mostly the tween library itself, since a local
// position needs no world matrix of the parents.
void BM_TweenManagerUpdate_500_LocalMoves(benchmark::State& state) { RunUpdates(state, false); }
BENCHMARK(BM_TweenManagerUpdate_500_LocalMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
