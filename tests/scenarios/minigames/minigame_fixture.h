#pragma once
// The whole game on the headless harness at a level that opens with a minigame, with helpers
// that play it as a person would: taps and drags at the centres of its widgets, found by path.
// The conversations are the scenario tests' own fixture (levels 2 to 74: two nodes each), so a
// won minigame leads into a short, known chat.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/rect_transform.h"
#include "game/conversation/win_panel2.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/minigames/minigame_run.h"
#include "game/minigames/practice_menu.h"
#include "scene/game_scene.h"
#include "tests/scenarios/conversation/chat_fixture.h"
#include "tests/support/test_game.h"

namespace minigametest {

struct MinigameGameDef {
  int level = 2;
  /// Runs after the game scene is built, before it loads (to rearrange a board, say).
  std::function<void(engine::Scene&)> adjust{};
  std::uint64_t seed = 1234;
  /// The screen in pixels (main-canvas points map onto it, 1080 × 1920 units either way).
  int width = 540;
  int height = 960;
};

class MinigameGame {
 public:
  explicit MinigameGame(MinigameGameDef def = {})
      : game_({.build =
                   [def](engine::Scene& scene) {
                     game::flow::Prefs::SetLevel(def.level);
                     game::flow::Prefs::SetLang(engine::device::SystemLanguage::English);
                     scene::BuildGameScene(scene);
                     if (def.adjust) def.adjust(scene);
                   },
               .seed = def.seed,
               .width = def.width,
               .height = def.height,
               .assets = chattest::FixtureAssets()}) {
    game_.StepFrames(1);  // GameManager starts: the level is entered
  }

  support::TestGame& Game() { return game_; }
  game::flow::GameManager& Manager() { return *game::flow::GameManager::instance; }
  game::minigames::MinigameRun& Run() { return *game::minigames::MinigameRun::instance; }
  engine::storage::PreferenceStore& Store() { return game_.Store(); }

  /// Whether a direct child of the main canvas is shown.
  [[nodiscard]] bool Shown(std::string_view canvasChild) {
    const auto* object = game_.Find("Canvas/" + std::string(canvasChild));
    return object != nullptr && object->ActiveInHierarchy();
  }
  /// An object under the main canvas by its path below it, failing the test when missing.
  [[nodiscard]] engine::SceneObject& At(std::string_view path) {
    engine::SceneObject* object = game_.Get("Canvas/" + std::string(path));
    if (object == nullptr) throw std::runtime_error("no object at Canvas/" + std::string(path));
    return *object;
  }

  /// The centre of a UI object's rectangle, in main-canvas units.
  [[nodiscard]] static engine::Vec2 Centre(const engine::SceneObject& object) {
    const auto corners = static_cast<const engine::ui::RectTransform&>(object.GetTransform()).WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  void Tap(engine::Vec2 canvasPoint) { game_.Tap(game_.CanvasToScreen(canvasPoint)); }
  void Tap(const engine::SceneObject& object) { Tap(Centre(object)); }
  void Tap(std::string_view path) { Tap(At(path)); }

  /// A drag from one main-canvas point to another: press, `steps` moves along the segment (one
  /// frame each), release at the end.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 12) {
    game_.Press(game_.CanvasToScreen(from));
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      game_.Move(game_.CanvasToScreen(from + (to - from) * t));
    }
    game_.Release(game_.CanvasToScreen(to));
  }
  /// A drag through several main-canvas points, `steps` moves between each two.
  void DragThrough(std::initializer_list<engine::Vec2> points, int steps = 8) {
    if (points.size() == 0) return;
    const engine::Vec2* previous = points.begin();
    game_.Press(game_.CanvasToScreen(*previous));
    for (const engine::Vec2* p = points.begin() + 1; p != points.end(); previous = p++) {
      for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        game_.Move(game_.CanvasToScreen(*previous + (*p - *previous) * t));
      }
    }
    game_.Release(game_.CanvasToScreen(*(points.end() - 1)));
  }

  /// The level's minigame flag as stored.
  [[nodiscard]] bool FlagStored(int level) {
    return Store().GetInt(std::string(game::flow::Prefs::kMinigameKeyPrefix) + std::to_string(level), 0) == 1;
  }

  /// After a win: the minigame win screen is up; its continue control starts the level's chat.
  void ContinueIntoTheConversation(int level) {
    ASSERT_TRUE(game_.StepUntil([&] { return Shown("WinPanel2"); }, 600)) << "no win screen";
    EXPECT_TRUE(FlagStored(level));
    Tap("WinPanel2/Card/ContinueButton");
    EXPECT_FALSE(Shown("WinPanel2"));
    ASSERT_TRUE(Shown("GamePlayPanel")) << "the conversation did not start";
    ASSERT_NE(Manager().gamePlayPanel->CurrentLevel(), nullptr);
    EXPECT_EQ(Manager().gamePlayPanel->CurrentLevel()->name, "Level" + std::to_string(level));
  }

  /// The scripted SDK reports it is ready and a rewarded ad loads: the skip controls show.
  void LoadRewardedAd() {
    ASSERT_TRUE(game_.Ads().CompleteInitialization());
    game_.StepFrames(1);
    ASSERT_NE(game_.Ads().PendingRewarded(), nullptr);
    game_.Ads().PendingRewarded()->Succeed();
    game_.StepFrames(1);
  }

  /// Plays the minigame called `name` from the practice menu, as its row would.
  void Practise(std::string_view name) {
    ASSERT_NE(game::minigames::PracticeMenu::instance.Get(), nullptr);
    ASSERT_TRUE(game::minigames::PracticeMenu::instance->Play(name));
    game_.StepFrames(1);
  }

 private:
  support::TestGame game_;
};

}  // namespace minigametest
