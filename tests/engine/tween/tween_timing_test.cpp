// When a tween moves and ends: frame boundaries, easing, delays, From, loops and time scale.
#include <optional>
#include <string>

#include "tests/engine/tween/tween_world.h"

namespace tweentest {
namespace {

namespace tween = engine::tween;

// --- the frame a tween ends on ---------------------------------------------------------------

struct EndCase {
  // Used by CaseName as the test's suffix, so it must be unique within the table and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  double duration;
  double delay;
  // Seconds handed to each Update. The clock is not involved, so its time scale plays no part.
  double delta;
  int endFrame;  // the Update that applies the end value and runs OnComplete
};

// The end frame is (delay + duration) / delta, rounded up and at least 1. 1.0 s in steps of 0.3 is
// 3.33, so frame 4; 0.5 + 1.0 s at 60 Hz is 90. Tenths are inexact in binary, yet 0.9 s in steps
// of 0.1 must end on frame 9, not one later.
const EndCase kEndCases[] = {
    {"OneSecondAtSixtyHz", 1.0, 0, 1.0 / 60, 60},
    {"HalfSecondAtSixtyHz", 0.5, 0, 1.0 / 60, 30},
    {"OneSecondAtThirtyHz", 1.0, 0, 1.0 / 30, 30},
    {"ThirdOfASecondAtSixtyHz", 1.0 / 3, 0, 1.0 / 60, 20},
    {"TenthOfASecondAtSixtyHz", 0.1, 0, 1.0 / 60, 6},
    {"DelayCountsFirst", 1.0, 0.5, 1.0 / 60, 90},
    {"TenthsThatDoNotAddUpExactly", 0.7, 0.2, 0.1, 9},
    {"EndFallsInsideAFrame", 1.0, 0, 0.3, 4},
    {"ZeroDurationEndsOnTheFirstUpdate", 0, 0, 1.0 / 60, 1},
};

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second ::testing::Test
// base beside the one in TweenTest.
class EndFrame : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndFrame, EndValueAndOnCompleteLandOnTheSameExactFrame) {
  const EndCase& c = GetParam();
  SceneObject& body = Body();
  int completed = 0;
  Tween t = tween::LocalMoveX(body.GetTransform(), 10, c.duration).SetDelay(c.delay).OnComplete([&] { ++completed; });
  // Walks the frames before the last one, and is skipped when endFrame is 1. ASSERT stops at the
  // first wrong frame, since later ones would only repeat the failure.
  for (int frameIndex = 1; frameIndex < c.endFrame; ++frameIndex) {
    tweens.Update(c.delta);
    // The margin has to be smaller than what OutQuad leaves on the last frame before the end. With
    // 60 frames that is 10 * (1/60)^2, about 0.0028, so 1e-3 still tells frame 59 from the end.
    ASSERT_LT(X(body), 10 - 1e-3) << "frame " << frameIndex;
    ASSERT_EQ(completed, 0) << "frame " << frameIndex;
    ASSERT_TRUE(t.IsActive()) << "frame " << frameIndex;
  }
  tweens.Update(c.delta);
  EXPECT_EQ(X(body), 10.0f) << "the end value is exact";
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  // Goes on past the end to show that the finished tween has left the manager and cannot report
  // again.
  for (int i = 0; i < 10; ++i) tweens.Update(c.delta);
  EXPECT_EQ(completed, 1) << "OnComplete runs once";
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tween, EndFrame, ::testing::ValuesIn(kEndCases), CaseName());

// --- easing ------------------------------------------------------------------------------

struct EaseCase {
  const char* name;
  std::optional<Ease> ease;  // none: the default
  // Share of the distance covered after a quarter of the duration. OutQuad is 1 - (1 - t)^2, so t
  // = 0.25 gives 1 - 0.5625 = 0.4375.
  float atQuarter;
  float atHalf;
};

const EaseCase kEaseCases[] = {
    {"Linear", Ease::Linear, 0.25f, 0.5f},
    {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
    {"DefaultIsOutQuad", std::nullopt, 0.4375f, 0.75f},
};

class Easing : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, SharesOfTheWayAtAQuarterAndHalfTime) {
  const EaseCase& c = GetParam();
  SceneObject& body = Body();
  // Runs from 0 to 1 in 1 s, so x can be compared with the eased share directly.
  Tween t = tween::LocalMoveX(body.GetTransform(), 1, 1.0);
  // With no ease in the case, SetEase must not be called at all. That row then tests what a new
  // tween starts with.
  if (c.ease) t.SetEase(*c.ease);
  tweens.Update(0.25);
  EXPECT_NEAR(X(body), c.atQuarter, 1e-6);
  tweens.Update(0.25);
  EXPECT_NEAR(X(body), c.atHalf, 1e-6);
  tweens.Update(0.5);
  EXPECT_EQ(X(body), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Tween, Easing, ::testing::ValuesIn(kEaseCases), CaseName());

// --- delay -------------------------------------------------------------------------------

TEST_F(TweenTest, DelayLeavesThePropertyAloneAndReadsTheStartWhenItEnds) {
  SceneObject& body = Body();
  tween::LocalMoveX(body.GetTransform(), 10, 1.0).SetDelay(0.5);
  Frames(15);
  EXPECT_EQ(X(body), 0.0f);
  body.GetTransform().SetLocalPosition({4, 0, 0});  // moved by other code during the delay
  Frames(14);
  EXPECT_EQ(X(body), 4.0f) << "frame 29: still in the delay";
  // Frame 60 is 30 frames into the move, since the delay ended at 30. OutQuad covers 0.75 of the 6
  // units from 4 to 10, giving 8.5; a start read when the tween was created would give 7.5.
  Frames(31);
  EXPECT_NEAR(X(body), 4 + 0.75f * 6, 1e-3) << "half way from where the object was when the delay ended";
  Frames(30);
  EXPECT_EQ(X(body), 10.0f);
}

// --- From --------------------------------------------------------------------------------

struct FromCase {
  const char* name;
  // Reads the animated property, padded with zeros to four channels, so one comparison serves
  // floats, vectors and colours.
  Vec4 (*read)(SceneObject& body, SceneObject& widget);
  Tween (*play)(SceneObject& body, SceneObject& widget);  // sets the current value, then starts
  // Expected straight after play returns, before any Update has run.
  Vec4 shownAtOnce;
  // The value the property had before From: the tween runs back to it, not to the target passed
  // when it was created.
  Vec4 end;
};

const FromCase kFromCases[] = {
    {"GivenFloat",
     [](SceneObject& b, SceneObject&) { return Vec4(b.GetTransform().LocalPosition(), 0); },
     [](SceneObject& b, SceneObject&) {
       // y is set to 1 to show that a move along x leaves the other axes alone, both at once and
       // at the end.
       b.GetTransform().SetLocalPosition({3, 1, 0});
       return tween::LocalMoveX(b.GetTransform(), 99, 1.0).From(-5.0f);
     },
     {-5, 1, 0, 0},
     {3, 1, 0, 0}},
    {"GivenVec3",
     [](SceneObject& b, SceneObject&) { return Vec4(b.GetTransform().LocalPosition(), 0); },
     [](SceneObject& b, SceneObject&) {
       b.GetTransform().SetLocalPosition({1, 1, 1});
       return tween::LocalMove(b.GetTransform(), {9, 9, 9}, 1.0).From(Vec3{-3, 5, 2});
     },
     {-3, 5, 2, 0},
     {1, 1, 1, 0}},
    {"GivenUniformScale",
     [](SceneObject& b, SceneObject&) { return Vec4(b.GetTransform().LocalScale(), 0); },
     [](SceneObject& b, SceneObject&) { return tween::Scale(b.GetTransform(), 2.0f, 1.0).From(0.5f); },
     {0.5f, 0.5f, 0.5f, 0},
     {1, 1, 1, 0}},
    {"GivenVec2",
     [](SceneObject&, SceneObject& w) { return Vec4(TweenWorld::Rt(w).AnchoredPosition(), 0, 0); },
     [](SceneObject&, SceneObject& w) {
       // y is 20 here and in the From value, so just x travels, from -90 back to 10.
       TweenWorld::Rt(w).SetAnchoredPosition({10, 20});
       return tween::AnchorPos(TweenWorld::Rt(w), {0, 0}, 1.0).From(Vec2{-90, 20});
     },
     {-90, 20, 0, 0},
     {10, 20, 0, 0}},
    {"GivenColor",
     [](SceneObject&, SceneObject& w) {
       const Color c = TweenWorld::Img(w).color;
       return Vec4(c.r, c.g, c.b, c.a);
     },
     [](SceneObject&, SceneObject& w) {
       return tween::ColorTo(TweenWorld::Img(w), Color::Black(), 1.0).From(Color{0, 0.5f, 1, 0});
     },
     {0, 0.5f, 1, 0},
     {1, 1, 1, 1}},
    {"TheEndValue",
     [](SceneObject&, SceneObject& w) { return Vec4(TweenWorld::Img(w).color.a, 0, 0, 0); },
     [](SceneObject&, SceneObject& w) { return tween::Fade(TweenWorld::Img(w), 0.2f, 1.0).From(); },
     {0.2f, 0, 0, 0},
     {1, 0, 0, 0}},
    {"HeldThroughTheDelay",
     [](SceneObject&, SceneObject& w) { return Vec4(TweenWorld::Group(w).alpha, 0, 0, 0); },
     [](SceneObject&, SceneObject& w) { return tween::Fade(TweenWorld::Group(w), 1, 1.0).From(0.0f).SetDelay(0.5); },
     {0, 0, 0, 0},
     {1, 0, 0, 0}},
};

class FromTween : public TweenTest, public ::testing::WithParamInterface<FromCase> {};

TEST_P(FromTween, ShowsTheFromValueAtOnceAndRunsBackToTheCurrentValue) {
  const FromCase& c = GetParam();
  SceneObject& body = Body();
  SceneObject& widget = Widget();
  Tween t = c.play(body, widget);
  ExpectNear(c.read(body, widget), c.shownAtOnce, 1e-5f, "right after From");
  while (t.IsActive() && frame < 200) Frame();
  ExpectNear(c.read(body, widget), c.end, 1e-5f, "at the end");
  EXPECT_TRUE(t.IsComplete());
}

INSTANTIATE_TEST_SUITE_P(Tween, FromTween, ::testing::ValuesIn(kFromCases), CaseName());

TEST_F(TweenTest, FromWithDelayKeepsTheFromValueUntilTheDelayEnds) {
  SceneObject& body = Body("body", {3, 0, 0});
  // The end is 3, the position when From was called, and not the 0 given to LocalMoveX. Half way
  // is -5 + 0.5 * 8 = -1.
  tween::LocalMoveX(body.GetTransform(), 0, 1.0).From(-5.0f).SetDelay(0.5).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_EQ(X(body), -5.0f);
  Frames(30);
  EXPECT_NEAR(X(body), -1.0f, 1e-3) << "half way from -5 back to 3";
  Frames(30);
  EXPECT_EQ(X(body), 3.0f);
}

// --- loops -------------------------------------------------------------------------------

TEST_F(TweenTest, EndlessLoopJumpsBackToTheStartEveryLoopAndNeverCompletes) {
  SceneObject& body = Body();
  int completed = 0;
  Tween t = tween::LocalMoveX(body.GetTransform(), 10, 1.0).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
    ++completed;
  });
  for (int loop = 0; loop < 5; ++loop) {
    Frames(30);
    EXPECT_NEAR(X(body), 5, 1e-3) << "loop " << loop << " half way";
    // Frame 59 of a loop is the highest x seen, about 9.83. The next frame lands on the loop's
    // end, which already counts as the start of the next one, so 10 is not shown.
    Frames(29);
    EXPECT_NEAR(X(body), 10 * 59.0f / 60, 1e-3) << "loop " << loop << " last frame";
    Frame();
    EXPECT_NEAR(X(body), 0, 1e-3) << "loop " << loop << " restarts at the start value";
  }
  Frame();
  EXPECT_NEAR(X(body), 10.0f / 60, 1e-3);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completed, 0);
  // Elapsed adds up over the loops, 301 frames so far, and does not restart with each one.
  EXPECT_NEAR(t.Elapsed(), 301.0 / 60, 1e-9);
}

