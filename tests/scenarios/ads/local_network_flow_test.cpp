// The game with the real local ad network: its events come from the network's worker thread and
// reach the game through the main-thread queue. A lost level is continued through a rewarded ad
// watched to its reward, as a player would. The test command also runs this under TSan.
#include <gtest/gtest.h>

#include "engine/ads/local_ad_overlay.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_factory.h"
#include "game/ads/ad_manager.h"
#include "game/flow/game_manager.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::ChatGame;
using game::flow::Prefs;

constexpr engine::ads::LocalAdNetworkDef kQuickNetwork{.initDelaySeconds = 0, .loadDelaySeconds = 0};

TEST(AdFlowLocalNetwork, LostLevelContinuesThroughARewardedAdWatchedToTheEnd) {
  ChatGame chat(1, chattest::FixtureAssets(), engine::device::SystemLanguage::English, kQuickNetwork);
  support::TestGame& game = chat.Game();
  auto& manager = *game::flow::GameManager::instance;
  ASSERT_TRUE(game.StepUntilWithRealTime([&] { return manager.continueBtn->ActiveSelf(); }, 2000))
      << "the rewarded ad loads on the worker and the continue control follows";

  chat.Answer(1);
  chat.Answer(1);
  ASSERT_TRUE(game.StepUntil([&] { return chat.Shown("LosePanel"); }, 200));
  const auto corners = engine::ui::RectOf(*manager.continueBtn).WorldCorners();
  game.Tap(game.CanvasToScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}));

  auto& overlay = game.LocalAds().Overlay();
  ASSERT_TRUE(overlay.Presenting());
  EXPECT_TRUE(game.GetRuntime().Suspended());
  const double heldAt = game.Time();
  // The reward comes after five seconds of the ad (real time: the headless frame time).
  ASSERT_TRUE(game.StepUntilWithRealTime([&] { return overlay.RewardEarned(); }, 400));
  EXPECT_DOUBLE_EQ(game.Time(), heldAt) << "the game stands still behind the ad";
  EXPECT_EQ(Prefs::Level(), 1) << "the reward waits in the queue until the ad closes";

  game.Tap(overlay.CloseButtonCenter());
  ASSERT_TRUE(game.StepUntilWithRealTime([&] { return Prefs::Level() == 2; }, 2000));
  EXPECT_FALSE(overlay.Presenting());
  EXPECT_FALSE(chat.Shown("LosePanel"));
  EXPECT_TRUE(chat.Shown("CleanDisplay")) << "level 2 opens with its minigame";
  ASSERT_TRUE(game.StepUntilWithRealTime([&] { return manager.continueBtn->ActiveSelf(); }, 2000))
      << "a new rewarded ad loads after the close";
}

TEST(AdFlowLocalNetwork, OfflineTheLoseScreenOffersTryAgain) {
  engine::ads::LocalAdNetworkDef offline = kQuickNetwork;
  offline.offline = true;
  ChatGame chat(1, chattest::FixtureAssets(), engine::device::SystemLanguage::English, offline);
  auto& manager = *game::flow::GameManager::instance;
  ASSERT_TRUE(chat.Game().StepUntilWithRealTime(
      [&] { return game::ads::AdManager::instance->RewardedRetryDelay() > 0; }, 2000));
  chat.Answer(1);
  chat.Answer(1);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("LosePanel"); }, 200));
  EXPECT_FALSE(manager.continueBtn->ActiveSelf());
  EXPECT_TRUE(manager.tryAgainBtn->ActiveSelf());
}

}  // namespace
