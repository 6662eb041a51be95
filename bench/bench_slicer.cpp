// The slicer: a solid cut (the settings a new Sliceable has) of a UV sphere through its middle,
// side by side with what bounds it and what it replaces.
//
//   BM_Slice/N        Slice on a sphere of N triangles (10k, 100k, 1M: the growth is linear)
//   BM_Reference/N    the plain step-by-step reference of the tests at 10k triangles (its
//                     lookups are scans, so it grows with triangles × vertices)
//   BM_CopyArrays/N   copying the mesh's four arrays: the floor for anything that writes two
//                     pieces of the same size
//   BM_CgalClip/N     CGAL's polygon-mesh clip of the same sphere (welded into a surface mesh)
//                     by the same plane, closing the cut; built only where Debian's libcgal-dev
//                     is installed, and the mesh copy each clip needs is not timed
//
// Read the medians: --benchmark_filter=median or the aggregate rows.
#include <benchmark/benchmark.h>

#include <map>

#include <glm/geometric.hpp>

#include "engine/mesh/generators.h"
#include "game/slicing/slice.h"
#include "tests/game/slicing/reference_slicer.h"

#if FIBCHAT_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Surface_mesh.h>
#endif

namespace {

using engine::mesh::Mesh;
using game::slicing::Plane;

/// A sphere of exactly `triangles` triangles (2 × segments × (rings − 1)), made once.
const Mesh& Sphere(std::int64_t triangles) {
  static std::map<std::int64_t, Mesh> made;
  auto found = made.find(triangles);
  if (found != made.end()) return found->second;
  const std::map<std::int64_t, std::pair<int, int>> layout{
      {10'000, {100, 51}}, {100'000, {250, 201}}, {1'000'000, {1000, 501}}};
  const auto [segments, rings] = layout.at(triangles);
  return made.emplace(triangles, engine::mesh::UvSphere({.segments = segments, .rings = rings})).first->second;
}

const Plane kThroughTheMiddle = Plane::FromNormalAndPoint({0.3f, 1, 0.2f}, {0, 0, 0});

void BM_Slice(benchmark::State& state) {
  const Mesh& mesh = Sphere(state.range(0));
  std::size_t capTriangles = 0;
  for (auto _ : state) {
    auto result = game::slicing::Slice(mesh, kThroughTheMiddle, {});
    capTriangles = result.pieces->CapTriangleCount();
    benchmark::DoNotOptimize(result);
  }
  state.counters["split"] = static_cast<double>(capTriangles);
}
BENCHMARK(BM_Slice)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Reference(benchmark::State& state) {
  const Mesh& mesh = Sphere(state.range(0));
  for (auto _ : state) {
    auto output = reference::Cut(mesh, kThroughTheMiddle, {});
    benchmark::DoNotOptimize(output);
  }
}
BENCHMARK(BM_Reference)->Arg(10'000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CopyArrays(benchmark::State& state) {
  const Mesh& mesh = Sphere(state.range(0));
  for (auto _ : state) {
    Mesh copy = mesh;
    benchmark::DoNotOptimize(copy.positions.data());
    benchmark::DoNotOptimize(copy.triangles.data());
  }
}
BENCHMARK(BM_CopyArrays)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

#if FIBCHAT_BENCH_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SurfaceMesh = CGAL::Surface_mesh<Kernel::Point_3>;

/// The sphere as CGAL wants it: one vertex per position (the seam and poles welded), closed.
SurfaceMesh Welded(const Mesh& mesh) {
  SurfaceMesh surface;
  std::map<std::tuple<float, float, float>, SurfaceMesh::Vertex_index> at;
  std::vector<SurfaceMesh::Vertex_index> vertexOf(mesh.VertexCount());
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    const engine::Vec3 p = mesh.positions[i];
    auto [it, added] = at.try_emplace({p.x + 0.0f, p.y + 0.0f, p.z + 0.0f});
    if (added) it->second = surface.add_vertex({p.x, p.y, p.z});
    vertexOf[i] = it->second;
  }
  for (std::size_t t = 0; t < mesh.triangles.size(); t += 3)
    surface.add_face(vertexOf[mesh.triangles[t]], vertexOf[mesh.triangles[t + 1]], vertexOf[mesh.triangles[t + 2]]);
  return surface;
}

void BM_CgalClip(benchmark::State& state) {
  const SurfaceMesh source = Welded(Sphere(state.range(0)));
  const engine::Vec3 n = kThroughTheMiddle.normal;
  const Kernel::Plane_3 plane(n.x, n.y, n.z, kThroughTheMiddle.distance);
  for (auto _ : state) {
    state.PauseTiming();
    SurfaceMesh mesh = source;
    state.ResumeTiming();
    const bool manifold = CGAL::Polygon_mesh_processing::clip(mesh, plane, CGAL::parameters::clip_volume(true));
    benchmark::DoNotOptimize(manifold);
    if (!manifold) state.SkipWithError("CGAL's clip did not give a manifold mesh");
  }
  state.counters["faces"] = static_cast<double>(source.number_of_faces());
}
BENCHMARK(BM_CgalClip)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
#endif

}  // namespace