TEST_F(TweenTest, EndlessLoopCarriesTimeLeftOverPastTheLoopEnd) {
  SceneObject& body = Body();
  tween::LocalMoveX(body.GetTransform(), 10, 1.0).SetEase(Ease::Linear).SetLoops(-1);
  // x is 10 times the fraction of the current second: 2.25 s gives 2.5. Jumping to the start
  // without the remainder would show 0 at 1.5 s instead of 5.
  const float expected[] = {7.5f, 5.0f, 2.5f, 0.0f, 7.5f};  // after 0.75, 1.5, 2.25, 3.0, 3.75 s
  for (float x : expected) {
    tweens.Update(0.75);
    EXPECT_NEAR(X(body), x, 1e-4);
  }
}

TEST_F(TweenTest, FiniteLoopsRestartThenCompleteOnceAtTheEndOfTheLast) {
  SceneObject& body = Body();
  int completed = 0;
  Tween t = tween::LocalMoveX(body.GetTransform(), 10, 1.0).SetLoops(3).OnComplete([&] { ++completed; });
  // Two loops of 60 frames. The third starts at once, so x is back at 0 rather than resting at 10.
  Frames(120);
  EXPECT_NEAR(X(body), 0, 1e-4) << "third loop starts from the start value";
  Frames(59);
  EXPECT_LT(X(body), 10.0f);
  EXPECT_EQ(completed, 0);
  Frame();
  EXPECT_EQ(X(body), 10.0f);
  EXPECT_EQ(completed, 1);
  // The handle still answers after completion, with the total of the three loops.
  EXPECT_NEAR(t.Elapsed(), 3.0, 1e-9);
  Frames(60);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoLoopsPlayBackwardAndEndWhereTheLastLoopEnds) {
  SceneObject& body = Body();
  tween::LocalMoveX(body.GetTransform(), 10, 1.0).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  tweens.Update(0.75);
  EXPECT_NEAR(X(body), 7.5f, 1e-4);
  // At 1.25 s the tween is 0.25 s into the way back, so 10 - 2.5 = 7.5, the same as at 0.75 s. A
  // loop that restarted would show 2.5.
  tweens.Update(0.5);
  EXPECT_NEAR(X(body), 7.5f, 1e-4) << "a quarter into the way back";
  tweens.Update(0.75);
  EXPECT_EQ(X(body), 0.0f) << "two loops end back at the start";
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// --- game time ---------------------------------------------------------------------------

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndTheirDelays) {
  SceneObject& a = Body("a");
  SceneObject& b = Body("b");
  Tween running = tween::LocalMoveX(a.GetTransform(), 10, 1.0);
  Tween delayed = tween::LocalMoveX(b.GetTransform(), 10, 1.0).SetDelay(1.0);
  // Brings both to their middle: one tween has 30 of its 60 frames left, the other 30 frames of
  // its delay.
  Frames(30);
  const float held = X(a);
  scene.GetClock().SetTimeScale(0);
  // Ten real seconds pass, but the clock's game delta is 0, so neither the tween nor the delay may
  // use up time.
  Frames(600);
  EXPECT_EQ(X(a), held);
  EXPECT_EQ(X(b), 0.0f);
  EXPECT_TRUE(running.IsActive());
  scene.GetClock().SetTimeScale(1);
  Frames(29);
  EXPECT_TRUE(running.IsActive());
  Frame();
  EXPECT_EQ(X(a), 10.0f);
  EXPECT_FALSE(running.IsActive());
  EXPECT_NEAR(X(b), 0.0f, 1e-4) << "the delay ends exactly now";
  // The delay ended on the 60th frame that counted, so the second tween needs 60 more to finish.
  Frames(60);
  EXPECT_EQ(X(b), 10.0f);
}

