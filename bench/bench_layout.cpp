// One layout pass over an unchanged chat of 300 objects (100 rows, each a row, a bubble and its
// text), measured with the real text renderer: what every frame pays for the chat's layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/headless_backend.h"
#include "engine/render/ui_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text_fitter.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"

namespace {

// The tree is built once outside the timed loop, and nothing in the loop changes it, so each
// iteration measures a pass that finds every size and position as the last one left it.
void BM_LayoutPass_UnchangedChat300(benchmark::State& state) {
  engine::runtime::Runtime runtime(std::make_unique<engine::backend::HeadlessBackend>());
  engine::Scene& scene = runtime.GetScene();
  auto& canvas = engine::ui::CreateCanvas(scene);
  // The width is fixed at 900, while the height starts at 0 and is left to the layout through
  // fitHeight.
  auto& content = engine::ui::CreateRect(scene, {.name = "Content", .parent = &canvas, .size = {900, 0}});
  auto& list = content.AddComponent<engine::ui::VerticalLayout>();
  list.fitHeight = true;
  list.childForceExpandWidth = true;
  for (int i = 0; i < 100; ++i) {
    auto& row = engine::ui::CreateRect(scene, {.name = "Row", .parent = &content});
    row.AddComponent<engine::ui::VerticalLayout>().fitHeight = true;
    auto& bubble =
        engine::ui::CreateRect(scene, {.name = "Bubble", .parent = &row, .anchor = engine::ui::Anchor::TopLeft});
    // The row number makes all 100 strings different, so no two labels share a text.
    auto& label = engine::ui::CreateText(
        scene,
        {.name = "Text", .parent = &bubble, .text = "message number " + std::to_string(i) + " with a few words"});
    auto& fitter = bubble.AddComponent<engine::ui::TextFitter>();
    fitter.target = label.GetComponent<engine::ui::Text>();
    fitter.maxWidth = 500;
  }
  scene.Load();
  auto& text = scene.GetService<engine::render::TextRenderer>();
  // This untimed pass does the first placing and text measuring. Without it, the first iteration
  // would pay for them and not count as an unchanged chat.
  engine::render::LayoutUi(scene, text);
  for (auto _ : state) engine::render::LayoutUi(scene, text);
}
BENCHMARK(BM_LayoutPass_UnchangedChat300)->Unit(benchmark::kMicrosecond);

}  // namespace
