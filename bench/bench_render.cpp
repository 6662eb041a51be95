// Cost of drawing the UI headless, as tests and `fibchat --headless --screenshot` do it.
//
//   BM_ColdStartThreeLabels  a backend, a text renderer and a scene made from nothing, one frame
//                            with three labels, a PNG capture: the start-up path of a screenshot
//                            run (fonts opened, first textures made, file written)
//   BM_ChatScreenFrame       one more frame of a typical chat screen once its caches are warm
//   BM_ChatScreenFirstFrame  the first frame of that screen (every label rendered anew)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/backend/headless_backend.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Everything one drawn UI needs, apart from the backend. The order of the fields matters: ui is
// built from sprites and text, so both must be declared before it. A new Screen starts with its
// own empty registry and text renderer, which is how the benchmarks choose between cold and warm
// caches.
struct Screen {
  engine::Scene scene;
  engine::render::SpriteRegistry sprites;
  engine::render::TextRenderer text;
  engine::render::UiRenderer ui{sprites, text};
  SceneObject* canvas = nullptr;

  Screen() {
    canvas = &scene.CreateObject<engine::ui::RectTransform>({.name = "Canvas"});
    Rt(*canvas).SetSizeDelta(engine::ui::Canvas::kReferenceSize);
    canvas->AddComponent<engine::ui::Canvas>();
  }
  // The cast is unchecked, so it may only be given objects created with a RectTransform, as the
  // canvas and everything from Node are.
  static engine::ui::RectTransform& Rt(SceneObject& o) {
    return static_cast<engine::ui::RectTransform&>(o.GetTransform());
  }
  // Without a parent the node goes directly under the canvas. Positions have y pointing up: the
  // chat's header sits at 860 and its answer bar at -800.
  SceneObject& Node(Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject<engine::ui::RectTransform>({.parent = parent != nullptr ? parent : canvas});
    Rt(o).SetAnchoredPosition(center);
    Rt(o).SetSizeDelta(size);
    return o;
  }
  // A sprite is given by name, so it has to be registered in this Screen's registry under the same
  // name before Draw.
  void Image(Vec2 center, Vec2 size, Color color, std::string sprite = {}, SceneObject* parent = nullptr) {
    auto& image = Node(center, size, parent).AddComponent<engine::ui::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
  }
  void Label(Vec2 center, Vec2 size, std::string content, float fontSize, SceneObject* parent = nullptr) {
    auto& label = Node(center, size, parent).AddComponent<engine::ui::Text>();
    label.text = std::move(content);
    label.fontSize = fontSize;
    label.color = Color::FromBytes(30, 30, 30);
  }
  void Draw(engine::render::Renderer& renderer) {
    renderer.BeginFrame(Color::FromBytes(236, 239, 244));
    ui.Draw(scene, renderer);
    renderer.EndFrame();
  }
};

/// A chat screen: a header with an avatar and a name, eight message bubbles with wrapped text,
/// an answer bar with three option buttons.
void BuildChat(Screen& s) {
  using namespace engine::render;
  // These names must match the ones passed to Image below. They are registered for each Screen,
  // since the registry belongs to it.
  s.sprites.Register("bubble_left", BubbleSpec{.tail = TailSide::Left});
  s.sprites.Register("bubble_right", BubbleSpec{.tail = TailSide::Right});
  s.sprites.Register("avatar", CircleSpec{.diameter = 128});
  s.sprites.Register("button", RoundedRectSpec{.width = 96, .height = 96, .radius = 40});
  s.Image({0, 860}, {1080, 200}, Color::FromBytes(40, 80, 230));
  s.Image({-440, 860}, {130, 130}, Color::FromBytes(255, 202, 40), "avatar");
  s.Label({60, 860}, {700, 120}, "Alex", 56);
  // Bubbles are 150 high and 170 apart, which leaves gaps of 20. The centres run from 620 for the
  // first down to 620 - 7 * 170 = -570 for the last, with odd ones shifted right and even ones
  // left.
  for (int i = 0; i < 8; ++i) {
    const bool mine = i % 2 == 1;
    const Vec2 center{mine ? 150.0f : -150.0f, 620.0f - static_cast<float>(i) * 170.0f};
    s.Image(center, {700, 150}, mine ? Color::FromBytes(200, 230, 255) : Color::White(),
            mine ? "bubble_right" : "bubble_left");
    // The label is a sibling of its bubble, not a child, so it repeats the same centre. Its width
    // of 620 inside 700 leaves 40 on each side.
    s.Label(center, {620, 130}, "Message number " + std::to_string(i) + ", long enough to wrap onto a second line", 40);
  }
  s.Image({0, -800}, {1080, 320}, Color::White());
  // The centres are -700, -795 and -890, so the 80 high buttons stay inside the bar, which spans
  // -640 to -960.
  for (int i = 0; i < 3; ++i) {
    const Vec2 center{0, -700.0f - static_cast<float>(i) * 95.0f};
    s.Image(center, {1000, 80}, Color::FromBytes(40, 80, 230), "button");
    s.Label(center, {960, 70}, "Answer option " + std::to_string(i + 1), 36);
  }
}

// The process id keeps two runs at the same time from writing to the same file.
fs::path TempPng(const char* name) {
  return fs::temp_directory_path() / ("fibchat-bench-" + std::string(name) + "-" + std::to_string(::getpid()) + ".png");
}

void BM_ColdStartThreeLabels(benchmark::State& state) {
  const fs::path png = TempPng("cold");
  for (auto _ : state) {
    // Both objects are made inside the loop, so their construction and destruction are timed too.
    // The Screen is declared second and therefore goes first, while the backend it drew with still
    // exists.
    engine::backend::HeadlessBackend backend;
    Screen s;
    s.Image({0, 860}, {1080, 200}, Color::FromBytes(40, 80, 230));
    s.Label({0, 860}, {1000, 120}, "Fibchat", 64);
    s.Label({0, 0}, {900, 300}, "A first label that is long enough to wrap onto two lines", 44);
    s.Label({0, -800}, {900, 100}, "Tap to start", 40);
    s.Draw(backend.GetRenderer());
    if (!backend.Capture(png)) state.SkipWithError("capture failed");
  }
  // One file is overwritten by every iteration and removed once, outside the timing. A missing
  // file is no error for remove, so this also holds after a failed capture.
  fs::remove(png);
}
BENCHMARK(BM_ColdStartThreeLabels)->Unit(benchmark::kMillisecond);

void BM_ChatScreenFirstFrame(benchmark::State& state) {
  // The backend outlives the iterations, so its start-up is not counted, unlike in the cold start.
  // Building the Screen and its chat is.
  engine::backend::HeadlessBackend backend;
  for (auto _ : state) {
    Screen s;
    BuildChat(s);
    s.Draw(backend.GetRenderer());
  }
}
BENCHMARK(BM_ChatScreenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ChatScreenFrame(benchmark::State& state) {
  engine::backend::HeadlessBackend backend(
      {.width = static_cast<int>(state.range(0)), .height = static_cast<int>(state.range(1))});
  Screen s;
  BuildChat(s);
  // Fills the caches before timing starts; the loop then draws the same Screen again without
  // changing it.
  s.Draw(backend.GetRenderer());
  for (auto _ : state) s.Draw(backend.GetRenderer());
  state.counters["copies"] = backend.GetRenderer().Stats().copies;
  state.counters["fills"] = backend.GetRenderer().Stats().fills;
}
// The same layout at two sizes: 540 × 960 has a quarter of the pixels of 1080 × 1920, which shows
// how much of the cost grows with the area.
BENCHMARK(BM_ChatScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
