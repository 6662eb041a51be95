// The local ad network: initialisation and loads complete on its worker thread after their
// delays, unfilled and offline loads fail, a full-screen ad suspends the game while it is up and
// takes its pointer input, the rewarded countdown runs in real time and earns the reward before
// the close, and the network goes away cleanly with loads still pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/local_ad_network.h"
#include "engine/ads/local_ad_overlay.h"
#include "engine/runtime/main_thread_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/ads/ads_fixture.h"
#include "tests/support/test_game.h"

namespace {

using engine::ads::AdError;
using engine::ads::AdPosition;
using engine::ads::AdSize;
using engine::ads::LocalAdNetwork;
using engine::ads::LocalAdNetworkDef;
using engine::ads::Reward;
using engine::ads::RewardedAd;
using Clock = std::chrono::steady_clock;

// Sets both delays to 0.05 seconds, so that tests waiting in real time stay short, and keeps the
// other settings, such as fillRate, offline and seed, as passed.
[[nodiscard]] LocalAdNetworkDef Fast(LocalAdNetworkDef def = {}) {
  def.initDelaySeconds = 0.05;
  def.loadDelaySeconds = 0.05;
  return def;
}

// Holds a game and, once Install has run, the network under test. Events are kept twice: log takes
// them on the thread that raised them, gameLog when the main thread handles them, so a test can
// tell arrival from handling.
class LocalAdsTest : public ::testing::Test {
 protected:
  // The harness's scene already has the scripted SDK as its service; the network under test
  // is held here, and goes before the game does.
  void Install(LocalAdNetworkDef def = Fast()) {
    network = std::make_unique<LocalAdNetwork>(game.GetRuntime(), def);
    // A plain pointer to what network owns, valid only as long as network holds it.
    ads = network.get();
  }

  /// A rewarded ad whose events are logged where they arrive and, through the executor, in
  /// `gameLog` on the main thread, as the game handles them.
  std::shared_ptr<RewardedAd> LoadedRewarded() {
    auto ad = ads->CreateRewarded("rewarded");
    // Logs at once on the calling thread, then queues the same name for the main thread. The inner
    // lambda copies the event because it runs after this call has returned.
    const auto both = [this](std::string event) {
      log.Add(event);
      ads->ExecuteOnMainThread([this, event] { gameLog.push_back(event); });
    };
    ad->OnAdLoaded = [both] { both("loaded"); };
    ad->OnAdFailedToLoad = [both](const AdError&) { both("failedToLoad"); };
    ad->OnAdOpening = [both] { both("opening"); };
    ad->OnAdFailedToShow = [both](const AdError& e) { both("failedToShow:" + e.message); };
    ad->OnAdClosed = [both] { both("closed"); };
    ad->OnUserEarnedReward = [both](const Reward& r) { both("reward:" + r.type); };
    // Counts the loads where Has("loaded") would not do: a test may call this twice on one log,
    // and the second call must wait for its own load. With one "loaded" already there, before is 1
    // and the wait ends at 2.
    const auto loads = [this] {
      const std::vector<std::string> events = log.Events();
      return std::count(events.begin(), events.end(), "loaded");
    };
    const auto before = loads();
    ad->LoadAd({});
    EXPECT_TRUE(ads_test::WaitUntil([&] { return loads() > before; }));
    // gameLog is filled only while frames run on this thread, so a frame is needed for the queued
    // "loaded". While another ad is up the queue waits, and the entry comes later.
    game.StepFrames(1);
    return ad;
  }

  // Asks the overlay where the control is, so the tests hold no coordinates. The tap alone
  // promises no close: an interstitial ignores it for its first three seconds.
  void TapClose() { game.Tap(ads->Overlay().CloseButtonCenter()); }

