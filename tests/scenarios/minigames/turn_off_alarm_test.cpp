// Turn off the alarm (level 13): a ringing clock that jumps away at every tap; twelve taps win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/scenarios/minigames/minigame_fixture.h"
#include "tests/scenarios/minigames/world_bursts.h"

namespace {

using engine::Vec2;
using minigametest::LiveBursts;
using minigametest::MinigameGame;

constexpr int kLevel = 13;
constexpr int kTapsToWin = 12;
/// Where the clock's centre may land: the main canvas inset by 75 units on the sides and 200 at
/// the top and bottom, give or take the screen conversions.
constexpr float kMaxX = (1080.0f - 150.0f) / 2;
constexpr float kMaxY = (1920.0f - 400.0f) / 2;
constexpr float kBoundEpsilon = 1e-3f;

class TurnOffAlarm {
 public:
  explicit TurnOffAlarm(minigametest::MinigameGameDef def = {.level = kLevel}) : game(std::move(def)) {}

  engine::SceneObject& Clock() { return game.At("Turnoffalarm/Alarm"); }
  engine::ui::RectTransform& ClockRect() { return engine::ui::RectOf(Clock()); }
  /// The clock's centre in main-canvas units.
  Vec2 ClockAt() { return MinigameGame::Centre(Clock()); }
  /// The clock's swing, in degrees either side of upright.
  float Swing() {
    const float z = ClockRect().LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  /// A press on the clock (it rings off on the press; the release follows a frame later). In
  /// practice the bar to leave it lies over the bottom of the screen: a clock under it is
  /// pressed just above the bar, still well inside the clock.
  void TapClock() {
    Vec2 at = ClockAt();
    if (engine::SceneObject* bar = game.Game().Find("Canvas/PracticeBar"); bar != nullptr && bar->ActiveInHierarchy()) {
      const auto corners = engine::ui::RectOf(*bar).WorldCorners();
      if (std::abs(at.x) < corners[2].x + 10) at.y = std::max(at.y, corners[2].y + 20);
    }
    game.Tap(at);
  }
  std::string TapsLeft() {
    return game.At("Turnoffalarm/Content/TapsLeft/Text").GetComponent<engine::ui::Text>()->text;
  }
  bool Playing() { return game.Shown("Turnoffalarm"); }
  std::size_t Tweens() { return game.Game().GetScene().GetService<engine::tween::TweenManager>().ActiveCount(); }

  MinigameGame game;
};

class TurnOffAlarmTest : public TurnOffAlarm, public ::testing::Test {};

TEST_F(TurnOffAlarmTest, ElevenTapsMoveTheClockAndTheTwelfthWinsAtOnce) {
  ASSERT_TRUE(Playing());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  EXPECT_EQ(TapsLeft(), "12 taps left");
  for (int tap = 1; tap < kTapsToWin; ++tap) {
    SCOPED_TRACE("tap " + std::to_string(tap));
    const Vec2 before = ClockAt();
    TapClock();
    ASSERT_TRUE(Playing());
    EXPECT_GT(glm::length(ClockAt() - before), 1.0f) << "each tap makes the clock jump";
    EXPECT_EQ(TapsLeft(), std::to_string(kTapsToWin - tap) + (tap == kTapsToWin - 1 ? " tap left" : " taps left"));
  }
  game.Game().Press(game.Game().CanvasToScreen(ClockAt()));
  EXPECT_FALSE(Playing()) << "the twelfth press wins in its own frame";
  EXPECT_TRUE(game.Shown("WinPanel2"));
  game.Game().Release(game.Game().CanvasToScreen({0, 0}));
  game.ContinueIntoTheConversation(kLevel);
}

TEST(TurnOffAlarm, EveryJumpLandsInsideTheCanvasInsetBy75And200OnAnyScreen) {
  struct Case {
    std::uint64_t seed;
    int width;
    int height;
  };
  const Case cases[] = {{1, 540, 960}, {2, 540, 960}, {3, 1080, 1920}, {4, 600, 800}, {5, 1200, 1600}};
  Vec2 low{0, 0};
  Vec2 high{0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.width) + "x" + std::to_string(c.height));
    TurnOffAlarm alarm({.level = kLevel, .seed = c.seed, .width = c.width, .height = c.height});
    for (int run = 0; run < 3; ++run) {
      for (int tap = 0; tap < kTapsToWin; ++tap) {
        alarm.TapClock();
        const engine::Vec3 p = alarm.game.Manager().GetAnchoredPositionInMainCanvas(alarm.ClockRect());
        EXPECT_LE(std::abs(p.x), kMaxX + kBoundEpsilon);
        EXPECT_LE(std::abs(p.y), kMaxY + kBoundEpsilon);
        low = glm::min(low, Vec2(p));
        high = glm::max(high, Vec2(p));
      }
      ASSERT_FALSE(alarm.Playing()) << "every press reached the clock";
      alarm.game.Manager().minigame_TurnOffAlarm.play();
    }
  }
  // 180 jumps: the clock uses the whole of its range, both ways on both axes.
  EXPECT_LT(low.x, -0.85f * kMaxX);
  EXPECT_GT(high.x, 0.85f * kMaxX);
  EXPECT_LT(low.y, -0.85f * kMaxY);
  EXPECT_GT(high.y, 0.85f * kMaxY);
}

