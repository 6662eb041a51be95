// Clean the display (level 2): played through real drags over the phone's display, with the
// rating prompt it raises until the player has accepted it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/url_opener.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/conversation/popup.h"
#include "game/minigames/clean_display/dirt.h"
#include "game/minigames/clean_display/minigame_clean_display.h"
#include "game/minigames/minigame_report.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using game::conversation::Popup;
using game::flow::Prefs;
using game::minigames::Dirt;
using game::minigames::Minigame_CleanDisplay;
using minigametest::MinigameGame;

constexpr int kLevel = 2;
constexpr const char* kPoints = "CleanDisplay/Content/Points";
constexpr const char* kDisplay = "CleanDisplay/Content/Display";
constexpr const char* kRateButton = "RatePopup/Content/Card/RateButton";
constexpr const char* kLaterButton = "RatePopup/Content/Card/LaterButton";

/// A scene edit run before the scene loads: the test points replaced by these (none for none).
std::function<void(engine::Scene&)> PointsAt(std::vector<Vec2> points) {
  return [points](engine::Scene& scene) {
    SceneObject& parent = *scene.Find(std::string("Canvas/") + kPoints);
    while (parent.ChildCount() > 0) scene.DestroyImmediate(parent.Child(0));
    for (const Vec2 p : points) engine::ui::CreateRect(scene, {.name = "Point", .parent = &parent, .position = p});
  };
}

class CleanDisplay : public ::testing::Test {
 protected:
  explicit CleanDisplay(minigametest::MinigameGameDef def = {.level = kLevel}) : game(def) {}

