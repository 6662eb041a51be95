// Cut the phone: the cut itself, the 3D world after it, and the screen drawn, at the fineness the
// game uses (a phone of about 10,000 triangles).
//
//   BM_CutPhone           Slicer::Slice of the phone through its middle plus the world making
//                         the two pieces' convex hulls and bodies (World::Flush); target 8 ms
//   BM_CutPiecesStep      one fixed step (0.02 s) of the world the cut leaves: the two pieces
//                         falling onto the table and board, median of 60 steps; target 0.2 ms
//   BM_CutphoneFrame/N    one frame of the minigame on screen, drawn at 1080 × 1920 by the
//                         software renderer: 0 with the phone whole, 1 right after the cut,
//                         the pieces apart; target 8 ms
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/mesh/generators.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/game_manager.h"
#include "game/minigames/cutphone/minigame_cutphone.h"
#include "game/slicing/sliceable.h"
#include "game/slicing/slicer.h"

namespace {

using engine::Vec3;

const engine::mesh::PhoneSlabDef kPhone{.cornerSegments = 15, .edgeSegments = 10, .faceRings = 25};

/// A table, and a phone standing above it as the minigame hangs it.
struct Kitchen {
  Kitchen() {
    auto& table = scene.CreateObject({.name = "Table"});
    table.GetTransform().SetPosition({0, -0.2f, 0});
    table.AddComponent<engine::physics3d::BoxCollider>().size = {9, 0.4f, 7};
    phone = &scene.CreateObject({.name = "Phone"});
    phone->GetTransform().SetPosition({0, 1.2f, 0.4f});
    phone->GetTransform().SetEulerAngles({-6, 180, 8});
    phone->AddComponent<engine::render::MeshFilter>().SetMesh(engine::mesh::PhoneSlab(kPhone));
    phone->AddComponent<engine::render::MeshRenderer>();
    phone->AddComponent<game::slicing::Sliceable>().SetUseGravity(true);
    scene.Load();
  }
  game::slicing::Pieces Cut() {
    const auto pieces =
        game::slicing::Slicer::Slice(game::slicing::Plane::FromNormalAndPoint({0.1f, 1, 0}, {0, 0.1f, 0}), *phone);
    engine::physics3d::World::Of(scene).Flush();
    return pieces.value_or(game::slicing::Pieces{});
  }
  engine::Scene scene;
  engine::SceneObject* phone = nullptr;
};

void BM_CutPhone(benchmark::State& state) {
  Kitchen kitchen;
  std::size_t triangles = 0;
  for (auto _ : state) {
    const game::slicing::Pieces pieces = kitchen.Cut();
    state.PauseTiming();
    triangles = pieces.positive->GetComponent<engine::render::MeshFilter>()->SharedMesh()->TriangleCount() +
                pieces.negative->GetComponent<engine::render::MeshFilter>()->SharedMesh()->TriangleCount();
    kitchen.scene.DestroyImmediate(*pieces.positive);
    kitchen.scene.DestroyImmediate(*pieces.negative);
    state.ResumeTiming();
  }
  state.counters["phone triangles"] =
      static_cast<double>(kitchen.phone->GetComponent<engine::render::MeshFilter>()->SharedMesh()->TriangleCount());
  state.counters["piece triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_CutPhone)->Unit(benchmark::kMillisecond);

void BM_CutPiecesStep(benchmark::State& state) {
  constexpr int kStepsMeasured = 60;
  for (auto _ : state) {
    Kitchen kitchen;
    kitchen.Cut();
    kitchen.scene.DestroyImmediate(*kitchen.phone);
    auto& world = engine::physics3d::World::Of(kitchen.scene);
    state.SetIterationTime(bench::MedianStepSeconds(world, kStepsMeasured));
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
  }
}
BENCHMARK(BM_CutPiecesStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(3);

/// The game with Cut the phone started for the current level, past the camera's forward move.
class Game : public bench::HeadlessGame {
 public:
  Game() : HeadlessGame(1, 1080, 1920) {
    Runtime().Frame(false);
    game::flow::GameManager::instance->minigame_cutphone.play();
    for (int i = 0; i < 90; ++i) Runtime().Frame(i == 89);
  }
};

void BM_CutphoneFrame(benchmark::State& state) {
  Game game;
  engine::runtime::Runtime& runtime = game.Runtime();
  if (state.range(0) == 1) {
    runtime.Inject(engine::input::InputEvent::PointerDown({540, 900}));
    runtime.Frame(false);
    runtime.Inject(engine::input::InputEvent::PointerUp({540, 900}));
    // Until the sweep has cut the phone, then a few frames more for the pieces to part.
    for (int i = 0; i < 60 && game::minigames::Minigame_Cutphone::instance->Phone() != nullptr; ++i) {
      runtime.Frame(false);
    }
    for (int i = 0; i < 5; ++i) runtime.Frame(i == 4);
    // Held still from here on: game time stops, so the pieces stay where they are in the air.
    runtime.GetScene().GetClock().SetTimeScale(0);
  }
  for (auto _ : state) benchmark::DoNotOptimize(runtime.Frame(true));
  const auto& stats = runtime.GetScene().GetService<engine::render::MeshPass>().Stats();
  state.counters["triangles"] = stats.triangles;
  state.counters["drawn"] = stats.drawn;
  state.counters["calls"] = stats.calls;
  state.SetLabel(state.range(0) == 0 ? "whole phone" : "pieces in the air");
}
BENCHMARK(BM_CutphoneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
