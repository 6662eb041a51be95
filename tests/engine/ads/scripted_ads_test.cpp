// The ad SDK interface through the scripted SDK: the test decides when initialisation and loads
// complete; events arrive in the order they are raised, on the thread that raises them, and
// reach the game through the main-thread executor; every call is counted; a modal show
// suspends the game.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/ads/scripted_ads.h"
#include "engine/runtime/main_thread_queue.h"
#include "tests/engine/ads/ads_fixture.h"
#include "tests/support/test_game.h"

namespace {

using engine::ads::AdError;
using engine::ads::AdPosition;
using engine::ads::AdRequest;
using engine::ads::AdSize;
using engine::ads::Reward;
using engine::ads::ScriptedAds;

// GoogleTest builds a new fixture for each TEST_F, so counts and pending ads start afresh in every
// test. The game must stay declared above the reference, because members are initialised in
// declaration order and the reference is bound by calling into the game.
class ScriptedAdsTest : public ::testing::Test {
 protected:
  support::TestGame game;  // its scene's AdsSdk is a ScriptedAds
  ScriptedAds& ads = game.Ads();
};

TEST_F(ScriptedAdsTest, Ads_InitializationCompletesOnlyWhenTheTestSaysAndOnlyOnce) {
  int completions = 0;
  EXPECT_FALSE(ads.CompleteInitialization()) << "nothing to complete before Initialize";
  // Goes through the scene's service lookup by interface type, while the test completes and counts
  // through the scripted object. The count of 1 below therefore also shows that both lead to the
  // same SDK.
  game.GetScene().GetService<engine::ads::AdsSdk>().Initialize([&](engine::ads::InitStatus) { ++completions; });
  // Ten frames without a completion show that passing game time doesn't finish initialisation by
  // itself.
  game.StepFrames(10);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ads.CompleteInitialization());
  EXPECT_FALSE(ads.CompleteInitialization());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ads.Counts().initializeCalls, 1);
}

TEST_F(ScriptedAdsTest, Ads_InitCompletedOnAnotherThreadReachesTheGameThroughTheExecutor) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id callbackThread;
  std::thread::id actionThread;
  int actions = 0;
  ads.Initialize([&](engine::ads::InitStatus) {
    callbackThread = std::this_thread::get_id();
    // Nested on purpose: the outer callback runs on whichever thread completes initialisation, and
    // only this inner action is carried over to the main thread.
    ads.ExecuteOnMainThread([&] {
      actionThread = std::this_thread::get_id();
      ++actions;
    });
  });
  // The join comes before any check, so the callback has finished and its writes are visible here.
  // That is why plain variables need no lock, and why the action is already queued when the frame
  // is stepped.
  std::thread([&] { ads.CompleteInitialization(); }).join();
  EXPECT_NE(callbackThread, mainThread);
  EXPECT_EQ(actions, 0) << "queued actions wait for the next frame";
  game.StepFrames(1);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(actionThread, mainThread);
  EXPECT_EQ(ads.Counts().mainThreadActions, 1);
}

TEST_F(ScriptedAdsTest, Ads_RewardedEventsArriveInTheOrderRaised) {
  ads_test::EventLog log;
  auto rewarded = ads.CreateRewarded("unit-rewarded");
  rewarded->OnAdLoaded = [&] { log.Add("loaded"); };
  rewarded->OnAdFailedToLoad = [&](const AdError& e) { log.Add("failed:" + e.message); };
  rewarded->OnAdOpening = [&] { log.Add("opening"); };
  rewarded->OnAdFailedToShow = [&](const AdError& e) { log.Add("failedToShow:" + e.message); };
  rewarded->OnAdClosed = [&] { log.Add("closed"); };
  rewarded->OnUserEarnedReward = [&](const Reward& r) {
    // The cast keeps decimals out of the expected text: std::to_string of a floating-point 2 would
    // give "2.000000", not "2".
    log.Add(r.type + ":" + std::to_string(static_cast<int>(r.amount)));
  };
  rewarded->LoadAd(AdRequest{});

  auto control = ads.PendingRewarded();
  // The scripted control and the game's ad are one object seen through two types, so events raised
  // on the control reach the handlers set above.
  ASSERT_EQ(control.get(), rewarded.get());
  EXPECT_EQ(control->UnitId(), "unit-rewarded");
  EXPECT_FALSE(rewarded->IsLoaded());
  // Both outcomes are raised for a single LoadAd, so each handler gets its entry in the log while
  // the load count below stays at 1.
  control->Fail("no fill");
  control->Succeed();
  EXPECT_TRUE(rewarded->IsLoaded());
  rewarded->Show();
  EXPECT_FALSE(rewarded->IsLoaded()) << "a shown ad is used up";
  control->Open();
  control->EarnReward({"coins", 2});
  control->Close();
  // Raised after the close, an order the script accepts as it stands: the log follows the order of
  // the calls and doesn't check that they form a plausible show.
  control->FailToShow("gone");

  EXPECT_EQ(log.Events(), (std::vector<std::string>{"failed:no fill", "loaded", "opening", "coins:2", "closed",
                                                    "failedToShow:gone"}));
  EXPECT_EQ(control->Loads(), 1);
  EXPECT_EQ(control->Shows(), 1);
}