  void SetUp() override {
    engine::device::SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  void TearDown() override { engine::device::SetUrlOpener({}); }

  Minigame_CleanDisplay& Minigame() {
    return *dynamic_cast<Minigame_CleanDisplay*>(game.Manager().minigame_CleanDisplay.minigame.Get());
  }
  Dirt& TheDirt() { return *game.At(std::string(kDisplay) + "/Dirt").GetComponent<Dirt>(); }
  SceneObject& Fx() { return game.At("CleanDisplay/Content/Fx"); }
  bool Playing() { return game.Shown("CleanDisplay"); }
  bool Prompting() { return game.Shown("RatePopup"); }
  int Circles() {
    const SceneObject& display = game.At(kDisplay);
    int n = 0;
    for (std::size_t i = 0; i < display.ChildCount(); ++i) n += display.Child(i).name == "Circle" ? 1 : 0;
    return n;
  }

  /// The test points' rows, top first: y and the points' x, in main-canvas units.
  std::map<float, std::vector<float>, std::greater<>> Rows() {
    std::map<float, std::vector<float>, std::greater<>> rows;
    const SceneObject& points = game.At(kPoints);
    for (std::size_t i = 0; i < points.ChildCount(); ++i) {
      const Vec2 p = MinigameGame::Centre(points.Child(i));
      rows[std::round(p.y)].push_back(p.x);
    }
    return rows;
  }
  /// One drag along a row of points, from just beyond its first point to just beyond its last;
  /// notes the time of the event after which the effect first shows.
  void WipeRow(float y, const std::vector<float>& xs) {
    const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
    support::TestGame& g = game.Game();
    const Vec2 from{*low - 20, y};
    const Vec2 to{*high + 20, y};
    constexpr int kSteps = 12;
    g.Press(g.CanvasToScreen(from));
    for (int i = 1; i <= kSteps; ++i) {
      g.Move(g.CanvasToScreen(from + (to - from) * (static_cast<float>(i) / kSteps)));
      NoteClean();
    }
    g.Release(g.CanvasToScreen(to));
    NoteClean();
  }
  void NoteClean() {
    if (cleanAt < 0 && Fx().ActiveSelf()) cleanAt = game.Game().Time();
  }
  /// Wipes every row, in the order `order` gives (indices into the rows, top first).
  void Wipe(const std::vector<int>& order = {}) {
    const auto rows = Rows();
    const std::vector<std::pair<float, std::vector<float>>> list(rows.begin(), rows.end());
    std::vector<int> all(list.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    for (const int i : order.empty() ? all : order) {
      WipeRow(list[static_cast<std::size_t>(i)].first, list[static_cast<std::size_t>(i)].second);
    }
  }
  /// After a wipe: steps to the rating prompt, settled.
  void WaitForThePrompt() {
    ASSERT_TRUE(game.Game().StepUntil([&] { return Prompting(); }, 90)) << "no rating prompt";
    game.Game().StepSeconds(0.5);
  }
  nlohmann::json Report() { return game::minigames::DescribeRunningMinigame(); }
  /// Plays the level's minigame once more, as a second pass over the levels would.
  void PlayAgain() {
    game.Store().SetInt(std::string(Prefs::kMinigameKeyPrefix) + std::to_string(kLevel), 0);
    Prefs::SetLevel(kLevel);
    game.Manager().EnterCurrentLevel();
    cleanAt = -1;
    ASSERT_TRUE(Playing());
  }
  /// Answers the prompt; the win screen is up at once, under the prompt as it fades out.
  void Answer(const char* button) {
    game.Tap(button);
    game.Game().StepSeconds(Popup::kStepSeconds + 0.05);
  }

  MinigameGame game;
  std::vector<std::string> opened;
  double cleanAt = -1;  // game time of the event that left the display clean
};

TEST_F(CleanDisplay, LevelTwoOpensWithTheDirtyDisplayAndTheWipeComesOffWhereTheFingerPasses) {
  ASSERT_TRUE(Playing());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  EXPECT_FALSE(Fx().ActiveSelf());
  EXPECT_EQ(Circles(), 0);
  EXPECT_EQ(game.At(kPoints).ChildCount(), 77u) << "a grid over the whole display";
  const Vec2 onPath{0, 160};
  const Vec2 offPath{0, -240};
  EXPECT_GT(TheDirt().DirtAt(onPath), 0.9f);

  game.Drag({-260, 160}, {260, 160});
  EXPECT_GT(Circles(), 10) << "every drag event stamps a circle";
  EXPECT_FLOAT_EQ(TheDirt().DirtAt(onPath), 0.0f);
  EXPECT_FLOAT_EQ(TheDirt().DirtAt(onPath + Vec2(0, 50)), 0.0f) << "well inside the 75-unit reach";
  EXPECT_GT(TheDirt().DirtAt(offPath), 0.9f) << "untouched away from the path";
  // What is drawn: the dirt's picture in the sprite registry, once a frame has handed it over.
  game.Game().StepFrames(1);
  const auto* sprite = game.Game().GetScene().GetService<engine::render::SpriteRegistry>().Find(
      game.At(std::string(kDisplay) + "/Dirt").GetComponent<engine::ui::Image>()->sprite);
  ASSERT_NE(sprite, nullptr);
  const auto& pixels = sprite->Pixels();
  const auto alphaAt = [&](Vec2 p) {  // the display spans x −300..300, y −470..470
    const int x = static_cast<int>((p.x + 300) / 600 * static_cast<float>(pixels.Width()));
    const int y = static_cast<int>((p.y + 470) / 940 * static_cast<float>(pixels.Height()));
    return pixels.AtYUp(x, y).a;
  };
  EXPECT_EQ(alphaAt(onPath), 0);
  EXPECT_GT(alphaAt(offPath), 60);
  EXPECT_FALSE(Fx().ActiveSelf()) << "one row is not the whole display";
}

TEST_F(CleanDisplay, APressWithoutADragStampsNothing) {
  game.Tap(kDisplay);
  // Under the 10-pixel drag threshold (tests run at 2 units per pixel).
  game.Game().Press(game.Game().CanvasToScreen({0, 0}));
  game.Game().Move(game.Game().CanvasToScreen({12, 0}));
  game.Game().Release(game.Game().CanvasToScreen({12, 0}));
  EXPECT_EQ(Circles(), 0);
  EXPECT_GT(TheDirt().DirtAt({0, 0}), 0.9f);
}

// Both answers of the prompt end the minigame as won; only accepting stores "rate", and until
// then every win of the minigame asks again. Played as three passes over level 2.
TEST_F(CleanDisplay, ThePromptAfterCleanComesBackOnEveryWinUntilAcceptedBothAnswersWinning) {
  struct Pass {
    const char* button;
    bool rated;
  };
  const Pass passes[] = {{kLaterButton, false}, {kRateButton, true}};
  for (const Pass& pass : passes) {
    SCOPED_TRACE(pass.button);
    if (&pass != passes) PlayAgain();
    Wipe();
    EXPECT_TRUE(Fx().ActiveSelf()) << "the sparkles play as the display comes clean";
    EXPECT_EQ(Report()["phase"], "clean");
    game.Game().StepSeconds(cleanAt + 0.95 - game.Game().Time());
    EXPECT_FALSE(Prompting());
    ASSERT_TRUE(game.Game().StepUntil([&] { return Prompting(); }, 10));
    EXPECT_NEAR(game.Game().Time() - cleanAt, 1.0, 0.02);
    EXPECT_FALSE(Fx().ActiveSelf()) << "hidden as the prompt shows";
    WaitForThePrompt();
    EXPECT_TRUE(Playing()) << "the minigame stays on screen until an answer";
    EXPECT_FALSE(game.Shown("WinPanel2"));
    const nlohmann::json report = Report();
    EXPECT_EQ(report["phase"], "prompting");
    std::vector<std::string> buttons;
    for (const auto& entry : report["touch"]) {
      if (entry["kind"] == "button") buttons.push_back(entry["name"]);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"RateButton", "LaterButton"})) << "a script can answer from a dump";

    Answer(pass.button);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(game.Shown("WinPanel2"));
    EXPECT_EQ(game.Store().GetInt(Prefs::kRateKey, 0), pass.rated ? 1 : 0);
    EXPECT_EQ(opened.size(), pass.rated ? 1u : 0u) << "only accepting opens the store page";
    game.Game().StepFrames(1);
    EXPECT_EQ(Circles(), 0) << "Win destroys the run's circles";
    game.ContinueIntoTheConversation(kLevel);
    // An answer arriving after the outcome (both prompt controls call Win) changes nothing.
    game.Manager().minigame_CleanDisplay.win();
    EXPECT_FALSE(game.Shown("WinPanel2"));
    EXPECT_TRUE(game.Shown("GamePlayPanel"));
  }

