// Ads as the player meets them, through the scripted SDK: the controls that follow the rewarded
// ad, continuing after a loss, skipping a minigame, the minigame win screen's 120-s rule, the
// retries after failed loads and the banner.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/ui_factory.h"
#include "game/ads/ad_manager.h"
#include "game/conversation/lose_panel.h"
#include "game/conversation/skip_button.h"
#include "game/conversation/win_panel2.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::ChatGame;
using game::ads::AdManager;
using game::flow::Prefs;

// The tests play the ad network's part: they make an ad succeed, fail, pay out or close, then step
// a frame so that the game handles the event. PendingRewarded() is null until the game has asked
// for an ad, so Ready() comes before RewardedLoads().
class AdFlow : public ::testing::Test {
 protected:
  explicit AdFlow(int level = 1) : chat(level) {}

  engine::ads::ScriptedAds& Ads() { return chat.Game().Ads(); }
  AdManager& Manager() { return *AdManager::instance; }
  // The SDK reports it is ready; the game's requests run in the next frame.
  void Ready() {
    // A failed ASSERT here leaves only this helper; the test body goes on with the failure
    // recorded.
    ASSERT_TRUE(Ads().CompleteInitialization());
    chat.Game().StepFrames(1);
  }
  void RewardedLoads() {
    Ads().PendingRewarded()->Succeed();
    chat.Game().StepFrames(1);
  }
  // Two answers of 1 lose level 1. The panel may take some frames to appear, so the helper waits
  // for it, up to a limit, instead of stepping a fixed count.
  void LoseLevelOne() {
    chat.Answer(1);
    chat.Answer(1);
    ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("LosePanel"); }, 200));
  }
  // A hidden parent hides the object too, and a path that finds nothing counts as not visible.
  [[nodiscard]] bool Visible(const char* path) {
    const auto* object = chat.Game().Find(path);
    return object != nullptr && object->ActiveInHierarchy();
  }
  // Taps through the screen as a player would, at the midpoint of two opposite corners: (100, 40)
  // and (300, 120) give (200, 80) on the canvas, which is then converted to screen coordinates.
  void TapObject(const char* path) {
    auto* object = chat.Game().Get(path);
    ASSERT_NE(object, nullptr);
    const auto corners = engine::ui::RectOf(*object).WorldCorners();
    chat.Game().Tap(chat.Game().CanvasToScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}));
  }

  ChatGame chat;
};

constexpr const char* kContinue = "Canvas/LosePanel/Card/ContinueButton";
constexpr const char* kTryAgain = "Canvas/LosePanel/Card/TryAgainButton";

TEST_F(AdFlow, ReadySdkGetsTheBannerTheInterstitialAndTheRewardedAd) {
  EXPECT_EQ(Ads().Counts().initializeCalls, 1);
  EXPECT_EQ(Ads().PendingRewarded(), nullptr) << "nothing is requested before the SDK is ready";
  Ready();
  const auto counts = Ads().Counts();
  EXPECT_EQ(counts.bannersCreated, 1);
  EXPECT_EQ(counts.interstitialsCreated, 1);
  EXPECT_EQ(counts.rewardedCreated, 1);
  EXPECT_EQ(counts.rewardedInterstitialLoads, 0);
  EXPECT_EQ(Ads().PendingRewarded()->UnitId(), "fibchat-rewarded-main");
  EXPECT_TRUE(Ads().PendingBanner()->Size().smart);
  EXPECT_EQ(Ads().PendingBanner()->Position(), engine::ads::AdPosition::Bottom);
}

TEST_F(AdFlow, BannerShowsOnlyAfterItLoaded) {
  Ready();
  EXPECT_FALSE(Ads().PendingBanner()->Shown());
  Ads().PendingBanner()->Succeed();
  chat.Game().StepFrames(1);
  EXPECT_TRUE(Ads().PendingBanner()->Shown());
}