TEST_F(ScriptedAdsTest, Ads_CountsEveryCallTheGameMakes) {
  auto banner = ads.CreateBanner("unit-banner", AdSize::SmartBanner(), AdPosition::Bottom);
  banner->LoadAd({});
  banner->Show();
  banner->Hide();
  banner->Show();
  banner->Destroy();
  auto first = ads.CreateInterstitial("unit-interstitial");
  first->LoadAd({});
  // Shown without its load having been completed; the call is still counted, which gives 2
  // interstitial loads but 1 show.
  first->Show();
  first->Destroy();
  auto second = ads.CreateInterstitial("unit-interstitial");
  second->LoadAd({});
  auto rewarded = ads.CreateRewarded("unit-rewarded");
  rewarded->LoadAd({});
  rewarded->LoadAd({});
  ads.LoadRewardedInterstitial("unit-ri", {}, [](auto, std::string) {});

  // Copied into a local before the Pending calls below, so the checks all read one snapshot.
  const engine::ads::ScriptedAdCounts c = ads.Counts();
  EXPECT_EQ(c.bannersCreated, 1);
  EXPECT_EQ(c.bannerLoads, 1);
  EXPECT_EQ(c.bannerShows, 2);
  EXPECT_EQ(c.bannerHides, 1);
  EXPECT_EQ(c.bannerDestroys, 1);
  EXPECT_EQ(c.interstitialsCreated, 2);
  EXPECT_EQ(c.interstitialLoads, 2);
  EXPECT_EQ(c.interstitialShows, 1);
  EXPECT_EQ(c.interstitialDestroys, 1);
  EXPECT_EQ(c.rewardedCreated, 1);
  EXPECT_EQ(c.rewardedLoads, 2);
  EXPECT_EQ(c.rewardedInterstitialLoads, 1);

  auto scriptedBanner = ads.PendingBanner();
  EXPECT_TRUE(scriptedBanner->Size().smart);
  EXPECT_EQ(scriptedBanner->Position(), AdPosition::Bottom);
  EXPECT_EQ(scriptedBanner->UnitId(), "unit-banner");
  // A destroyed banner can still be reached through the SDK for inspection. It was shown, hidden
  // and shown again, so it is the destroy that leaves it not shown.
  EXPECT_TRUE(scriptedBanner->Destroyed());
  EXPECT_FALSE(scriptedBanner->Shown());
  EXPECT_EQ(ads.PendingInterstitial().get(), second.get()) << "the pending ad is the last one created";
  EXPECT_EQ(ads.PendingRewardedInterstitial()->UnitId(), "unit-ri");
}

TEST_F(ScriptedAdsTest, Ads_DestroyedBannersAndInterstitialsRaiseNothing) {
  int events = 0;
  auto banner = ads.CreateBanner("b", AdSize::SmartBanner(), AdPosition::Bottom);
  auto interstitial = ads.CreateInterstitial("i");
  banner->OnAdLoaded = [&] { ++events; };
  interstitial->OnAdLoaded = [&] { ++events; };
  interstitial->OnAdClosed = [&] { ++events; };
  banner->Destroy();
  interstitial->Destroy();
  // The handlers are still attached and the outcomes are still raised, so the zero count comes
  // from the destroy alone.
  ads.PendingBanner()->Succeed();
  ads.PendingInterstitial()->Succeed();
  ads.PendingInterstitial()->Close();
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(interstitial->IsLoaded());
}

