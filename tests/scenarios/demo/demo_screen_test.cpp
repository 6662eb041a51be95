// The demo screen the game opens on for now: it builds, runs and draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scene/game_scene.h"
#include "tests/support/test_game.h"

namespace {

// Builds the demo scene in the test harness, lets half a second of game time pass to check the
// spinner's angle, then captures one picture and checks the draw counts it leaves behind.
TEST(DemoScreen, RunsAndDrawsItsImagesAndLabels) {
  support::TestGame game({.build = scene::BuildGameScene});
  engine::SceneObject* spinner = game.Get("Canvas/Spinner");
  ASSERT_NE(spinner, nullptr);
  ASSERT_NE(game.Get("Canvas/Bubble/Message"), nullptr);
  EXPECT_NE(game.Get("Canvas/Bubble/Message")->GetComponent<engine::ui::Text>(), nullptr);

  game.StepSeconds(0.5);
  // From rest, -180 degrees a second for 0.5 s is -90, which reads back as 270.
  EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 270.0f, 0.5f) << "spins at -180 degrees a second";

  const auto file = std::filesystem::temp_directory_path() / "fibchat_demo_screen_test.png";
  ASSERT_TRUE(game.Capture(file));
  const auto& stats = game.GetRuntime().LastDrawStats();
  EXPECT_EQ(stats.canvases, 1);
  EXPECT_GE(stats.images, 8);
  EXPECT_GE(stats.texts, 5);
  std::filesystem::remove(file);
}

}  // namespace
