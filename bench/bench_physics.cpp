// The 2D physics world with what the issue of speed names: 200 dynamic pieces and 20 drawn lines
// of 100 points each (solid strokes, as Match them makes them), all awake, falling and colliding.
//
//   BM_PhysicsStep/0   spread: twenty stations side by side on one floor, each a line with ten
//                      pieces raining onto it, as in a minigame scene (the figure to meet)
//   BM_PhysicsStep/1   heap: everything in one screen-wide box, the pieces piling onto the
//                      lines (thousands of touching pairs: a stress figure, far beyond any
//                      minigame)
//
// Each measures one fixed step (0.02 s) over 100 steps from half a second after the drop, when
// the pieces reach the lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/world.h"
#include "engine/time/clock.h"

namespace {

using engine::Vec2;
using namespace engine::physics2d;

constexpr int kPieces = 200;
constexpr int kLines = 20;
constexpr int kPointsPerLine = 100;
constexpr int kStepsMeasured = 100;

struct Layout {
  float floorWidth;
  /// Where line `l` starts (its left end) and where piece `i` starts.
  Vec2 (*line)(int l);
  Vec2 (*piece)(int i);
};

constexpr Layout kSpread{.floorWidth = 90,
                         .line =
                             [](int l) {
                               return Vec2{-40.0f + 4.2f * static_cast<float>(l), -2.5f};
                             },
                         .piece =
                             [](int i) {
                               const int station = i / 10;
                               const int k = i % 10;
                               return Vec2{
                                   -39.5f + 4.2f * static_cast<float>(station) + 0.3f * static_cast<float>(k % 5),
                                   -1.0f + 0.3f * static_cast<float>(k / 5)};
                             }};

constexpr Layout kHeap{
    .floorWidth = 6,
    .line =
        [](int l) {
          return Vec2{-1.2f + 0.1f * static_cast<float>(l % 3), -3.5f + 0.34f * static_cast<float>(l)};
        },
    .piece =
        [](int i) {
          return Vec2{-2.4f + 0.24f * static_cast<float>(i % 20), 3.6f + 0.24f * static_cast<float>(i / 20)};
        }};

void Build(engine::Scene& scene, const Layout& layout) {
  const auto wall = [&](Vec2 at, Vec2 size) {
    auto& o = scene.CreateObject({.name = "Wall"});
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.AddComponent<BoxCollider2D>().size = size;
  };
  const float half = layout.floorWidth / 2;
  wall({0, -4}, {layout.floorWidth, 0.4f});
  wall({-half + 0.1f, 2}, {0.4f, 12});
  wall({half - 0.1f, 2}, {0.4f, 12});
  // The lines: wavy strokes, each a body of its own, 2.4 units long.
  for (int l = 0; l < kLines; ++l) {
    auto& line = scene.CreateObject({.name = "Line"});
    line.AddComponent<Rigidbody2D>();
    auto& edge = line.AddComponent<EdgeCollider2D>();
    edge.edgeRadius = 0.05f;
    const Vec2 start = layout.line(l);
    std::vector<Vec2> points;
    for (int i = 0; i < kPointsPerLine; ++i) {
      const float t = static_cast<float>(i) / (kPointsPerLine - 1);
      points.push_back(start + Vec2{2.4f * t, 0.1f * std::sin(t * 12 + static_cast<float>(l))});
    }
    edge.SetPoints(std::move(points));
  }
  for (int i = 0; i < kPieces; ++i) {
    auto& piece = scene.CreateObject({.name = "Piece"});
    const Vec2 at = layout.piece(i);
    piece.GetTransform().SetPosition({at.x, at.y, 0});
    piece.AddComponent<Rigidbody2D>();
    if (i % 2 == 0) {
      piece.AddComponent<CircleCollider2D>().radius = 0.1f;
    } else {
      piece.AddComponent<BoxCollider2D>().size = {0.18f, 0.18f};
    }
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  for (auto _ : state) {
    engine::Scene scene;
    Build(scene, state.range(0) == 0 ? kSpread : kHeap);
    scene.Load();
    World& world = World::Of(scene);
    world.Flush();
    // Half a second in, the pieces reach the lines: the measured steps are the busy ones.
    for (int i = 0; i < 25; ++i) world.Step(engine::Clock::kFixedDeltaTime);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsMeasured; ++i) world.Step(engine::Clock::kFixedDeltaTime);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count() / kStepsMeasured);
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["shapes"] = static_cast<double>(world.ShapeCount());
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
  }
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5)
    ->Repetitions(3);

}  // namespace