TEST_F(ScriptedAdsTest, Ads_RewardedInterstitialLoadDeliversTheAdOrTheError) {
  std::shared_ptr<engine::ads::RewardedInterstitialAd> loaded;
  std::vector<std::string> errors;
  // Runs for failure and success alike and adds an entry each time, so two entries in errors mean
  // one callback for each of the two loads.
  auto onLoaded = [&](std::shared_ptr<engine::ads::RewardedInterstitialAd> ad, std::string error) {
    loaded = std::move(ad);
    errors.push_back(std::move(error));
  };
  ads.LoadRewardedInterstitial("ri", {}, onLoaded);
  ads.PendingRewardedInterstitial()->Fail("offline");
  EXPECT_EQ(loaded, nullptr);
  ads.LoadRewardedInterstitial("ri", {}, onLoaded);
  auto control = ads.PendingRewardedInterstitial()->Succeed();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded.get(), control.get());
  EXPECT_EQ(errors, (std::vector<std::string>{"offline", ""}));

  ads_test::EventLog log;
  loaded->OnAdDidPresentFullScreenContent = [&] { log.Add("presented"); };
  loaded->OnAdDidDismissFullScreenContent = [&] { log.Add("dismissed"); };
  // The reward handler is passed to Show for this ad type, unlike the rewarded ad, where it is a
  // field set beforehand.
  loaded->Show([&](const Reward& r) { log.Add("reward:" + r.type); });
  control->Present();
  control->EarnReward({"gems", 1});
  control->Dismiss();
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"presented", "reward:gems", "dismissed"}));
  EXPECT_EQ(control->Shows(), 1);
}

// A phone's SDK raises its events on its own threads while the game keeps drawing frames: the
// handlers only queue work, and the game state is touched on the main thread alone.
TEST_F(ScriptedAdsTest, Ads_EventsFromAnotherThreadWhileFramesRunReachTheGameInOrder) {
  std::vector<std::string> gameLog;  // main thread only
  auto rewarded = ads.CreateRewarded("r");
  const auto marshal = [&](std::string event) {
    // The event is captured by value because the parameter is gone by the time the action runs.
    // The log is captured by reference and outlives the frames stepped below.
    ads.ExecuteOnMainThread([&gameLog, event] { gameLog.push_back(event); });
  };
  rewarded->OnAdLoaded = [&] { marshal("loaded"); };
  rewarded->OnAdOpening = [&] { marshal("opening"); };
  rewarded->OnUserEarnedReward = [&](const Reward&) { marshal("reward"); };
  rewarded->OnAdClosed = [&] { marshal("closed"); };
  rewarded->LoadAd({});
  auto control = ads.PendingRewarded();
  std::thread sdkThread([control] {
    control->Succeed();
    control->Open();
    control->EarnReward();
    control->Close();
  });
  // Reading the size needs no lock, since the actions that grow the log run on this same thread.
  // Four is one entry for each event raised.
  ASSERT_TRUE(ads_test::StepUntilReal(game, [&] { return gameLog.size() == 4; }));
  sdkThread.join();
  EXPECT_EQ(gameLog, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

TEST(ScriptedAdsModal, Ads_ModalShowSuspendsTheGameUntilTheTestClosesTheAd) {
  // Modal shows are chosen when the game is built, so this test makes its own game instead of
  // using the fixture.
  support::TestGame game({.ads = {.modalShows = true}});
  ScriptedAds& ads = game.Ads();
  auto& counter = game.GetScene().CreateObject({.name = "Counter"}).AddComponent<ads_test::UpdateCounter>();
  auto rewarded = ads.CreateRewarded("r");
  rewarded->LoadAd({});
  ads.PendingRewarded()->Succeed();
  game.StepFrames(2);
  // Baselines taken after two running frames; the checks during and after the show compare against
  // them.
  const int updates = counter.updates;
  const double time = game.Time();

  rewarded->Show();
  EXPECT_TRUE(ads.Holding());
  bool ran = false;
  ads.ExecuteOnMainThread([&] { ran = true; });
  game.StepFrames(30);
  // The only input sent during the show, so this one tap accounts for both swallowed events.
  game.Tap({270, 480});
  EXPECT_EQ(counter.updates, updates);
  EXPECT_DOUBLE_EQ(game.Time(), time);
  EXPECT_FALSE(ran);
  EXPECT_EQ(ads.SwallowedEvents(), 2);

  // The hold can be lifted from a thread other than the game's; joining first means the close is
  // done before the check.
  std::thread([control = ads.PendingRewarded()] { control->Close(); }).join();
  EXPECT_FALSE(ads.Holding());
  game.StepFrames(1);
  EXPECT_TRUE(ran);
  // Exactly one more update: the 30 frames stepped during the show are not made up afterwards.
  EXPECT_EQ(counter.updates, updates + 1);
  EXPECT_GT(game.Time(), time);
}

}  // namespace