  // Members are destroyed from the last to the first, so the network goes before the logs its
  // handlers write to and before the game whose runtime it uses. Keep this order.
  support::TestGame game;
  ads_test::EventLog log;
  std::vector<std::string> gameLog;  // main thread only
  std::unique_ptr<LocalAdNetwork> network;
  LocalAdNetwork* ads = nullptr;
};

TEST_F(LocalAdsTest, Ads_InitializeCompletesOnTheWorkerAfterItsDelay) {
  Install(Fast({.initDelaySeconds = 0.05}));
  // The only atomic of the three. The handler writes end and thread before it sets done, so once
  // this thread has read true it may read the other two.
  std::atomic<bool> done = false;
  std::thread::id thread;
  const auto start = Clock::now();
  Clock::time_point end;
  ads->Initialize([&](engine::ads::InitStatus) {
    end = Clock::now();
    thread = std::this_thread::get_id();
    done = true;
  });
  EXPECT_FALSE(done.load()) << "initialisation is never instant";
  ASSERT_TRUE(ads_test::WaitUntil([&] { return done.load(); }));
  // A millisecond of slack keeps a tiny timing difference from failing the test.
  EXPECT_GE(std::chrono::duration<double>(end - start).count(), 0.05 - 1e-3);
  EXPECT_EQ(thread, ads->WorkerThreadId());
  EXPECT_NE(thread, std::this_thread::get_id());
}

// name becomes part of the test's name, so it must be unique and made of characters googletest
// accepts there. errorWord is looked at only when filled is false.
struct LoadCase {
  const char* name;
  double fillRate;
  bool offline;
  bool filled;
  const char* errorWord;
};

// Joins the fixture's helpers with GetParam(), so one test body serves all the load cases.
class LocalAdsLoadTest : public LocalAdsTest, public ::testing::WithParamInterface<LoadCase> {};

// Every kind of ad loads on the worker thread and is filled or not as the settings say.
TEST_P(LocalAdsLoadTest, Ads_LoadsOfEveryKindCompleteOnTheWorkerAsConfigured) {
  const LoadCase& c = GetParam();
  Install(Fast({.fillRate = c.fillRate, .offline = c.offline}));
  // Returns the success handler and the failure handler as a pair, which std::tie assigns to the
  // ad's two members in one statement. kind is captured by value because the handlers run long
  // after this call.
  const auto record = [this](const std::string& kind) {
    return std::pair{[this, kind] { log.Add(kind + ":loaded"); },
                     [this, kind](const AdError& e) { log.Add(kind + ":failed:" + e.message); }};
  };
  auto banner = ads->CreateBanner("b", AdSize::SmartBanner(), AdPosition::Bottom);
  std::tie(banner->OnAdLoaded, banner->OnAdFailedToLoad) = record("banner");
  auto interstitial = ads->CreateInterstitial("i");
  std::tie(interstitial->OnAdLoaded, interstitial->OnAdFailedToLoad) = record("interstitial");
  auto rewarded = ads->CreateRewarded("r");
  std::tie(rewarded->OnAdLoaded, rewarded->OnAdFailedToLoad) = record("rewarded");
  banner->LoadAd({});
  interstitial->LoadAd({});
  rewarded->LoadAd({});
  // There is no ad object before this load ends, so one callback reports both outcomes: a null
  // pointer means failure, with the reason in the string.
  ads->LoadRewardedInterstitial("ri", {},
                                [this](std::shared_ptr<engine::ads::RewardedInterstitialAd> ad, std::string e) {
                                  log.Add(ad != nullptr ? "ri:loaded" : "ri:failed:" + e);
                                });
  // Four loads were started and each ends in exactly one event, whether filled or failed.
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Events().size() == 4; }));

  for (const std::string& event : log.Events()) {
    // One comparison checks both directions: in a filled case each event must contain ":loaded",
    // and in the other cases none may.
    EXPECT_EQ(event.find(":loaded") != std::string::npos, c.filled) << event;
    if (!c.filled) {
      EXPECT_NE(event.find(c.errorWord), std::string::npos) << event;
    }
  }
  for (const std::thread::id thread : log.Threads()) EXPECT_EQ(thread, ads->WorkerThreadId());
  EXPECT_EQ(interstitial->IsLoaded(), c.filled);
  EXPECT_EQ(rewarded->IsLoaded(), c.filled);
}