  // Accepted once: the win follows one second after clean, with no prompt.
  PlayAgain();
  EXPECT_FALSE(Fx().ActiveSelf());
  EXPECT_GT(TheDirt().DirtAt({0, 0}), 0.9f) << "a new run starts dirty again";
  Wipe();
  ASSERT_TRUE(Fx().ActiveSelf());
  game.Game().StepSeconds(cleanAt + 0.95 - game.Game().Time());
  EXPECT_TRUE(Playing());
  ASSERT_TRUE(game.Game().StepUntil([&] { return !Playing(); }, 10));
  EXPECT_NEAR(game.Game().Time() - cleanAt, 1.0, 0.02);
  EXPECT_FALSE(Prompting()) << "an accepted prompt is not raised again";
  EXPECT_TRUE(game.Shown("WinPanel2"));
  EXPECT_FALSE(Fx().ActiveSelf());
  game.ContinueIntoTheConversation(kLevel);
}

// Circles are never removed during a run, so the order of the wipe does not matter: a point
// covered before the points ahead of it in sibling order stays covered.
TEST_F(CleanDisplay, TheDisplayComesCleanWhateverOrderTheRowsAreWipedIn) {
  struct Case {
    const char* name;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"bottom up", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"from the middle out", {5, 4, 6, 3, 7, 2, 8, 1, 9, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAgain();
    ASSERT_EQ(Rows().size(), 11u);
    std::vector<int> allButLast(c.rows.begin(), c.rows.end() - 1);
    Wipe(allButLast);
    EXPECT_FALSE(Fx().ActiveSelf());
    Wipe({c.rows.back()});
    EXPECT_TRUE(Fx().ActiveSelf());
  }
}

TEST_F(CleanDisplay, TheWipeCompletesOnTheEventCoveringTheLastPointAndLaterEventsRestartNothing) {
  Wipe({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});  // all but the bottom row, y −400, x −240..240
  ASSERT_FALSE(Fx().ActiveSelf());
  support::TestGame& g = game.Game();
  g.Press(g.CanvasToScreen({-260, -400}));
  for (float x = -220; x <= 260; x += 40) {
    g.Move(g.CanvasToScreen({x, -400}));
    // The last point (240, −400) is reached at 165 or more.
    ASSERT_EQ(Fx().ActiveSelf(), x >= 165) << "x " << x;
    NoteClean();
  }
  g.Release(g.CanvasToScreen({260, -400}));
  std::vector<engine::Ref<SceneObject>> sparkles;
  for (std::size_t i = 0; i < Fx().ChildCount(); ++i) sparkles.emplace_back(&Fx().Child(i));
  ASSERT_FALSE(sparkles.empty());

  g.StepSeconds(0.1);
  game.Drag({-200, 0}, {200, 100});  // more wiping on a clean display
  EXPECT_TRUE(std::all_of(sparkles.begin(), sparkles.end(), [](const auto& s) { return static_cast<bool>(s); }))
      << "the effect was not restarted: its first sparkles fly on";
  // A second delayed step, from the later drag, would raise the prompt again some 0.3 s after
  // the first and restart its fade-in.
  ASSERT_TRUE(g.StepUntil([&] { return Prompting(); }, 90));
  EXPECT_NEAR(g.Time() - cleanAt, 1.0, 0.02);
  g.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(game.At("RatePopup").GetComponent<engine::ui::Image>()->color.a, 0.55f);
  EXPECT_TRUE(Playing());
}

TEST_F(CleanDisplay, CirclesStampedAfterCleanAreDestroyedWithTheRestByWin) {
  game.Store().SetInt(Prefs::kRateKey, 1);
  Wipe();
  ASSERT_TRUE(Fx().ActiveSelf());
  const int atClean = Circles();
  game.Drag({-200, 0}, {200, 100});
  game.Drag({200, -100}, {-200, 200});
  EXPECT_GT(Circles(), atClean) << "drags still stamp on a clean display";
  ASSERT_TRUE(game.Game().StepUntil([&] { return !Playing(); }, 90));
  game.Game().StepFrames(1);
  EXPECT_EQ(Circles(), 0);
  EXPECT_FALSE(Prompting());
}

TEST_F(CleanDisplay, ARunLeftMidWipeLeavesNothingBehindForTheNextOne) {
  game.Drag({-260, 80}, {260, 80});
  ASSERT_GT(Circles(), 0);
  game.Manager().HideEverything();
  game.Manager().EnterCurrentLevel();
  game.Game().StepFrames(1);
  ASSERT_TRUE(Playing());
  EXPECT_EQ(Circles(), 0) << "the abandoned run's circles are gone";
  EXPECT_GT(TheDirt().DirtAt({0, 80}), 0.9f);
  const nlohmann::json report = Report();
  EXPECT_EQ(report["phase"], "wiping");
  for (const auto& point : report["points"]) EXPECT_FALSE(point["covered"].get<bool>());
}

TEST_F(CleanDisplay, APracticeWinWritesNothingAndAsksForNoRating) {
  game.Manager().HideEverything();
  game.Store().SetInt("Follower", 40);
  game.Practise("cleandisplay");
  ASSERT_TRUE(Playing());
  ASSERT_TRUE(game.Run().Practice());
  Wipe();
  ASSERT_TRUE(Fx().ActiveSelf());
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Shown("PracticeResult"); }, 90));
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(Prompting()) << "no rating prompt in practice";
  EXPECT_FALSE(game.Shown("WinPanel2"));
  game.Game().StepSeconds(1);
  EXPECT_FALSE(Prompting());
  EXPECT_FALSE(game.FlagStored(kLevel));
  EXPECT_FALSE(game.Store().HasKey(Prefs::kRateKey));
  EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
  EXPECT_EQ(game.Store().GetInt("Level", 0), kLevel);
}

