// Unlock pattern (level 4): the demonstration, then drawings by real drags over the pad of the
// lock screen, to a win, to losses, and through the restart control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/tween/tweening.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/text.h"
#include "game/minigames/repeat_pattern/minigame_repeat_pattern.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using game::minigames::Minigame_RepeatPattern;
using minigametest::MinigameGame;

constexpr int kLevel = 4;
// The pattern the screen sets, by point index (row by row from the top left): a Z of five.
const std::vector<int> kPattern{0, 1, 4, 6, 7};

class RepeatPattern : public ::testing::Test {
 protected:
  Minigame_RepeatPattern& Minigame() {
    return static_cast<Minigame_RepeatPattern&>(*game.Manager().minigame_RepeatPattern.minigame);
  }
  SceneObject& Point(int i) { return game.At("RepeatPattern/Content/Pad/Point" + std::to_string(i)); }
  engine::ui::Image& Dot(int i) { return *Minigame_RepeatPattern::DotOf(Point(i)); }
  /// A dot's centre, main-canvas units.
  Vec2 At(int i) { return MinigameGame::Centre(Dot(i).Owner()); }
  bool Playing() { return game.Shown("RepeatPattern"); }
  std::string Status() { return game.At("RepeatPattern/Content/Status").GetComponent<engine::ui::Text>()->text; }
  bool LockClosed() {
    return game.At("RepeatPattern/Content/Lock").ActiveSelf() && !game.At("RepeatPattern/Content/Unlock").ActiveSelf();
  }
  std::string Phase() {
    nlohmann::json report;
    game.Manager().minigame_RepeatPattern.describe(report);
    return report["phase"];
  }
  /// The points the drawing visited, by index.
  std::vector<int> Drawn() {
    std::vector<int> drawn;
    for (const auto& point : Minigame().results) drawn.push_back(static_cast<int>(point->SiblingIndex()));
    return drawn;
  }
  void WaitForTheDemonstration() {
    ASSERT_TRUE(game.Game().StepUntil([&] { return Minigame().isPlaying; }, 300));
  }
  /// One drag from dot to dot in straight strokes, pressed on the first and released on the last.
  void Draw(const std::vector<int>& points) {
    std::vector<Vec2> path;
    for (const int i : points) path.push_back(At(i));
    DragAlong(path);
  }
  /// One drag along `path` (main-canvas points), `steps` moves per stroke.
  void DragAlong(const std::vector<Vec2>& path, int steps = 8) {
    Press(path.front());
    for (std::size_t s = 1; s < path.size(); ++s) MoveAlong(path[s - 1], path[s], steps);
    game.Game().Release(game.Game().CanvasToScreen(path.back()));
  }
  void Press(Vec2 p) { game.Game().Press(game.Game().CanvasToScreen(p)); }
  void MoveAlong(Vec2 from, Vec2 to, int steps = 8) {
    for (int i = 1; i <= steps; ++i) {
      game.Game().Move(game.Game().CanvasToScreen(from + (to - from) * (static_cast<float>(i) / steps)));
    }
  }
  void Restart() { game.Tap("RepeatPattern/RestartButton"); }

  MinigameGame game{{.level = kLevel}};
};