TEST_F(AdFlow, FailedBannerIsNeverShownNorRequestedAgain) {
  Ready();
  Ads().PendingBanner()->Fail();
  // Longer than the 64 s at which the rewarded retries are capped, so a banner retry on the same
  // schedule would have shown up.
  chat.Game().StepSeconds(70);
  EXPECT_FALSE(Ads().PendingBanner()->Shown());
  EXPECT_EQ(Ads().Counts().bannersCreated, 1);
}

TEST_F(AdFlow, LostConversationTakesFollowersAndContinuesThroughTheRewardedAd) {
  Ready();
  RewardedLoads();
  LoseLevelOne();
  // From one follower the loss takes 10 to 19, so the count ends between -18 and -9: it is not
  // stopped at zero.
  EXPECT_GE(Prefs::Follower(), 1 - 19);
  EXPECT_LE(Prefs::Follower(), 1 - 10);
  EXPECT_EQ(chat.Game().Get("Canvas/LosePanel/Card/Followers/Count")->GetComponent<engine::ui::Text>()->text,
            std::to_string(Prefs::Follower()));
  ASSERT_TRUE(Visible(kContinue));
  EXPECT_FALSE(Visible(kTryAgain));

  TapObject(kContinue);
  EXPECT_EQ(Ads().Counts().rewardedShows, 1);
  EXPECT_TRUE(Manager().reward);
  EXPECT_FALSE(Manager().minigame);
  // Kept because PendingRewarded() returns the replacement once this ad is closed.
  auto shown = Ads().PendingRewarded();
  shown->Open();
  shown->EarnReward();
  shown->Close();
  chat.Game().StepFrames(1);
  EXPECT_EQ(Prefs::Level(), 2);
  EXPECT_FALSE(chat.Shown("LosePanel"));
  EXPECT_TRUE(chat.Shown("CleanDisplay")) << "level 2 opens with its minigame";
  EXPECT_NE(Ads().PendingRewarded(), shown) << "a closed rewarded ad is replaced by a new load";
}

TEST_F(AdFlow, ClosingBeforeTheRewardChangesNothingButTheLineThatSaysWhy) {
  Ready();
  RewardedLoads();
  LoseLevelOne();
  const auto& message = *chat.Game().Get("Canvas/LosePanel/Card/Message")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(message.text, game::conversation::LosePanel::kCaught);
  TapObject(kContinue);
  Ads().PendingRewarded()->Close();
  chat.Game().StepFrames(1);
  EXPECT_EQ(Prefs::Level(), 1);
  EXPECT_TRUE(chat.Shown("LosePanel"));
  EXPECT_EQ(message.text, game::conversation::LosePanel::kWatchToTheEnd);
  auto& panel = *chat.Game().Get("Canvas/LosePanel");
  // Hiding and showing the panel stands in for another loss, since the usual line is put back when
  // the panel is activated.
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(message.text, game::conversation::LosePanel::kCaught) << "the next loss says the usual line";
  EXPECT_EQ(Ads().Counts().rewardedCreated, 2);
  EXPECT_EQ(Ads().PendingRewarded()->Loads(), 1);
}

TEST_F(AdFlow, FailedLoadsSwapContinueForTryAgainAndRetryWithGrowingWaits) {
  Ready();
  Ads().PendingRewarded()->Fail();
  chat.Game().StepFrames(1);
  EXPECT_DOUBLE_EQ(Manager().RewardedRetryDelay(), 2);
  const double failedAt = chat.Game().Time();
  ASSERT_TRUE(chat.Game().StepUntil([&] { return Ads().Counts().rewardedCreated == 2; }, 200));
  EXPECT_NEAR(chat.Game().Time() - failedAt, 2, 0.05);
  // The second load stays pending while the level is lost, because the test has not answered it
  // yet; Try Again has to stand in during that time.
  LoseLevelOne();
  EXPECT_FALSE(Visible(kContinue)) << "the retry is still loading";
  EXPECT_TRUE(Visible(kTryAgain));
  Ads().PendingRewarded()->Fail();
  chat.Game().StepFrames(1);
  EXPECT_DOUBLE_EQ(Manager().RewardedRetryDelay(), 4);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return Ads().Counts().rewardedCreated == 3; }, 300));
  RewardedLoads();
  EXPECT_DOUBLE_EQ(Manager().RewardedRetryDelay(), 0) << "a successful load resets the wait";
  // The panel is already open here, so the buttons must swap when the ad arrives, not just when
  // the panel is shown.
  EXPECT_TRUE(Visible(kContinue));
  EXPECT_FALSE(Visible(kTryAgain));
}