// One test point, placed away from the display's centre so that a mix-up of frames shows.
constexpr Vec2 kLonePoint{-120, 200};

class CleanDisplayOnePoint : public CleanDisplay {
 protected:
  CleanDisplayOnePoint() : CleanDisplay({.level = kLevel, .adjust = PointsAt({kLonePoint})}) {}
};

TEST_F(CleanDisplayOnePoint, APointUpTo75UnitsFromACircleIsCoveredAndNoFurther) {
  struct Case {
    const char* name;
    Vec2 offset;  // of the circles from the point
    bool covered;
  };
  const Case cases[] = {
      {"75 right", {75, 0}, true},       {"75 down", {0, -75}, true},    {"45 left, 60 up", {-45, 60}, true},
      {"75.5 right", {75.5f, 0}, false}, {"75.5 up", {0, 75.5f}, false}, {"53.1 on both axes", {53.1f, 53.1f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAgain();
    // A press 40 units to the side, then one move onto the spot: the drag's begin, move and
    // end events all stamp there, and only there.
    const Vec2 at = kLonePoint + c.offset;
    game.Drag(at + Vec2(0, c.offset.y > 0 ? 40 : -40), at, 1);
    EXPECT_EQ(Circles(), 3);
    EXPECT_EQ(Fx().ActiveSelf(), c.covered);
    game.Manager().HideEverything();
  }
}

class CleanDisplayNoPoints : public CleanDisplay {
 protected:
  CleanDisplayNoPoints() : CleanDisplay({.level = kLevel, .adjust = PointsAt({})}) {}
};

TEST_F(CleanDisplayNoPoints, TheFirstCircleCompletesTheWipe) {
  ASSERT_TRUE(Playing());
  Minigame().CreateCircle(game.Game().CanvasToScreen({0, -300}));
  EXPECT_EQ(Circles(), 1);
  EXPECT_TRUE(Fx().ActiveSelf());
  EXPECT_EQ(Report()["phase"], "clean");
}

}  // namespace