// Offline keeps the fill rate of 1.0, so its loads can fail only because of the offline setting.
// The lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Ads, LocalAdsLoadTest,
                         ::testing::Values(LoadCase{"Filled", 1.0, false, true, ""},
                                           LoadCase{"NoFill", 0.0, false, false, "No fill"},
                                           LoadCase{"Offline", 1.0, true, false, "offline"}),
                         [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

TEST_F(LocalAdsTest, Ads_PartialFillRepeatsWithTheSameSeed) {
  // Each call builds its own game and network, so two calls have nothing but the seed in common.
  const auto outcomes = [](std::uint64_t seed) {
    support::TestGame g;
    LocalAdNetwork local(g.GetRuntime(), Fast({.loadDelaySeconds = 0, .fillRate = 0.5, .seed = seed}));
    // Holds the ads beyond the loop turn that made them, while their loads are still pending.
    std::vector<std::shared_ptr<RewardedAd>> loads;
    std::atomic<int> done = 0;
    std::vector<std::atomic<int>> filled(16);
    for (std::size_t i = 0; i < filled.size(); ++i) {
      auto ad = local.CreateRewarded("r");
      // The result is stored before done is raised, so when done reaches 16 each slot has its
      // final value. i is captured by value because each handler needs its own slot.
      ad->OnAdLoaded = [&, i] { filled[i] = 1, ++done; };
      ad->OnAdFailedToLoad = [&, i](const AdError&) { filled[i] = 0, ++done; };
      ad->LoadAd({});
      loads.push_back(ad);
    }
    EXPECT_TRUE(ads_test::WaitUntil([&] { return done.load() == 16; }));
    std::string pattern;
    for (const auto& f : filled) pattern += f.load() != 0 ? '1' : '0';
    return pattern;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(first, outcomes(7));
  // A pattern of all ones or all zeros would repeat with any seed, so both outcomes must occur for
  // the comparison above to mean something.
  EXPECT_NE(first.find('1'), std::string::npos) << first;
  EXPECT_NE(first.find('0'), std::string::npos) << first;
}

TEST_F(LocalAdsTest, Ads_RewardedShowSuspendsTheGameAndHoldsQueuedActionsUntilClose) {
  Install();
  auto& counter = game.GetScene().CreateObject({.name = "Counter"}).AddComponent<ads_test::UpdateCounter>();
  auto rewarded = LoadedRewarded();
  game.StepFrames(2);
  // These four readings are the baseline for what must stand still and what must go on while the
  // ad is up.
  const int updates = counter.updates;
  const double time = game.Time();
  const double realTime = game.GetScene().GetClock().RealTime();
  const auto frames = game.GetScene().GetClock().FrameCount();

  rewarded->Show();
  bool ran = false;
  // Posted after Show, so it has to wait in the queue until the ad is closed.
  game.GetScene().GetService<engine::runtime::MainThreadQueue>().Post([&] { ran = true; });
  // Sixty frames of 1/60 s: real time gains 1.0 and the frame count 60, while game time and the
  // counter's updates stay where they were.
  game.StepFrames(60);
  EXPECT_TRUE(game.GetRuntime().Suspended());
  EXPECT_EQ(counter.updates, updates);
  EXPECT_DOUBLE_EQ(game.Time(), time);
  EXPECT_NEAR(game.GetScene().GetClock().RealTime(), realTime + 1.0, 1e-9);
  EXPECT_EQ(game.GetScene().GetClock().FrameCount(), frames + 60);
  EXPECT_DOUBLE_EQ(game.GetScene().GetClock().DeltaTime(), 0);
  EXPECT_FALSE(ran);
  // "opening" reaches the worker's log although the game is suspended. Only its main-thread copy
  // is held back.
  EXPECT_TRUE(ads_test::WaitUntil([&] { return log.Has("opening"); }));
  EXPECT_EQ(gameLog, std::vector<std::string>{"loaded"}) << "events wait in the queue too";

  TapClose();
  game.StepFrames(1);
  EXPECT_FALSE(game.GetRuntime().Suspended());
  EXPECT_TRUE(ran);
  // Just one update and one frame of game time have been added since the ad went up, so the second
  // spent under the ad is not made up for.
  EXPECT_EQ(counter.updates, updates + 1);
  EXPECT_NEAR(game.Time(), time + 1.0 / 60, 1e-9);
}

TEST_F(LocalAdsTest, Ads_RewardIsEarnedAfterFiveRealSecondsAndHandledBeforeTheClose) {
  Install();
  auto rewarded = LoadedRewarded();
  rewarded->Show();
  engine::ads::LocalAdOverlay& overlay = ads->Overlay();
  // With this frame the checks fall at about 4.917 and 5.017 seconds, one on each side of the
  // five-second mark.
  game.StepFrames(1);
  game.StepSeconds(4.9);
  EXPECT_FALSE(overlay.RewardEarned());
  game.StepSeconds(0.1);
  EXPECT_TRUE(overlay.RewardEarned());
  // The logged name is "reward:" followed by the reward's type, which is itself "reward".
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Has("reward:reward"); }));
  for (const std::thread::id thread : log.Threads()) EXPECT_EQ(thread, ads->WorkerThreadId());
  // Something the game queues after the reward runs after it.
  ads->ExecuteOnMainThread([this] { gameLog.push_back("queued by the game"); });
  EXPECT_TRUE(overlay.Presenting()) << "the ad stays until the player closes it";

  TapClose();
  EXPECT_FALSE(overlay.Presenting());
  // Waiting alone would not do here: events arrive in real time from the worker, but gameLog grows
  // only when frames run on this thread.
  ASSERT_TRUE(ads_test::StepUntilReal(game, [&] { return gameLog.size() == 5; }));
  // Handling keeps the order of queueing, so what the game queued after the reward still comes
  // before the close.
  EXPECT_EQ(gameLog, (std::vector<std::string>{"loaded", "opening", "reward:reward", "queued by the game", "closed"}));
}

