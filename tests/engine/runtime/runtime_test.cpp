// The game loop through the test harness: the order of a frame's phases, fixed steps against
// game time, runs bounded by game time, and input reaching the UI as a player's would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/runtime/main_thread_queue.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweening.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/test_game.h"

namespace {

using engine::Scene;
using engine::Vec2;
using Log = std::vector<std::string>;

// Notes the phases it sees in the frame after the test arms it: its update, and a routine that
// resumes once per frame.
class PhaseProbe : public engine::Component {
 public:
  // Borrowed from the test. It must be set before armed becomes true, because both phases write
  // through it without a check.
  Log* log = nullptr;
  bool armed = false;

 protected:
  void OnStart() override { StartRoutine(EveryFrame()); }
  void OnUpdate() override {
    if (armed) log->push_back("update");
  }

 private:
  // Waits before it looks at armed, so the run up to the first wait, made when OnStart starts it,
  // notes nothing. After that it adds at most one entry per frame.
  engine::Routine EveryFrame() {
    while (true) {
      co_await engine::WaitFrame();
      if (armed) log->push_back("routine");
    }
  }
};

TEST(Runtime, Frame_RunsItsPhasesInOrder) {
  Log log;
  support::TestGame game;
  Scene& scene = game.GetScene();
  auto& probe = scene.CreateObject({.name = "Probe"}).AddComponent<PhaseProbe>();
  probe.log = &log;
  auto& doomed = scene.CreateObject({.name = "Doomed"});
  // Watches the object without keeping it alive. After the destroy the plain reference is no
  // longer valid, so the final check goes through this one.
  const engine::Ref<engine::SceneObject> doomedRef(doomed);
  game.StepFrames(1);  // 0.017 s: no fixed step is due yet

  game.GetRuntime().AddFixedStep([&](double) {
    if (probe.armed) log.push_back("fixed");
  });
  // Arming from the queue lets the log begin at the first phase of the next frame. Whatever runs
  // later in that frame finds the probe armed, and the exact comparison at the end also catches a
  // phase that runs twice.
  scene.GetService<engine::runtime::MainThreadQueue>().Post([&] {
    log.push_back("queued");
    probe.armed = true;
    scene.Destroy(doomed);
    // Created before the frame's tween phase, so it gets its first update in that same frame. Its
    // length of 1 s keeps it from finishing there.
    engine::tween::To([] { return 0.0f; }, [&log](float) { log.push_back("tween"); }, 1.0f, 1.0);
  });
  game.StepFrames(1);  // 0.033 s: the first fixed step falls due
  EXPECT_EQ(log, (Log{"queued", "fixed", "update", "routine", "tween"}));
  EXPECT_FALSE(doomedRef) << "the end-of-frame destroy ran";
}

TEST(Runtime, FixedSteps_FollowGameTimeAndItsScale) {
  struct Case {
    double timeScale;
    int frames;
    int steps;
  };
  // Steps due are frames / 60 * scale / 0.02. So 60 frames at scale 1 and 30 at scale 2 are both
  // one game second, or 50 steps, and 6 frames are 0.1 s, or 5 steps. Each case gets a new game,
  // so no leftover time carries over.
  for (const Case& c : {Case{1.0, 60, 50}, Case{0.0, 60, 0}, Case{2.0, 30, 50}, Case{1.0, 6, 5}}) {
    support::TestGame game;
    int steps = 0;
    game.GetRuntime().AddFixedStep([&steps](double dt) {
      EXPECT_DOUBLE_EQ(dt, 0.02);
      ++steps;
    });
    game.GetScene().GetClock().SetTimeScale(c.timeScale);
    game.StepFrames(c.frames);
    EXPECT_EQ(steps, c.steps) << "time scale " << c.timeScale << ", " << c.frames << " frames";
  }
}

TEST(Runtime, FixedSteps_ALongStallIsCappedNotReplayed) {
  support::TestGame game;
  int steps = 0;
  game.GetRuntime().AddFixedStep([&steps](double) { ++steps; });
  game.GetScene().GetClock().SetTimeScale(60.0);  // each 1/60 s frame is one game second: 50 steps due
  game.StepFrames(1);
  // Of the 50 steps due, 8 run and the other 42 are dropped.
  EXPECT_EQ(steps, 8);
  game.GetScene().GetClock().SetTimeScale(1.0);
  // Game time goes from 1.0 to about 1.017, short of the next step at 1.02. Any step here would
  // have to come from the dropped ones. The two frames after this reach 1.05 and pass 1.02 and
  // 1.04.
  game.StepFrames(1);
  EXPECT_EQ(steps, 8) << "the dropped steps are not made up later";
  game.StepFrames(2);
  EXPECT_EQ(steps, 10) << "then one step per 0.02 s again (at 1.02 and 1.04)";
}

TEST(Runtime, RunFor_EndsByGameTimeAndEvenWhileTimeIsHeld) {
  support::TestGame game;
  game.StepSeconds(1.0);
  EXPECT_EQ(game.GetScene().GetClock().FrameCount(), 60u);
  // Sixty additions of 1/60 need not give exactly 1, hence the tolerance.
  EXPECT_NEAR(game.Time(), 1.0, 1e-9);

  game.GetScene().GetClock().SetTimeScale(0.0);
  game.StepSeconds(0.5);  // would never end if only game time counted
  // With game time held, the run is measured in real time: 0.5 s is 30 frames on top of the first
  // 60, while the game time stays at 1.
  EXPECT_EQ(game.GetScene().GetClock().FrameCount(), 90u);
  EXPECT_NEAR(game.Time(), 1.0, 1e-9);

  game.GetScene().GetClock().SetTimeScale(1.0);
  game.StepSeconds(0);
  EXPECT_EQ(game.GetScene().GetClock().FrameCount(), 91u) << "a run of 0 s is still one frame";
}

TEST(Runtime, Frame_EndsWhenThePlayerQuits) {
  support::TestGame game;
  // The quit request belongs to the headless backend, so the cast relies on the test game running
  // on one.
  auto& backend = static_cast<engine::backend::HeadlessBackend&>(game.GetRuntime().GetBackend());
  backend.RequestQuit();
  // False tells the caller to leave its loop. The frame count of 0 shows that the quit is noticed
  // before the clock begins a frame.
  EXPECT_FALSE(game.GetRuntime().Frame(false));
  EXPECT_EQ(game.GetScene().GetClock().FrameCount(), 0u) << "nothing of a quit frame runs";
}

TEST(Runtime, Tweens_FollowTheClocksGameTime) {
  support::TestGame game;
  auto& object = game.GetScene().CreateObject({.name = "Mover"});
  auto tween = engine::tween::LocalMoveX(object.GetTransform(), 10.0f, 1.0).SetEase(engine::tween::Ease::Linear);
  game.GetScene().GetClock().SetTimeScale(0.5);
  // The run is measured in game time, so at half speed it takes 120 frames. The tween reads the
  // same clock and ends with the run; on real time it would have finished after 60.
  game.StepSeconds(1.0);  // one second of game time is two of real time
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 10.0f);
  EXPECT_EQ(game.GetScene().GetClock().FrameCount(), 120u);
}