TEST_F(TweenTest, HalfTimeScaleTakesTwiceTheFrames) {
  SceneObject& body = Body();
  int completed = 0;
  tween::LocalMoveX(body.GetTransform(), 10, 1.0).OnComplete([&] { ++completed; });
  // Set after the tween was created: the scale acts on each frame's delta, so a running tween
  // feels it. 120 frames of 1/120 s make up the 1 s.
  scene.GetClock().SetTimeScale(0.5);
  Frames(119);
  EXPECT_EQ(completed, 0);
  Frame();
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, NewerTweenOnTheSamePropertyIsAppliedAfterTheOlder) {
  SceneObject& body = Body();
  Tween older = tween::LocalMoveX(body.GetTransform(), 100, 2.0).SetEase(Ease::Linear);
  tween::LocalMoveX(body.GetTransform(), -10, 0.5).SetEase(Ease::Linear);
  // The older tween alone would put x at 12.5 here. The bound is loose because half way is -5 from
  // a start of 0, but about -4.6 if the start is read after the older tween's first step to 0.83.
  Frames(15);
  EXPECT_LT(X(body), -4.0f) << "the newer one wins while both run";
  Frames(15);
  EXPECT_EQ(X(body), -10.0f);
  EXPECT_TRUE(older.IsActive()) << "starting a tween does not stop the one already on the property";
  // The older tween works out its value from its own start and time, so x jumps from -10 to 25.8
  // instead of moving on from where the newer one ended.
  Frame();
  EXPECT_NEAR(X(body), 100 * 31.0f / 120, 1e-3) << "the older one drives it again";
}

}  // namespace
}  // namespace tweentest