TEST_F(LocalAdsTest, Ads_ClosingARewardedAdEarlyEarnsNothing) {
  Install();
  auto rewarded = LoadedRewarded();
  rewarded->Show();
  game.StepSeconds(2);
  TapClose();
  EXPECT_FALSE(ads->Overlay().Presenting());
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Has("closed"); }));
  // Two seconds before the close and six after it pass the five-second mark, so a countdown that
  // kept running would add a fourth event.
  game.StepSeconds(6);
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdsTest, Ads_PointerInputReachesOnlyTheAdWhileItIsUp) {
  Install();
  engine::Scene& scene = game.GetScene();
  auto& canvas = engine::ui::CreateCanvas(scene);
  auto& backdrop = engine::ui::CreateImage(
      scene, {.name = "Backdrop", .parent = &canvas, .anchor = engine::ui::Anchor::Stretch, .size = {0, 0}});
  int clicks = 0;
  // The button covers the whole canvas, so a tap that got past the ad would count as a click
  // wherever it landed.
  backdrop.AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++clicks; });
  auto rewarded = LoadedRewarded();
  game.Tap(game.CanvasToScreen({0, 0}));
  // Shows that the centre tap works without an ad. Otherwise the unchanged count below would prove
  // nothing.
  ASSERT_EQ(clicks, 1);

  rewarded->Show();
  game.StepFrames(1);
  game.Tap(game.CanvasToScreen({0, 0}));
  game.Tap(game.CanvasToScreen({0, -700}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ads->Overlay().Presenting()) << "a tap away from the close control does not close";
  // A press that starts outside the close control and ends on it is not a close either.
  game.Press(game.CanvasToScreen({0, 0}));
  // The release lands on the close control but the press did not, and both must for a close.
  game.Release(ads->Overlay().CloseButtonCenter());
  EXPECT_TRUE(ads->Overlay().Presenting());

  TapClose();
  game.Tap(game.CanvasToScreen({0, 0}));
  // Just one more than before the ad, so the taps made under it, the closing one included, are
  // neither passed on nor delivered late.
  EXPECT_EQ(clicks, 2);
}