class HarnessInput : public ::testing::Test {
 protected:
  HarnessInput()
      : game({.build = [this](Scene& scene) {
          auto& canvas = engine::ui::CreateCanvas(scene);
          auto& buttonObject = engine::ui::CreateImage(
              scene, {.name = "Ok", .parent = &canvas, .position = {0, -400}, .size = {400, 200}});
          buttonObject.AddComponent<engine::ui::Button>().onClick.AddListener([this] { ++clicks; });
        }}) {}
  // Declared before the game on purpose of order: members are built top to bottom and destroyed in
  // reverse, so the counter exists for as long as the button's listener can reach it.
  int clicks = 0;
  support::TestGame game;
};

TEST_F(HarnessInput, Tap_OnAButtonClicksItOnceAndOffItNever) {
  game.Tap(game.CanvasToScreen({0, -400}));
  EXPECT_EQ(clicks, 1);
  game.Tap(game.CanvasToScreen({0, 400}));
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(game.Get("Canvas/Ok"), nullptr);
}

TEST_F(HarnessInput, Drag_OffTheButtonIsNoClick) {
  // Starts where the button sits and ends 600 canvas units away, far beyond the button's height of
  // 200. The press lands on the button and the release does not, which must not count as a click.
  const Vec2 path[] = {game.CanvasToScreen({0, -400}), game.CanvasToScreen({0, -200}), game.CanvasToScreen({0, 200})};
  game.Drag(path);
  EXPECT_EQ(clicks, 0);
}

TEST(Harness, EachGameHasItsOwnFreshStore) {
  {
    // The inner block ends this game before the next one is made. The value is written through the
    // global store and read through the game's own, which shows that they are the same store.
    support::TestGame game;
    engine::storage::CurrentStore().SetInt("Level", 7);
    EXPECT_EQ(game.Store().GetInt("Level", 0), 7);
  }
  support::TestGame game;
  EXPECT_EQ(engine::storage::CurrentStore().GetInt("Level", 0), 0);
}

TEST(Harness, StepUntil_StopsAsSoonAsTheConditionHolds) {
  support::TestGame game;
  const auto& clock = game.GetScene().GetClock();
  // The 100 is an upper limit on frames. The exact count of 5 shows that the condition is tested
  // after each frame and that no extra frame follows once it holds.
  EXPECT_TRUE(game.StepUntil([&] { return clock.FrameCount() == 5; }, 100));
  EXPECT_EQ(clock.FrameCount(), 5u);
}

}  // namespace
