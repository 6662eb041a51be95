// The 3D physics world with what the cutting minigame leaves on the table: two convex-hull
// pieces, each from a 10,000-triangle mesh, resting on a static table box.
//
//   BM_Physics3DStep/0   two spheres (UvSphere, 100 segments × 50 bands: 10,000 triangles; every
//                        one of its 5,252 vertices is a corner of the hull)
//   BM_Physics3DStep/1   two phone slabs (PhoneSlab, finely tessellated to 10,240 triangles; only
//                        the rim's corners are left in the hull)
//
// Each iteration builds the scene, drops the pieces a centimetre onto the table, lets them settle
// for 0.5 s, then times 60 single fixed steps (0.02 s each) while the pieces lie on the table,
// awake, and reports their median. The target is 0.2 ms a step.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/mesh/generators.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/world.h"
#include "engine/time/clock.h"

namespace {

using engine::Vec3;
using namespace engine::physics3d;

constexpr int kSettleSteps = 25;
constexpr int kStepsMeasured = 60;

std::vector<Rigidbody*> Build(engine::Scene& scene, bool spheres) {
  std::vector<Rigidbody*> pieces;
  auto& table = scene.CreateObject({.name = "Table"});
  table.GetTransform().SetPosition({0, -0.5f, 0});
  table.AddComponent<BoxCollider>().size = {4, 1, 4};
  const engine::mesh::Mesh mesh =
      spheres ? engine::mesh::UvSphere({.radius = 0.5f, .segments = 100, .rings = 51})
              : engine::mesh::PhoneSlab({.cornerSegments = 12, .edgeSegments = 4, .faceRings = 40});
  for (const float x : {-0.8f, 0.8f}) {
    auto& piece = scene.CreateObject({.name = "Piece"});
    // The slab lies on its back (its thickness along y); the sphere's centre is its radius up.
    piece.GetTransform().SetPosition({x, spheres ? 0.52f : 0.06f, 0});
    if (!spheres) piece.GetTransform().SetEulerAngles({90, 0, 0});
    pieces.push_back(&piece.AddComponent<Rigidbody>());
    piece.AddComponent<MeshCollider>().mesh = mesh;
  }
  return pieces;
}

void BM_Physics3DStep(benchmark::State& state) {
  for (auto _ : state) {
    engine::Scene scene;
    const std::vector<Rigidbody*> pieces = Build(scene, state.range(0) == 0);
    scene.Load();
    World& world = World::Of(scene);
    world.Flush();
    for (int i = 0; i < kSettleSteps; ++i) world.Step(engine::Clock::kFixedDeltaTime);
    state.SetIterationTime(bench::MedianStepSeconds(world, kStepsMeasured));
    int awake = 0;
    float highest = 0;  // the higher piece's centre: on the table, not falling through it
    for (const Rigidbody* piece : pieces) {
      if (world.Awake(piece->Id())) ++awake;
      highest = std::max(highest, piece->Position().y);
    }
    state.counters["piece centre y"] = highest;
    state.counters["awake pieces"] = awake;
  }
}
BENCHMARK(BM_Physics3DStep)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5)
    ->Repetitions(3);

}  // namespace