TEST_F(LocalAdsTest, Ads_InterstitialCanBeClosedOnlyAfterThreeSeconds) {
  Install();
  auto interstitial = ads->CreateInterstitial("i");
  interstitial->OnAdLoaded = [&] { log.Add("loaded"); };
  interstitial->OnAdOpening = [&] { log.Add("opening"); };
  interstitial->OnAdClosed = [&] { log.Add("closed"); };
  // An interstitial shown too early stays silent: no event appears for it in the final list,
  // whereas a rewarded ad raises OnAdFailedToShow.
  interstitial->Show();
  EXPECT_FALSE(ads->Overlay().Presenting()) << "an interstitial that has not loaded shows nothing";
  interstitial->LoadAd({});
  ASSERT_TRUE(ads_test::WaitUntil([&] { return interstitial->IsLoaded(); }));

  interstitial->Show();
  // Showing uses up the load at once, while the ad is still on screen, so the next Show needs a
  // new LoadAd.
  EXPECT_FALSE(interstitial->IsLoaded());
  // The first tap comes at 2.9 seconds and is ignored. The further 0.1 makes three, and the same
  // tap closes the ad.
  game.StepSeconds(2.9);
  EXPECT_FALSE(ads->Overlay().Closable());
  TapClose();
  EXPECT_TRUE(ads->Overlay().Presenting());
  game.StepSeconds(0.1);
  TapClose();
  EXPECT_FALSE(ads->Overlay().Presenting());
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Has("closed"); }));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdsTest, Ads_RewardedThatCannotShowRaisesFailedToShow) {
  Install();
  auto early = ads->CreateRewarded("r");
  early->OnAdFailedToShow = [&](const AdError& e) { log.Add("early:" + e.message); };
  // This ad was never loaded. It has a handler with its own prefix, so its failure can be told
  // apart in the shared log.
  early->Show();
  auto rewarded = LoadedRewarded();
  rewarded->Show();
  auto second = LoadedRewarded();  // loads while the first is up
  second->Show();
  EXPECT_EQ(ads->Overlay().CurrentKind(), engine::ads::FullScreenKind::Rewarded);
  TapClose();
  // A rewarded ad can be shown once. After its close another Show fails with a message of its own.
  rewarded->Show();
  // The seven are the early failure, loaded and opening of the first ad, loaded and failedToShow
  // of the second, then closed and the last failedToShow. No reward is among them because the ad
  // is closed long before five seconds.
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Events().size() == 7; }));
  const std::vector<std::string> events = log.Events();
  EXPECT_EQ(events.front(), "early:The ad has not loaded yet");
  EXPECT_NE(std::find(events.begin(), events.end(), "failedToShow:Another ad is already on screen"), events.end());
  EXPECT_EQ(events.back(), "failedToShow:The ad was already shown: load a new one");
  EXPECT_FALSE(ads->Overlay().Presenting());
}

TEST_F(LocalAdsTest, Ads_RewardedInterstitialPresentsRewardsAndDismisses) {
  Install();
  std::shared_ptr<engine::ads::RewardedInterstitialAd> ad;
  ads->LoadRewardedInterstitial("ri", {},
                                [&](std::shared_ptr<engine::ads::RewardedInterstitialAd> loaded, std::string) {
                                  // The load callback runs on the worker, so the pointer is handed
                                  // over through the queue and only the main thread touches ad.
                                  // Capturing loaded by value keeps the ad alive until then.
                                  ads->ExecuteOnMainThread([&ad, loaded] { ad = loaded; });
                                });
  // Frames have to run while waiting, or the queued assignment would never happen.
  ASSERT_TRUE(ads_test::StepUntilReal(game, [&] { return ad != nullptr; }));
  ad->OnAdDidPresentFullScreenContent = [&] { log.Add("presented"); };
  ad->OnAdDidDismissFullScreenContent = [&] { log.Add("dismissed"); };
  ad->OnAdFailedToPresentFullScreenContent = [&](const AdError&) { log.Add("failedToPresent"); };
  ad->Show([&](const Reward& r) { log.Add("reward:" + r.type); });
  game.StepSeconds(5);
  TapClose();
  // The ad is used up after its first presentation, so this call adds "failedToPresent" as the
  // fourth event and gives no reward.
  ad->Show([](const Reward&) {});
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Events().size() == 4; }));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"presented", "reward:reward", "dismissed", "failedToPresent"}));
}