TEST_F(TurnOffAlarmTest, EachTapLeavesABurstWhereTheClockWasThatVanishes2sLaterEvenAfterTheWin) {
  const Vec2 first = game.Game().CanvasToScreen(ClockAt());
  TapClock();
  const double firstTap = game.Game().Time();
  auto bursts = LiveBursts(game.Game().GetScene());
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->Owner().Parent(), nullptr) << "a world object at the root, outside the minigame";
  EXPECT_NEAR(minigametest::OnScreen(*bursts[0]).x, first.x, 0.5f) << "where the clock was, not where it went";
  EXPECT_NEAR(minigametest::OnScreen(*bursts[0]).y, first.y, 0.5f);
  EXPECT_FLOAT_EQ(bursts[0]->GetTransform().LocalScale().y, 2.0f);
  EXPECT_GT(bursts[0]->LiveParticles(), 0u);

  game.Game().StepSeconds(1);
  for (int tap = 1; tap < kTapsToWin; ++tap) TapClock();
  ASSERT_FALSE(Playing());
  EXPECT_EQ(LiveBursts(game.Game().GetScene()).size(), 12u) << "the win leaves every burst to play out";
  ASSERT_TRUE(game.Game().StepUntil([&] { return LiveBursts(game.Game().GetScene()).size() < 12; }, 200));
  EXPECT_NEAR(game.Game().Time() - firstTap, 2.0, 2.0 / 60);
  EXPECT_EQ(LiveBursts(game.Game().GetScene()).size(), 11u);
  game.Game().StepSeconds(1.5);
  EXPECT_TRUE(LiveBursts(game.Game().GetScene()).empty());
}

TEST_F(TurnOffAlarmTest, TheClockSwingsBetween45AndMinus45AndPulsesTo12And08EverySecond) {
  game.Manager().minigame_TurnOffAlarm.play();  // between frames, so the timeline starts at 0
  EXPECT_FLOAT_EQ(Swing(), 45.0f);
  const float scale = ClockRect().LocalScale().x;  // the pulse starts from the clock's own scale
  game.Game().StepFrames(30);
  EXPECT_LT(Swing(), 45.0f);
  EXPECT_GT(Swing(), -45.0f);
  EXPECT_GT(ClockRect().LocalScale().x, scale);
  for (int loop = 0; loop < 2; ++loop) {
    SCOPED_TRACE("loop " + std::to_string(loop));
    game.Game().StepFrames(30);  // 1 s into the loop
    EXPECT_NEAR(Swing(), -45.0f, 0.01f);
    EXPECT_NEAR(ClockRect().LocalScale().x, 1.2f, 1e-4f);
    game.Game().StepFrames(59);  // a frame before its end
    EXPECT_NEAR(Swing(), 45.0f, 0.05f);
    EXPECT_NEAR(ClockRect().LocalScale().x, 0.8f, 1e-3f);
    game.Game().StepFrames(1);  // the next loop begins where the first began
    EXPECT_NEAR(Swing(), 45.0f, 0.01f);
    EXPECT_NEAR(ClockRect().LocalScale().x, scale, 1e-4f);
    game.Game().StepFrames(30);
  }
}

TEST_F(TurnOffAlarmTest, ASecondPlayRestartsTheSwingFrom45AndStacksNoSecondSwingOrPulse) {
  game.Game().StepSeconds(0.6);
  TapClock();
  TapClock();
  ASSERT_LT(Swing(), 0.0f) << "mid-swing";
  const Vec2 at = ClockAt();
  const std::size_t tweens = Tweens();
  game.Manager().minigame_TurnOffAlarm.play();
  EXPECT_FLOAT_EQ(Swing(), 45.0f);
  EXPECT_EQ(ClockAt(), at) << "Play leaves the clock where it is";
  EXPECT_EQ(TapsLeft(), "12 taps left");
  game.Game().StepFrames(1);
  EXPECT_EQ(Tweens(), tweens) << "the old swing and pulse were replaced, not joined";
  game.Game().StepFrames(59);
  EXPECT_NEAR(Swing(), -45.0f, 0.01f);
  EXPECT_NEAR(ClockRect().LocalScale().x, 1.2f, 1e-4f);
  for (int tap = 0; tap < kTapsToWin - 1; ++tap) TapClock();
  EXPECT_TRUE(Playing()) << "the count started again at 0";
  TapClock();
  EXPECT_FALSE(Playing());
}

TEST_F(TurnOffAlarmTest, PracticeWritesNothing) {
  game.Manager().HideEverything();
  game.Store().SetInt("Follower", 40);
  game.Practise("turnoffalarm");
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(game.Run().Practice());
  for (int tap = 0; tap < kTapsToWin; ++tap) TapClock();
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(game.Shown("PracticeResult"));
  EXPECT_FALSE(game.Shown("WinPanel2"));
  game.Game().StepFrames(30);
  EXPECT_FALSE(game.FlagStored(kLevel));
  EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
  EXPECT_EQ(game.Store().GetInt("Level", 0), kLevel);
}

}  // namespace
