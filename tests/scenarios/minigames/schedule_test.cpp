// Every minigame of the schedule, through the whole game: which one each level opens with, and
// the skip control that a loaded rewarded ad shows on every minigame screen.
#include <gtest/gtest.h>

#include <string>

#include "game/conversation/skip_button.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using minigametest::MinigameGame;

struct Opening {
  int level;
  const char* screen;  // the minigame's root under the main canvas; nullptr: the conversation
};

// Levels 1 and 17 bracket the schedule; the minigames not built yet leave their levels to the
// conversation and are missing from this table.
constexpr Opening kOpenings[] = {
    {1, nullptr},          {2, "CleanDisplay"}, {3, "PutCorrectSpot"}, {4, "RepeatPattern"}, {5, "SortApp"},
    {6, "ChargeThePhone"}, {7, "editphoto"},    {8, "Deletespam"},     {9, "MatchThem"},     {10, "FillTheCup2"},
    {11, "Deletevirus"},   {12, "guesstheapp"}, {13, "Turnoffalarm"},  {14, "FillTheCup"},   {15, "PutCorrectSpot"},
    {16, "editphoto"},     {17, nullptr},
};

TEST(Schedule, EachLevelOpensWithItsMinigameUntilItIsWon) {
  for (const Opening& opening : kOpenings) {
    SCOPED_TRACE("level " + std::to_string(opening.level));
    MinigameGame game({.level = opening.level});
    if (opening.screen == nullptr) {
      EXPECT_TRUE(game.Shown("GamePlayPanel"));
      EXPECT_EQ(game.Run().Current(), nullptr);
      continue;
    }
    EXPECT_TRUE(game.Shown(opening.screen));
    EXPECT_FALSE(game.Shown("GamePlayPanel"));
    EXPECT_FALSE(game.Run().Practice());
    game.Manager().Skip();  // counted as won: the next entry starts the conversation
    game.Manager().EnterCurrentLevel();
    EXPECT_FALSE(game.Shown(opening.screen));
    EXPECT_TRUE(game.Shown("GamePlayPanel"));
  }
}

TEST(Schedule, AGrantedSkipHidesTheMinigameMidRunSetsItsFlagAndStartsTheConversation) {
  for (const Opening& opening : kOpenings) {
    if (opening.screen == nullptr) continue;
    SCOPED_TRACE(opening.screen);
    MinigameGame game({.level = opening.level});
    const std::string skip = std::string(opening.screen) + "/SkipButton";
    EXPECT_FALSE(game.At(skip).ActiveSelf()) << "no rewarded ad yet: no skip control";
    game.LoadRewardedAd();
    ASSERT_TRUE(game.At(skip).ActiveInHierarchy()) << "a loaded rewarded ad shows the skip control";
    game.Game().StepSeconds(0.5);  // mid-run
    game.Tap(skip);
    auto rewarded = game.Game().Ads().PendingRewarded();
    ASSERT_NE(rewarded, nullptr);
    rewarded->EarnReward();
    rewarded->Close();
    game.Game().StepFrames(2);
    EXPECT_TRUE(game.FlagStored(opening.level));
    EXPECT_FALSE(game.Shown(opening.screen));
    EXPECT_FALSE(game.Shown("WinPanel2")) << "a skip goes straight to the conversation";
    ASSERT_TRUE(game.Shown("GamePlayPanel"));
    EXPECT_EQ(game.Manager().gamePlayPanel->CurrentLevel()->name, "Level" + std::to_string(opening.level));
  }
}

TEST(Schedule, SkipControlsStayHiddenInPracticeWhichHasNothingToSkipTo) {
  MinigameGame game({.level = 1});
  game.LoadRewardedAd();
  game.Practise("SortApp");
  EXPECT_TRUE(game.Shown("SortApp"));
  EXPECT_FALSE(game.At("SortApp/SkipButton").ActiveSelf());
  game.Tap("PracticeBar");
  game.Tap("PracticePanel/BackButton");
  game.Manager().Skip();
  EXPECT_TRUE(game.Manager().skipBtns.front()->Owner().ActiveSelf()) << "shown again once practice is over";
}

}  // namespace
