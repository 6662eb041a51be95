// One headless frame of a busy scene: 2,000 active objects, each with a component that updates
// every frame, and 500 tweens running at once (endless loops, so they never run out).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/headless_backend.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tweening.h"

namespace {

class Wobble : public engine::Component {
 public:
  float phase = 0;

 protected:
  void OnUpdate() override {
    phase += GetScene().GetClock().DeltaTimeF();
    if (phase > 1.0f) phase -= 1.0f;
    GetTransform().SetLocalPosition({phase, 0, 0});
  }
};

void BM_HeadlessFrame_2000Updates_500Tweens(benchmark::State& state) {
  engine::runtime::Runtime runtime(std::make_unique<engine::backend::HeadlessBackend>());
  engine::Scene& scene = runtime.GetScene();
  for (int i = 0; i < 2000; ++i) {
    auto& object = scene.CreateObject({.name = "Busy"});
    object.AddComponent<Wobble>();
    if (i % 4 == 0) {
      engine::tween::LocalMoveY(object.GetTransform(), 100.0f, 1.0 + i * 0.001).SetLoops(-1);
    }
  }
  scene.Load();
  runtime.Frame(false);  // starts every component
  for (auto _ : state) {
    benchmark::DoNotOptimize(runtime.Frame(false));
  }
}
BENCHMARK(BM_HeadlessFrame_2000Updates_500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
