// Routines: waits in game and real time, cancellation by deactivation, destroy and StopAll.
#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace {

using engine::Routine;
using engine::Scene;
using engine::SceneObject;

class Host : public engine::Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = &scene.CreateObject({.name = "host"});
    host = &object->AddComponent<Host>();
    scene.Load();
  }
  // Each step depends on the one before: the clock moves first, so updates and routines read this
  // frame's time, and the scene's end-of-frame work comes last. With the default dt, 60 calls add
  // up to one second of real time.
  void Frame(double dt = 1.0 / 60) {
    scene.GetClock().BeginFrame(dt);
    scene.UpdateComponents();
    scene.RunRoutines();
    scene.EndFrame();
  }
  Scene scene;
  SceneObject* object = nullptr;
  Host* host = nullptr;
};

// Counts before it waits, so the counter runs one ahead of the frames: 1 after the start, 3 after
// two frames. The loop has no end of its own, and the counter is held by reference, so it must
// outlive the last resume.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::WaitFrame();
  }
}

// Picks the wait by clock: the real one ignores the time scale, the game one follows it. The count
// goes up once, after the wait, so 0 means still waiting or dropped.
Routine AfterSeconds(double seconds, bool real, int& fired) {
  if (real) {
    co_await engine::WaitRealSeconds(seconds);
  } else {
    co_await engine::WaitSeconds(seconds);
  }
  ++fired;
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  int counter = 0;
  host->StartRoutine(CountFrames(counter));
  EXPECT_EQ(counter, 1);
  Frame();
  Frame();
  EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, ZeroSecondWaitLastsOneFrame) {
  int fired = 0;
  host->StartRoutine(AfterSeconds(0, false, fired));
  EXPECT_EQ(fired, 0) << "never inside the call that started it";
  Frame();
  EXPECT_EQ(fired, 1);
}

struct WaitCase {
  const char* name;
  double timeScale;
  bool real;
  double seconds;
  int framesUntilFired;  // -1: never within the test's 300 frames
};