TEST_F(LocalAdsTest, Ads_BannerTakesTapsOnlyWhileLoadedAndShown) {
  Install();
  engine::Scene& scene = game.GetScene();
  auto& canvas = engine::ui::CreateCanvas(scene);
  auto& backdrop = engine::ui::CreateImage(
      scene, {.name = "Backdrop", .parent = &canvas, .anchor = engine::ui::Anchor::Stretch, .size = {0, 0}});
  int clicks = 0;
  backdrop.AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++clicks; });
  auto banner = ads->CreateBanner("b", AdSize::SmartBanner(), AdPosition::Bottom);
  banner->OnAdLoaded = [&] { log.Add("loaded"); };
  banner->OnAdOpening = [&] { log.Add("opening"); };
  banner->OnAdClosed = [&] { log.Add("closed"); };
  const engine::Rect strip = ads->Overlay().BannerRect(AdSize::SmartBanner(), AdPosition::Bottom);
  // The screen has 540 pixels for 1080 canvas units, a scale of 0.5, which turns the strip's 150
  // units into 75 pixels.
  EXPECT_FLOAT_EQ(strip.width, 540);
  EXPECT_FLOAT_EQ(strip.height, 75) << "150 canvas units on a 1080-wide canvas";
  const engine::Vec2 inStrip = strip.Center();

  // Showing before the load is remembered: the banner comes up when the load succeeds, without a
  // second Show.
  banner->Show();
  game.Tap(inStrip);
  EXPECT_EQ(clicks, 1) << "no banner on screen before its load succeeds";
  banner->LoadAd({});
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Has("loaded"); }));
  game.Tap(game.CanvasToScreen({0, 0}));
  EXPECT_EQ(clicks, 2) << "the game above the banner is reachable";
  // The same point that reached the button a moment ago now belongs to the banner. The tap opens
  // its full-screen landing, which raises "opening" and has to be closed like an ad.
  game.Tap(inStrip);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ads->Overlay().CurrentKind(), engine::ads::FullScreenKind::BannerLanding);
  TapClose();
  ASSERT_TRUE(ads_test::WaitUntil([&] { return log.Has("closed"); }));

  banner->Hide();
  game.Tap(inStrip);
  EXPECT_EQ(clicks, 3);
  // Shown again first, so that it is Destroy and not the earlier Hide that lets the next tap
  // through to the game.
  banner->Show();
  banner->Destroy();
  game.Tap(inStrip);
  EXPECT_EQ(clicks, 4);
  // Only the load and the landing raise events. Hiding, showing again and destroying the banner
  // add none.
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(LocalAdsLifetime, Ads_DestroyingTheNetworkWithPendingLoadsIsCleanAndQuick) {
  support::TestGame game;
  std::atomic<int> events = 0;
  // Keeps the ads alive beyond the network, so the calls further down reach objects that have lost
  // it.
  std::vector<std::shared_ptr<RewardedAd>> kept;
  auto network = std::make_unique<LocalAdNetwork>(game.GetRuntime(), Fast({.loadDelaySeconds = 30}));
  network->Initialize([&](engine::ads::InitStatus) { ++events; });
  for (int i = 0; i < 20; ++i) {
    auto ad = network->CreateRewarded("r");
    ad->OnAdLoaded = [&] { ++events; };
    ad->OnAdFailedToLoad = [&](const AdError&) { ++events; };
    ad->LoadAd({});
    kept.push_back(ad);
  }
  // The clock starts after the loads are queued, so only the destructor is timed.
  const auto start = Clock::now();
  network.reset();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
  // The game's pointers outlive the network: using them does nothing.
  for (const auto& ad : kept) {
    ad->LoadAd({});
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
  }
  // Runs anything that might have been left in the main thread's queue before the count is read.
  game.StepFrames(2);
  EXPECT_EQ(events.load(), 0);
}

// An event handler still running on the worker when the game shuts down is finished first, and
// the runtime stops the worker before the scene's queue goes.
TEST(LocalAdsLifetime, Ads_ShutdownWaitsForARunningHandlerAndDropsTheRest) {
  // Declared outside the block because they are read after the game is gone, and atomic because
  // the worker writes them.
  std::atomic<bool> inHandler = false;
  std::atomic<bool> handlerDone = false;
  std::atomic<int> later = 0;
  {
    support::TestGame game;
    // The network is handed over to the SDK here and ads is only a reference, not to be used once
    // the game has gone.
    auto& ads = engine::ads::InstallAdsSdk(
        game.GetScene(), std::make_unique<LocalAdNetwork>(game.GetRuntime(), Fast({.loadDelaySeconds = 0})));
    auto slow = ads.CreateInterstitial("i");
    slow->OnAdLoaded = [&] {
      inHandler = true;
      // Keeps the handler busy while the block ends, so that shutdown meets it halfway through.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // The action does nothing. The call has to find the queue still in place while the game is
      // shutting down.
      ads.ExecuteOnMainThread([] {});
      handlerDone = true;
    };
    slow->LoadAd({});
    // These loads line up behind the slow one. Handlers run on a single worker thread, so while it
    // sleeps none of these can be called, and shutdown must drop them.
    for (int i = 0; i < 5; ++i) {
      auto ad = ads.CreateRewarded("r");
      ad->OnAdLoaded = [&] { ++later; };
      ad->LoadAd({});
    }
    ASSERT_TRUE(ads_test::WaitUntil([&] { return inHandler.load(); }));
  }  // the game goes while the handler sleeps
  EXPECT_TRUE(handlerDone.load());
  EXPECT_EQ(later.load(), 0);
}

}  // namespace
