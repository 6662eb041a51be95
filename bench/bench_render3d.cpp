// Cost of a 3D frame headless at the phone's full 1080 × 1920, through a perspective camera.
//
//   BM_EmptyFrame              clear and end only, the floor under the others
//   BM_MeshFrame/flat|smooth   one frame (clear, mesh pass, end) with a 10,000-triangle sphere
//                              about 670 px across; the pass gives every triangle its own
//                              vertices, so one SDL call draws them all. Smooth shading gives a
//                              triangle three colours, which the software renderer interpolates
//                              pixel by pixel (flat: one colour, a plain fill)
//   BM_PhoneFrame/plain|textured  one frame with a phone slab of 10,000 triangles turned a
//                              little, about 830 px tall, plain or with an opaque 512 × 512
//                              picture on it
//   BM_MeshPassOnly            the pass's own work (transform, light, cull, sort, hand over)
//                              with the sphere drawn into a 1 × 1 clip, so almost nothing is
//                              rasterised
//   BM_SphereTriangles/0|1     the sphere's front triangles in one colour straight through
//                              Renderer::DrawTriangles, indexed as the mesh has them (0: the
//                              software renderer's quad workaround splits them into calls) or
//                              with their own vertices (1: one call): what the split costs
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/headless_backend.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/mesh/generators.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/world_drawable.h"

namespace {

using engine::Color;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// 2 × 100 × 50 = 10,000 triangles.
const engine::mesh::UvSphereDef kSphere{.radius = 1, .segments = 100, .rings = 51};

struct World3d {
  engine::backend::HeadlessBackend backend{{.width = kWidth, .height = kHeight}};
  engine::Scene scene;
  engine::render::SpriteRegistry sprites;
  engine::render::Camera* camera = nullptr;
  engine::render::MeshRenderer* sphere = nullptr;

  explicit World3d(engine::render::Shading shading) {
    scene.AddService(std::make_unique<engine::input::Input>()).SetScreenSize(kWidth, kHeight);
    auto& cameraObject = scene.CreateObject({.name = "Main Camera"});
    cameraObject.tag = engine::render::Camera::kMainCameraTag;
    camera = &cameraObject.AddComponent<engine::render::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;
    auto& lightObject = scene.CreateObject({.name = "Light"});
    lightObject.GetTransform().SetEulerAngles({30, 20, 0});
    lightObject.AddComponent<engine::render::DirectionalLight>();
    auto& o = scene.CreateObject({.name = "Sphere"});
    o.GetTransform().SetPosition({0, 0, 5});
    o.GetTransform().SetEulerAngles({20, 30, 0});
    o.AddComponent<engine::render::MeshFilter>().SetMesh(engine::mesh::UvSphere(kSphere));
    sphere = &o.AddComponent<engine::render::MeshRenderer>();
    sphere->material.color = Color::FromBytes(90, 160, 230);
    sphere->material.shading = shading;
    scene.Load();
  }

  void Frame(bool clipAway = false) {
    engine::render::Renderer& renderer = backend.GetRenderer();
    renderer.BeginFrame(Color::FromBytes(20, 30, 40));
    if (clipAway) renderer.SetClip(engine::Rect{0, 0, 1, 1});
    engine::render::DrawWorld(scene, renderer, sprites, camera->WorldToScreenMatrix(renderer.Size()));
    if (clipAway) renderer.SetClip(std::nullopt);
    renderer.EndFrame();
  }
};

void BM_MeshFrame(benchmark::State& state) {
  World3d world(state.range(0) == 0 ? engine::render::Shading::Flat : engine::render::Shading::Smooth);
  world.Frame();
  for (auto _ : state) world.Frame();
  const auto& stats = world.scene.GetService<engine::render::MeshPass>().Stats();
  state.counters["triangles"] = stats.triangles;
  state.counters["drawn"] = stats.drawn;
  state.counters["calls"] = stats.calls;
  state.SetLabel(state.range(0) == 0 ? "flat" : "smooth");
}
BENCHMARK(BM_MeshFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PhoneFrame(benchmark::State& state) {
  World3d world(engine::render::Shading::Smooth);
  const bool textured = state.range(0) == 1;
  engine::render::Bitmap art(512, 512);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      art.At(x, y) = {static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y / 2), 160, 255};
    }
  }
  world.sprites.Register("phone", std::move(art));
  auto& phone = world.sphere->Owner();
  phone.GetTransform().SetPosition({0, 0, 3});
  phone.GetTransform().SetEulerAngles({10, 160, 5});  // its front (+z) turned towards the camera
  phone.GetComponent<engine::render::MeshFilter>()->SetMesh(
      engine::mesh::PhoneSlab({.cornerSegments = 15, .edgeSegments = 10, .faceRings = 25}));
  world.sphere->material.color = Color::White();
  world.sphere->material.texture = textured ? "phone" : "";
  world.Frame();
  for (auto _ : state) world.Frame();
  const auto& stats = world.scene.GetService<engine::render::MeshPass>().Stats();
  state.counters["triangles"] = stats.triangles;
  state.counters["drawn"] = stats.drawn;
  state.SetLabel(textured ? "textured" : "plain");
}
BENCHMARK(BM_PhoneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MeshPassOnly(benchmark::State& state) {
  World3d world(engine::render::Shading::Smooth);
  world.Frame(true);
  for (auto _ : state) world.Frame(true);
}
BENCHMARK(BM_MeshPassOnly)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
  World3d world(engine::render::Shading::Smooth);
  world.sphere->SetEnabled(false);
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The front half of the sphere projected once and drawn in one colour, as the mesh indexes it
// (range 0: neighbours share vertices) or with its own three vertices per triangle (range 1).
void BM_SphereTriangles(benchmark::State& state) {
  const bool shared = state.range(0) == 0;
  World3d world(engine::render::Shading::Smooth);
  const engine::mesh::Mesh mesh = engine::mesh::UvSphere(kSphere);
  const engine::Mat4 toScreen =
      world.camera->WorldToScreenMatrix({kWidth, kHeight}) * world.sphere->GetTransform().LocalToWorld();
  std::vector<engine::render::Vertex> vertices;
  for (const engine::Vec3& p : mesh.positions) {
    const engine::Vec4 s = toScreen * engine::Vec4(p, 1);
    vertices.push_back({{s.x / s.w, s.y / s.w}, Color::FromBytes(90, 160, 230), {0, 0}});
  }
  std::vector<int> indices;
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const auto& a = vertices[mesh.triangles[3 * t]].position;
    const auto& b = vertices[mesh.triangles[3 * t + 1]].position;
    const auto& c = vertices[mesh.triangles[3 * t + 2]].position;
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0) continue;  // back face
    for (int k = 0; k < 3; ++k) indices.push_back(static_cast<int>(mesh.triangles[3 * t + k]));
  }
  if (!shared) {
    std::vector<engine::render::Vertex> own;
    for (int& i : indices) {
      own.push_back(vertices[static_cast<std::size_t>(i)]);
      i = static_cast<int>(own.size()) - 1;
    }
    vertices = std::move(own);
  }
  engine::render::Renderer& renderer = world.backend.GetRenderer();
  for (auto _ : state) {
    renderer.BeginFrame(Color::FromBytes(20, 30, 40));
    renderer.DrawTriangles(nullptr, vertices, indices);
    renderer.EndFrame();
  }
  state.counters["triangles"] = static_cast<double>(indices.size() / 3);
  state.SetLabel(shared ? "shared vertices" : "own vertices");
}
BENCHMARK(BM_SphereTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