TEST_F(RepeatPattern, DrawingThePatternWinsAfterTheOneSecondUnlockAndLeadsIntoTheConversation) {
  ASSERT_TRUE(Playing());
  EXPECT_EQ(Status(), "REPEAT PATTERN");
  EXPECT_TRUE(LockClosed());
  EXPECT_EQ(Phase(), "demonstrating");
  WaitForTheDemonstration();
  EXPECT_EQ(Phase(), "waiting");

  Press(At(0));
  MoveAlong(At(0), At(1));
  MoveAlong(At(1), At(4));
  EXPECT_EQ(Phase(), "drawing");
  EXPECT_EQ(Drawn(), (std::vector<int>{0, 1, 4}));
  MoveAlong(At(4), At(6));
  MoveAlong(At(6), At(7));
  game.Game().Release(game.Game().CanvasToScreen(At(7)));

  EXPECT_EQ(Status(), "PHONE UNLOCKED");
  EXPECT_FALSE(game.At("RepeatPattern/Content/Lock").ActiveSelf());
  EXPECT_TRUE(game.At("RepeatPattern/Content/Unlock").ActiveSelf());
  EXPECT_EQ(Phase(), "unlocking");
  // The line runs through the visited dots in main-canvas units, and they are red.
  const auto& line = *game.At("RepeatPattern/Content/PatternLine").GetComponent<engine::ui::Polyline>();
  ASSERT_EQ(line.points.size(), kPattern.size());
  for (std::size_t i = 0; i < kPattern.size(); ++i) {
    EXPECT_NEAR(line.points[i].x, At(kPattern[i]).x, 0.01f);
    EXPECT_NEAR(line.points[i].y, At(kPattern[i]).y, 0.01f);
    EXPECT_EQ(Dot(kPattern[i]).color, Minigame_RepeatPattern::kRed);
  }
  EXPECT_EQ(Dot(2).color, Minigame_RepeatPattern::kBlue);

  game.Game().StepSeconds(0.95);
  EXPECT_TRUE(Playing()) << "the open padlock shows for a second";
  EXPECT_FALSE(game.Shown("WinPanel2"));
  game.Game().StepSeconds(0.1);
  EXPECT_FALSE(Playing());
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(RepeatPattern, AnyOtherDrawingLosesAtOnce) {
  struct Case {
    const char* name;
    std::vector<int> points;
  };
  const Case cases[] = {
      {"a wrong point", {0, 3, 4, 6, 7}},
      {"the right points out of order", {1, 0, 4, 6, 7}},
      {"continued into one more point", {0, 1, 4, 6, 7, 8}},
      {"too short", {0, 1, 4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Manager().EnterCurrentLevel();
    WaitForTheDemonstration();
    Draw(c.points);
    EXPECT_EQ(Drawn(), c.points);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(game.Shown("LosePanel"));
    game.Game().StepSeconds(1.5);
    EXPECT_FALSE(game.Shown("WinPanel2"));
    EXPECT_FALSE(game.FlagStored(kLevel));
  }
}

TEST_F(RepeatPattern, ADragBegunDuringTheDemonstrationCollectsNothingEvenWhenTheDemonstrationEndsDuringIt) {
  // Press on the first point at once and wander over the pattern until well after the end.
  Press(At(0));
  for (int lap = 0; lap < 3; ++lap) {
    MoveAlong(At(0), At(1), 20);
    MoveAlong(At(1), At(4), 20);
    MoveAlong(At(4), At(6), 20);
    MoveAlong(At(6), At(0), 20);
  }
  ASSERT_TRUE(Minigame().isPlaying) << "the demonstration ended during the drag";
  MoveAlong(At(0), At(1));
  game.Game().Release(game.Game().CanvasToScreen(At(1)));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(Playing()) << "a refused drag neither loses nor wins";
  EXPECT_EQ(Status(), "REPEAT PATTERN");

  Draw(kPattern);
  EXPECT_EQ(Status(), "PHONE UNLOCKED") << "the next drag is a drawing";
}

TEST_F(RepeatPattern, DrawingCanStartAsSoonAsTheLastPulseStarts) {
  engine::Transform& last = Dot(kPattern.back()).GetTransform();
  WaitForTheDemonstration();
  EXPECT_GT(last.LocalScale().x, 1.0f) << "not before the last pulse starts";
  EXPECT_LT(last.LocalScale().x, 1.02f) << "open in the frame the last pulse starts";
  Draw(kPattern);
  EXPECT_GT(last.LocalScale().x, 1.0f) << "the drawing ended while the last pulse still ran";
  EXPECT_EQ(Status(), "PHONE UNLOCKED");
  game.Game().StepSeconds(0.6);
  EXPECT_EQ(Dot(kPattern.back()).color, Minigame_RepeatPattern::kRed) << "its pulse does not turn it blue again";
}

TEST_F(RepeatPattern, APointExactly50UnitsFromThePointerIsNotHitAnd49Point9Is) {
  struct Case {
    const char* name;
    Vec2 offset;  // from point 1's dot, where the drag is released
    bool hit;
  };
  const Case cases[] = {
      {"50 left", {-50, 0}, false},      {"49.9 left", {-49.9f, 0}, true}, {"50 below", {0, -50}, false},
      {"49.9 below", {0, -49.9f}, true}, {"30 by 40", {30, 40}, false},    {"30 by 39.9", {30, 39.9f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Manager().EnterCurrentLevel();
    WaitForTheDemonstration();
    // From point 0 to three times the offset out from point 1, then straight in to the offset:
    // the pointer is nearest point 1 at the release.
    DragAlong({At(0), At(1) + c.offset * 3.0f, At(1) + c.offset});
    EXPECT_EQ(Drawn(), (c.hit ? std::vector<int>{0, 1} : std::vector<int>{0}));
  }
}

TEST_F(RepeatPattern, ADrawingCollectsFromTheFirstPointItPassesToTheReleasePoint) {
  WaitForTheDemonstration();
  const Vec2 corner = At(0) + Vec2(-120, 120);  // on the pad, 170 units from point 0
  Press(corner);
  MoveAlong(corner, At(0));
  EXPECT_EQ(Drawn(), std::vector<int>{0});
  MoveAlong(At(0), At(1));
  MoveAlong(At(1), At(4));
  MoveAlong(At(4), At(6));
  const Vec2 short7 = At(7) - Vec2(80, 0);
  MoveAlong(At(6), short7);
  EXPECT_EQ(Drawn(), (std::vector<int>{0, 1, 4, 6}));
  game.Game().Release(game.Game().CanvasToScreen(At(7)));  // from 80 units short, straight onto it
  EXPECT_EQ(Drawn(), kPattern);
  EXPECT_EQ(Status(), "PHONE UNLOCKED");
}

TEST_F(RepeatPattern, PassingTwiceOverAPointAddsItOnceAndComingBackLaterAddsItAgain) {
  WaitForTheDemonstration();
  Press(At(0));
  MoveAlong(At(0), At(1));
  MoveAlong(At(1), At(1) + Vec2(30, 20));
  MoveAlong(At(1) + Vec2(30, 20), At(1) + Vec2(-20, -30));
  MoveAlong(At(1) + Vec2(-20, -30), At(1));
  EXPECT_EQ(Drawn(), (std::vector<int>{0, 1}));
  MoveAlong(At(1), At(2));
  MoveAlong(At(2), At(1));
  EXPECT_EQ(Drawn(), (std::vector<int>{0, 1, 2, 1}));
  game.Game().Release(game.Game().CanvasToScreen(At(1)));
  EXPECT_TRUE(game.Shown("LosePanel"));
}

TEST_F(RepeatPattern, ADragThatTouchesNoPointIsIgnoredAndTheNextDragDraws) {
  WaitForTheDemonstration();
  // Between the rows and columns: 135 units and more from every point.
  DragAlong({At(0) + Vec2(135, -135), At(1) + Vec2(135, -135)});
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(Playing());
  EXPECT_EQ(Phase(), "waiting");
  Draw(kPattern);
  EXPECT_EQ(Status(), "PHONE UNLOCKED");
}

TEST_F(RepeatPattern, ADragBegunOffThePadIsNotThePads) {
  WaitForTheDemonstration();
  // From the restart control down over the pattern: no drawing, and no restart either.
  const Vec2 restart = MinigameGame::Centre(game.At("RepeatPattern/RestartButton"));
  DragAlong({restart, At(0), At(1), At(4), At(6), At(7)});
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(Minigame().isPlaying) << "a drag is not a click: the demonstration did not restart";
  EXPECT_TRUE(Playing());
}

TEST_F(RepeatPattern, RestartDuringTheUnlockSecondCancelsTheWinAndReplaysTheDemonstration) {
  WaitForTheDemonstration();
  Draw(kPattern);
  ASSERT_EQ(Status(), "PHONE UNLOCKED");
  game.Game().StepSeconds(0.5);
  Restart();
  EXPECT_EQ(Status(), "REPEAT PATTERN");
  EXPECT_TRUE(LockClosed());
  EXPECT_FALSE(Minigame().isPlaying);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(game.At("RepeatPattern/Content/PatternLine").GetComponent<engine::ui::Polyline>()->points.empty());
  // All blue again; the first point of the pattern has already begun its new pulse.
  for (int i = 0; i < 9; ++i) {
    if (i != kPattern[0]) {
      EXPECT_EQ(Dot(i).color, Minigame_RepeatPattern::kBlue) << "point " << i;
    }
  }
  game.Game().StepSeconds(1.0);
  EXPECT_TRUE(Playing()) << "the pending win was cancelled";
  EXPECT_FALSE(game.Shown("WinPanel2"));
  EXPECT_FALSE(game.FlagStored(kLevel));

  WaitForTheDemonstration();
  Draw(kPattern);
  game.ContinueIntoTheConversation(kLevel);
}

// A drag that touches no point leaves the drawing open (isDrag set). A restart, or a new run,
// must not let that drawing collect points while the pattern is being shown.
TEST_F(RepeatPattern, ADrawingLeftOpenCollectsNothingDuringALaterDemonstration) {
  WaitForTheDemonstration();
  DragAlong({At(0) + Vec2(135, -135), At(1) + Vec2(135, -135)});
  Restart();
  ASSERT_FALSE(Minigame().isPlaying);
  Draw({0, 1, 4});
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(Playing()) << "no loss while the pattern is shown";
  WaitForTheDemonstration();
  Draw(kPattern);
  EXPECT_EQ(Status(), "PHONE UNLOCKED");
}

TEST_F(RepeatPattern, ANewRunOfTheLevelShowsTheWholeDemonstrationBeforeADrawingCounts) {
  WaitForTheDemonstration();
  game.Manager().EnterCurrentLevel();  // the level entered again, as after the practice menu
  ASSERT_TRUE(Playing());
  EXPECT_FALSE(Minigame().isPlaying);
  Draw(kPattern);
  EXPECT_TRUE(Drawn().empty()) << "the last run's open drawing does not carry over";
  EXPECT_EQ(Status(), "REPEAT PATTERN");
}

TEST_F(RepeatPattern, ANewDemonstrationStopsOnlyTheOldPulsesAndATweenElsewhereRunsOn) {
  struct Case {
    const char* name;
    std::function<void()> replay;
  };
  const Case cases[] = {
      {"a restart", [this] { Restart(); }},
      {"a new run of the level", [this] { game.Manager().EnterCurrentLevel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Manager().EnterCurrentLevel();
    engine::Transform& elsewhere = game.At("WinPanel2").GetTransform();
    elsewhere.SetLocalScale(engine::Vec3(1.0f));
    auto other = engine::tween::Scale(elsewhere, 2.0f, 10.0);
    game.Game().StepSeconds(0.75);  // the first two pulses are running
    const int second = kPattern[1];
    ASSERT_GT(Dot(second).GetTransform().LocalScale().x, 1.0f);
    c.replay();
    EXPECT_TRUE(other.IsActive());
    const float before = elsewhere.LocalScale().x;
    game.Game().StepSeconds(0.25);
    EXPECT_GT(elsewhere.LocalScale().x, before) << "the tween elsewhere still moves";
    // The old pulse of the second point would now be at its peak and red; its new one starts
    // only 0.5 s into the new demonstration.
    EXPECT_FLOAT_EQ(Dot(second).GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Dot(second).color, Minigame_RepeatPattern::kBlue);
    EXPECT_GT(Dot(kPattern[0]).GetTransform().LocalScale().x, 1.0f) << "the new demonstration pulses";
    other.Kill();
  }
}

TEST_F(RepeatPattern, APracticeWinWritesNothingAndARestartStaysInPractice) {
  game.Manager().HideEverything();
  game.Store().SetInt("Follower", 40);
  game.Practise("repeatpattern");
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(game.Run().Practice());
  game.Game().StepSeconds(0.3);
  Restart();
  EXPECT_TRUE(game.Run().Practice());
  WaitForTheDemonstration();
  Draw(kPattern);
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Shown("PracticeResult"); }, 120));
  EXPECT_FALSE(game.Shown("WinPanel2"));
  game.Game().StepFrames(30);
  EXPECT_FALSE(game.FlagStored(kLevel));
  EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
  EXPECT_EQ(game.Store().GetInt("Level", 0), kLevel);
}

}  // namespace
