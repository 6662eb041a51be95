// A minigame run reports at most one outcome: the first one scheduled or reported stands, and an
// outcome still pending when the run ends another way (a skip, a level entry, the other outcome,
// the practice menu) is dropped. Played on the running Sort the apps of level 5.
#include <gtest/gtest.h>

#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using minigametest::MinigameGame;

class MinigameRunTest : public ::testing::Test {
 protected:
  MinigameRunTest() : game({.level = 5}) {}
  engine::Component& Minigame() { return *game.Manager().minigame_SortApp.minigame; }
  game::minigames::MinigameRun& Run() { return game.Run(); }

  MinigameGame game;
};

TEST_F(MinigameRunTest, OfAWinAndALossBothPendingTheFirstScheduledStands) {
  Run().ScheduleLoss(Minigame(), 0.5f);
  game.Game().StepSeconds(0.2);
  Run().ScheduleWin(Minigame(), 0.5f);
  EXPECT_TRUE(game.Shown("SortApp")) << "nothing is decided before the task runs";
  game.Game().StepSeconds(1.0);
  EXPECT_TRUE(game.Shown("LosePanel"));
  EXPECT_FALSE(game.Shown("WinPanel2"));
  EXPECT_FALSE(game.FlagStored(5));
}

TEST_F(MinigameRunTest, AReportedOutcomeDropsThePendingOneAndASecondReport) {
  Run().ScheduleWin(Minigame(), 0.5f);
  EXPECT_TRUE(Run().ReportLoss(Minigame()));
  EXPECT_FALSE(Run().ReportWin(Minigame())) << "the run has its outcome";
  game.Game().StepSeconds(1.0);
  EXPECT_TRUE(game.Shown("LosePanel"));
  EXPECT_FALSE(game.Shown("WinPanel2"));
}

TEST_F(MinigameRunTest, APendingOutcomeIsDroppedWhenTheRunEndsAnotherWay) {
  struct Case {
    const char* name;
    std::function<void(MinigameGame&)> end;
  };
  const Case cases[] = {
      {"a level entry", [](MinigameGame& g) { g.Manager().EnterCurrentLevel(); }},
      {"a skip", [](MinigameGame& g) { g.Manager().Skip(); }},
      {"the practice menu", [](MinigameGame&) { game::minigames::PracticeMenu::instance->Show(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MinigameGame fresh({.level = 5});
    auto& minigame = *fresh.Manager().minigame_SortApp.minigame;
    fresh.Run().ScheduleLoss(minigame, 0.5f);
    c.end(fresh);
    const bool winScreen = fresh.Shown("WinPanel2");
    fresh.Game().StepSeconds(1.0);
    EXPECT_FALSE(fresh.Shown("LosePanel"));
    EXPECT_EQ(fresh.Shown("WinPanel2"), winScreen) << "nothing else is shown by the dropped task";
  }
}

TEST_F(MinigameRunTest, APracticeOutcomeShowsTheResultAndMarksNothing) {
  game.Practise("SortApp");
  Run().MarkWon();
  EXPECT_TRUE(Run().ReportLoss(Minigame()));
  EXPECT_TRUE(game.Shown("PracticeResult"));
  EXPECT_FALSE(game.Shown("LosePanel"));
  EXPECT_FALSE(game.Store().HasKey("minigame5"));
}

TEST_F(MinigameRunTest, ReportsFromAMinigameThatIsNotRunningAreDropped) {
  game.Manager().EnterCurrentLevel();  // the run of level 5 begins again
  auto& other = game.Manager().winPanel2.Get()->Owner().GetTransform();
  EXPECT_FALSE(Run().ReportWin(other)) << "not the current run's minigame";
  EXPECT_TRUE(game.Shown("SortApp"));
}

}  // namespace