class WaitTiming : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// A frame adds timeScale / 60 s of game time. At half speed 1 s therefore takes 120 frames, and at
// scale 0 it never comes. Real waits ignore the scale: 0.5 s is 30 frames even at double speed.
TEST_P(WaitTiming, FiresOnTheFrameItsTimeIsReached) {
  const WaitCase& c = GetParam();
  scene.GetClock().SetTimeScale(c.timeScale);
  int fired = 0;
  host->StartRoutine(AfterSeconds(c.seconds, c.real, fired));
  int frames = 0;
  // The frame limit ends the paused case, whose wait cannot finish. At 300 it is twice the longest
  // finite case, 150 frames.
  while (fired == 0 && frames < 300) {
    Frame();
    ++frames;
  }
  // A wait that has not fired becomes -1, so running out of frames cannot be mistaken for firing
  // on frame 300.
  EXPECT_EQ(fired == 0 ? -1 : frames, c.framesUntilFired);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, WaitTiming,
    ::testing::Values(WaitCase{"game_1s", 1.0, false, 1.0, 60}, WaitCase{"game_half_speed", 0.5, false, 1.0, 120},
                      WaitCase{"game_paused", 0.0, false, 1.0, -1}, WaitCase{"real_paused", 0.0, true, 1.0, 60},
                      WaitCase{"real_double_speed", 2.0, true, 0.5, 30}, WaitCase{"game_2_5s", 1.0, false, 2.5, 150}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

TEST_F(RoutineTest, DeactivatingTheHostDropsItsRoutinesForGood) {
  int fired = 0;
  // One second of the 2.5 passes before the host goes inactive. The 200 frames afterwards are
  // about 3.3 s, enough both for the 1.5 s left over and for a full 2.5 s from the beginning, so a
  // routine that was resumed or restarted would show up.
  host->StartRoutine(AfterSeconds(2.5, false, fired));
  for (int i = 0; i < 60; ++i) Frame();
  object->SetActive(false);
  object->SetActive(true);  // coming back does not revive what was dropped
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(fired, 0);
  // Checks that the routine is no longer registered for the host, which a fired count of 0 alone
  // would not tell from one that is merely held.
  EXPECT_EQ(scene.Routines().CountFor(host), 0u);
}

TEST_F(RoutineTest, DeactivatingAnAncestorDropsTheRoutine) {
  SceneObject& child = scene.CreateObject({.name = "child", .parent = object});
  Host& childHost = child.AddComponent<Host>();
  int fired = 0;
  childHost.StartRoutine(AfterSeconds(0.5, false, fired));
  // Only the parent is switched off; the child that owns the routine is not touched directly. The
  // 60 frames are twice the wait of 0.5 s.
  object->SetActive(false);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(fired, 0);
}

TEST_F(RoutineTest, DestroyingTheHostDropsTheRoutine) {
  int fired = 0;
  host->StartRoutine(AfterSeconds(0.1, false, fired));
  // The object and its component are gone after this call, so the fixture's object and host
  // pointers must not be used again in this test.
  scene.DestroyImmediate(*object);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(fired, 0);
}

TEST_F(RoutineTest, StopAllStopsOnlyThisHost) {
  SceneObject& other = scene.CreateObject({.name = "other"});
  Host& otherHost = other.AddComponent<Host>();
  int mine = 0;
  int theirs = 0;
  host->StartRoutine(AfterSeconds(0.1, false, mine));
  // Both routines have the same wait, so the other host's count of 1 proves that 30 frames were
  // enough for mine to fire too, had it not been stopped.
  otherHost.StartRoutine(AfterSeconds(0.1, false, theirs));
  host->StopAllRoutines();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
}

Routine DeactivateSelfThenContinue(SceneObject& object, int& after) {
  co_await engine::WaitFrame();
  // Runs from inside the routine pass, so the host's routines are dropped while one of them is
  // still executing. The body goes on to its next wait, and the increment after that must not be
  // reached.
  object.SetActive(false);
  co_await engine::WaitFrame();
  ++after;
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnHostEndsSafely) {
  int after = 0;
  host->StartRoutine(DeactivateSelfThenContinue(*object, after));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(after, 0);
}

Routine Inner(std::vector<int>& trace) {
  trace.push_back(1);
  co_await engine::WaitFrame();
  trace.push_back(2);
}

Routine Outer(std::vector<int>& trace) {
  trace.push_back(0);
  // Starts Inner within the same call, up to its own wait, which is why the trace already holds 0
  // and 1 before a frame has run.
  co_await Inner(trace);
  trace.push_back(3);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  std::vector<int> trace;
  host->StartRoutine(Outer(trace));
  EXPECT_EQ(trace, (std::vector<int>{0, 1}));
  // One frame is enough for both: Inner resumes, adds 2 and ends, and Outer goes on in the same
  // pass to add 3. Handing control back costs no extra frame.
  Frame();
  EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 3}));
}

Routine StartsAnother(Host& host, int& counter) {
  host.StartRoutine(CountFrames(counter));
  co_return;
}

TEST_F(RoutineTest, RoutineStartedDuringThePassWaitsForTheNextFrame) {
  int counter = 0;
  // The host and counter come in as parameters because a coroutine keeps those in its own frame.
  // Captures would live in the lambda object, which would then have to outlive each resume.
  auto starter = [](Host& h, int& c) -> Routine {
    co_await engine::WaitFrame();
    h.StartRoutine(CountFrames(c));
  };
  host->StartRoutine(starter(*host, counter));
  // The pass resumes the starter, whose new routine counts to 1 at once. If the same pass also
  // resumed the newcomer, the counter would be 2 here.
  Frame();
  EXPECT_EQ(counter, 1) << "ran up to its first wait when started";
  Frame();
  EXPECT_EQ(counter, 2);
  (void)StartsAnother;
}

TEST_F(RoutineTest, InactiveHostStartsNothing) {
  object->SetActive(false);
  int counter = 0;
  // Calling CountFrames only creates the routine; its body would first run inside StartRoutine. A
  // refused start returns 0 and leaves the counter alone.
  EXPECT_EQ(host->StartRoutine(CountFrames(counter)), 0u);
  EXPECT_EQ(counter, 0);
}

}  // namespace
