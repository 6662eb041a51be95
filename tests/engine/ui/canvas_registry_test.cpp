// Per-frame passes find the UI through the canvases that have loaded, not by looking at every
// object: a canvas shown for the first time after the scene loaded is laid out, and a destroyed
// one is forgotten.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "tests/support/test_game.h"

namespace {

namespace ui = engine::ui;

TEST(CanvasRegistry, CanvasesShownAfterLoadAreLaidOutAndDestroyedOnesForgotten) {
  support::TestGame game;
  engine::Scene& scene = game.GetScene();
  auto& canvas = ui::CreateCanvas(scene, "Late");
  canvas.SetActive(false);
  auto& list = ui::CreateRect(scene, {.name = "List", .parent = &canvas, .size = {500, 0}});
  list.AddComponent<ui::VerticalLayout>().fitHeight = true;
  ui::CreateRect(scene, {.name = "Item", .parent = &list, .size = {500, 120}});
  game.StepFrames(1);
  EXPECT_FLOAT_EQ(ui::RectOf(list).Size().y, 0.0f) << "a hidden canvas is not laid out";

  canvas.SetActive(true);
  game.StepFrames(1);
  EXPECT_FLOAT_EQ(ui::RectOf(list).Size().y, 120.0f);
  ASSERT_NE(scene.FindService<ui::CanvasRegistry>(), nullptr);
  EXPECT_EQ(scene.FindService<ui::CanvasRegistry>()->Canvases().size(), 1u);

  scene.DestroyImmediate(canvas);
  game.StepFrames(1);
  EXPECT_TRUE(scene.FindService<ui::CanvasRegistry>()->Canvases().empty());
}

}  // namespace