// The expected waits over the eight rounds are 2, 4, 8, 16, 32, 64, 64 and 64 seconds: doubled
// after each failure, then held.
TEST_F(AdFlow, RetryWaitsAreCappedAtAMinute) {
  Ready();
  double expected = 2;
  for (int i = 0; i < 8; ++i) {
    const int created = Ads().Counts().rewardedCreated;
    Ads().PendingRewarded()->Fail();
    chat.Game().StepFrames(1);
    EXPECT_DOUBLE_EQ(Manager().RewardedRetryDelay(), expected);
    ASSERT_TRUE(chat.Game().StepUntil([&] { return Ads().Counts().rewardedCreated == created + 1; }, 70 * 60));
    expected = std::min(expected * 2, 64.0);
  }
}

TEST_F(AdFlow, FailedInterstitialIsRetriedAndAClosedOneReloadedAtOnce) {
  Ready();
  Ads().PendingInterstitial()->Fail();
  chat.Game().StepFrames(1);
  EXPECT_DOUBLE_EQ(Manager().InterstitialRetryDelay(), 2);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return Ads().Counts().interstitialsCreated == 2; }, 200));
  auto interstitial = Ads().PendingInterstitial();
  interstitial->Succeed();
  chat.Game().StepFrames(1);
  EXPECT_DOUBLE_EQ(Manager().InterstitialRetryDelay(), 0);
  Manager().ShowInterstitialAd();
  EXPECT_EQ(interstitial->Shows(), 1);
  interstitial->Close();
  chat.Game().StepFrames(1);
  // The first failed, the second was shown and closed, and the third was requested within one
  // frame, without a retry wait.
  EXPECT_EQ(Ads().Counts().interstitialsCreated, 3);
  EXPECT_TRUE(interstitial->Destroyed()) << "the old one is destroyed before the new one is made";
}

TEST_F(AdFlow, TryAgainReplaysTheLevelWithoutAdvancingIt) {
  Ready();
  Ads().PendingRewarded()->Fail();
  chat.Game().StepFrames(1);
  LoseLevelOne();
  TapObject(kTryAgain);
  EXPECT_FALSE(chat.Shown("LosePanel"));
  EXPECT_EQ(Prefs::Level(), 1);
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level1");
  EXPECT_EQ(chat.Bubbles().size(), 1u) << "from its first message";
}

TEST_F(AdFlow, ShowingBeforeTheSdkIsReadyDoesNothing) {
  chat.Game().StepSeconds(1);
  // A show that cannot happen must leave no trace: a stale reward flag or watch time could affect
  // a later ad or the 120-second rule.
  Manager().ShowRewardedAd(true, false);
  EXPECT_EQ(Ads().Counts().rewardedShows, 0);
  EXPECT_FALSE(Manager().reward);
  EXPECT_FLOAT_EQ(game::flow::GameManager::instance->timeWatchAds, 0.0f);
}

TEST_F(AdFlow, SkipRewardMarksTheMinigameAndStartsTheConversationWithoutTheWinScreen) {
  Ready();
  RewardedLoads();
  Prefs::SetLevel(3);
  auto& skip = chat.Game().GetScene().CreateObject({.name = "Skip"}).AddComponent<game::conversation::SkipButton>();
  skip.Press();
  EXPECT_TRUE(Manager().minigame);
  // The reward alone completes the skip here; the test neither opens nor closes the ad. The stored
  // key ends in the level number, and the level stays at 3 so that its own conversation can
  // follow.
  Ads().PendingRewarded()->EarnReward();
  chat.Game().StepFrames(1);
  EXPECT_EQ(chat.Game().Store().GetInt("minigame3", 0), 1);
  EXPECT_EQ(Prefs::Level(), 3);
  EXPECT_FALSE(chat.Shown("WinPanel2"));
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level3");
}

// Starts the game at level 74 through the base fixture's constructor, so the wrap can be tested
// without playing up to it.
class LastLevel : public AdFlow {
 protected:
  LastLevel() : AdFlow(74) {}
};

TEST_F(LastLevel, ContinuingFromTheLastLevelWrapsToTheFirst) {
  Ready();
  RewardedLoads();
  Prefs::SetLevel(74);
  chat.Chat().losePanel->SetActive(true);  // by hand: the fixture's level 74 cannot be lost
  TapObject(kContinue);
  Ads().PendingRewarded()->EarnReward();
  chat.Game().StepFrames(1);
  EXPECT_EQ(Prefs::Level(), 1);
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level1");
}

TEST_F(AdFlow, MinigameWinScreenCountsFollowersUpOnePerFrame) {
  // Show() adds the first follower at once, 50 to 51, and the total gain is 10 to 19, hence a
  // final count of 60 to 69.
  Prefs::SetFollower(50);
  Prefs::SetLevel(2);
  auto& win = *game::flow::GameManager::instance->winPanel2;
  win.Show();
  EXPECT_EQ(chat.Game().Store().GetInt("minigame2", 0), 1);
  auto& label = *win.followersText;
  EXPECT_EQ(label.text, "51") << "the first follower is added at once";
  chat.Game().StepFrames(9);
  EXPECT_EQ(label.text, "51") << "the label is written at the start and at the end only";
  // With one follower a frame and at most 18 left after the first, 20 more frames are enough.
  ASSERT_TRUE(chat.Game().StepUntil([&] { return label.text != "51"; }, 20));
  EXPECT_GE(Prefs::Follower(), 60);
  EXPECT_LE(Prefs::Follower(), 69);
  EXPECT_EQ(label.text, std::to_string(Prefs::Follower()));
}

// Walks game time across the limit: near the start and at 119.9 s Continue shows no ad, at 120 s
// it does. The rewarded ad is loaded from the beginning, so the clock alone decides.
TEST_F(AdFlow, MinigameWinContinueShowsAnUnrewardedAdOnlyAfter120Seconds) {
  Ready();
  RewardedLoads();
  auto& manager = *game::flow::GameManager::instance;
  auto& win = *manager.winPanel2;
  Prefs::SetLevel(2);
  win.Show();
  win.Continue();
  EXPECT_EQ(Ads().Counts().rewardedShows, 0) << "less than 120 s since the start";
  EXPECT_FALSE(win.Owner().ActiveSelf());
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level2") << "its conversation starts";

  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Game().Time() >= 119.9; }, 120 * 60));
  win.Show();
  win.Continue();
  EXPECT_EQ(Ads().Counts().rewardedShows, 0) << "119.9 s since the last (none yet: since the start)";
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Game().Time() >= 120.0; }, 60));
  win.Show();
  win.Continue();
  EXPECT_EQ(Ads().Counts().rewardedShows, 1);
  EXPECT_FALSE(Manager().reward);
  // The game time of the show is stored, which is what a later Continue measures its 120 s from.
  EXPECT_NEAR(manager.timeWatchAds, chat.Game().Time(), 1e-3);
  Ads().PendingRewarded()->EarnReward();
  chat.Game().StepFrames(1);
  EXPECT_EQ(Prefs::Level(), 2) << "a reward without progress grants nothing";
}

}  // namespace
