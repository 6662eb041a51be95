// The animator as the knife's sweep uses it: frame-exact poses, replays from a press, states
// that do not exist, short-way rotations, child tracks, and objects that go inactive or die
// mid-clip. Frames last 1/16 s so game times add up exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using engine::animation::AnimationClip;
using engine::animation::Animator;

constexpr double kFrame = 1.0 / 16;

// Runs a callback in its update: a press handler, or code that destroys things, placed before
// or after the animator in creation order.
class Hook : public engine::Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void OnUpdate() override {
    if (onUpdate) onUpdate();
  }
};

// A half-second sweep: moves (0,0,0) → (1,2,0) at 0.25 s → (3,2,0) at 0.5 s and turns 0° → 90°
// about Z over the whole clip. The keys go in out of order; the clip sorts them.
std::shared_ptr<AnimationClip> Sweep() {
  auto clip = std::make_shared<AnimationClip>("Sweep", 0.5f);
  clip->PositionAt(0.5f, {3, 2, 0}).PositionAt(0.0f, {0, 0, 0}).PositionAt(0.25f, {1, 2, 0});
  clip->EulerAt(0.0f, {0, 0, 0}).EulerAt(0.5f, {0, 0, 90});
  return clip;
}

struct LogCapture {
  std::vector<std::pair<engine::device::Level, std::string>> lines;
  LogCapture() {
    engine::device::SetLogSink(
        [this](engine::device::Level level, std::string_view m) { lines.emplace_back(level, std::string(m)); });
  }
  ~LogCapture() { engine::device::SetLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};

// A loaded scene run frame by frame as the runtime runs it (no tweens or physics here).
class World {
 public:
  World() { scene.Load(); }

  void Frame(double delta = kFrame) {
    scene.GetClock().BeginFrame(delta);
    scene.UpdateComponents();
    scene.RunRoutines();
    scene.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  /// A knife object with an animator holding "Cut" (the sweep, once) and "Spin" (the sweep,
  /// looping).
  Animator& Knife(SceneObject* parent = nullptr) {
    knife = &scene.CreateObject({.name = "Knife", .parent = parent});
    Animator& animator = knife->AddComponent<Animator>();
    auto clip = Sweep();
    animator.AddState("Cut", clip);
    animator.AddState("Spin", clip, true);
    return animator;
  }
  Hook& AddHook(std::function<void()> onUpdate) {
    Hook& hook = scene.CreateObject({.name = "Hook"}).AddComponent<Hook>();
    hook.onUpdate = std::move(onUpdate);
    return hook;
  }
  Vec3 KnifePosition() const { return knife->GetTransform().LocalPosition(); }
  Quat KnifeRotation() const { return knife->GetTransform().LocalRotation(); }

  engine::Scene scene;
  SceneObject* knife = nullptr;
};

class AnimatorTest : public ::testing::Test, public World {};

// Same rotation (q or −q) within a small angle.
void ExpectRotation(const Quat& actual, const Quat& expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-6f)
      << "got (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

Quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3{0, 0, 1}); }

void ExpectPosition(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(AnimatorFrames, PoseAfterEachNumberOfFramesIsExact) {
  struct Case {
    const char* state;
    int frames;  // after the frame of the Play
    double time;
    Vec3 position;
    float degrees;
    bool playing;
    double delta = kFrame;
  };
  const Case cases[] = {
      {"Cut", 0, 0.0, {0, 0, 0}, 0, true},           // the Play's own frame: the first pose
      {"Cut", 2, 0.125, {0.5f, 1, 0}, 22.5f, true},  // between keys
      {"Cut", 4, 0.25, {1, 2, 0}, 45, true},         // at a key
      {"Cut", 6, 0.375, {2, 2, 0}, 67.5f, true},
      {"Cut", 8, 0.5, {3, 2, 0}, 90, false},              // the end: the last keys, stopped
      {"Cut", 13, 0.5, {3, 2, 0}, 90, false},             // past the end: holds
      {"Cut", 3, 0.5, {3, 2, 0}, 90, false, 3 * kFrame},  // a long frame overshoots the end: clamped
      {"Spin", 8, 0.0, {0, 0, 0}, 0, true},               // a loop wraps to its start
      {"Spin", 10, 0.125, {0.5f, 1, 0}, 22.5f, true},
      {"Spin", 21, 0.3125, {1.5f, 2, 0}, 56.25f, true},  // two wraps on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " after " + std::to_string(c.frames) + " frames");
    World w;
    Animator& animator = w.Knife();
    w.AddHook([&animator, &c, first = true]() mutable {
      if (first) animator.Play(c.state);
      first = false;
    });
    w.Frame();
    for (int i = 0; i < c.frames; ++i) w.Frame(c.delta);
    EXPECT_EQ(animator.CurrentState(), c.state);
    EXPECT_DOUBLE_EQ(animator.Time(), c.time);
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), c.time / 0.5);
    EXPECT_EQ(animator.IsPlaying(), c.playing);
    ExpectPosition(w.KnifePosition(), c.position);
    ExpectRotation(w.KnifeRotation(), AboutZ(c.degrees));
  }
}

// A press handler created before the animator and one created after it give the same poses:
// the frame of the Play never advances the clip.
class AnimatorPlayOrderTest : public AnimatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnimatorPlayOrderTest, PlayRestartsFromTheStartEvenWhenTheSameStatePlays) {
  const bool pressBeforeAnimator = GetParam();
  bool press = false;
  Animator* animator = nullptr;
  if (pressBeforeAnimator)
    AddHook([&] {
      if (press) animator->Play("Cut");
    });
  animator = &Knife();
  if (!pressBeforeAnimator)
    AddHook([&] {
      if (press) animator->Play("Cut");
    });

  press = true;
  Frame();
  press = false;
  Frames(3);
  EXPECT_DOUBLE_EQ(animator->Time(), 3 * kFrame);

  // A press in each of several frames holds the first pose.
  press = true;
  for (int i = 0; i < 4; ++i) {
    Frame();
    EXPECT_DOUBLE_EQ(animator->Time(), 0.0);
    ExpectPosition(KnifePosition(), {0, 0, 0});
  }
  press = false;
  Frame();
  EXPECT_DOUBLE_EQ(animator->Time(), kFrame);

  // A press after the clip ended plays it again.
  Frames(20);
  ASSERT_FALSE(animator->IsPlaying());
  press = true;
  Frame();
  EXPECT_TRUE(animator->IsPlaying());
  ExpectPosition(KnifePosition(), {0, 0, 0});
  press = false;
  Frames(2);
  ExpectPosition(KnifePosition(), {0.5f, 1, 0});
}

INSTANTIATE_TEST_SUITE_P(PressOrder, AnimatorPlayOrderTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "PressFirst" : "AnimatorFirst"; });

TEST_F(AnimatorTest, UnknownStateLogsAnErrorAndChangesNothing) {
  Animator& animator = Knife();
  knife->GetTransform().SetLocalPosition({7, 7, 7});
  {
    LogCapture log;
    animator.Play("Nope");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::device::Level::Error);
    EXPECT_NE(log.lines[0].second.find("Nope"), std::string::npos);
  }
  EXPECT_EQ(animator.CurrentState(), "");
  EXPECT_FALSE(animator.IsPlaying());
  Frame();
  ExpectPosition(KnifePosition(), {7, 7, 7});

  animator.Play("Cut");
  Frames(2);
  {
    LogCapture log;
    animator.Play("cut");  // names are exact
    EXPECT_EQ(log.lines.size(), 1u);
  }
  EXPECT_EQ(animator.CurrentState(), "Cut");
  EXPECT_TRUE(animator.IsPlaying());
  EXPECT_DOUBLE_EQ(animator.Time(), 2 * kFrame);
  Frame();
  EXPECT_DOUBLE_EQ(animator.Time(), 3 * kFrame);
}

TEST(AnimationClipTest, RotationInterpolatesTheShortWay) {
  struct Case {
    const char* name;
    Quat from;
    Quat to;
    Quat halfway;
  };
  const Case cases[] = {
      // 350° to 10° crosses 0°, a turn of 20°, not 340° the long way through 180°.
      {"across zero", AboutZ(350), AboutZ(10), AboutZ(0)},
      // The same rotation given as −q must not send the turn the long way round.
      {"negated key", AboutZ(0), -AboutZ(90), AboutZ(45)},
      {"about Y", glm::angleAxis(glm::radians(170.0f), Vec3{0, 1, 0}),
       glm::angleAxis(glm::radians(-170.0f), Vec3{0, 1, 0}), glm::angleAxis(glm::radians(180.0f), Vec3{0, 1, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationClip clip("Turn", 1.0f);
    clip.RotationAt(0, c.from).RotationAt(1, c.to);
    ExpectRotation(AnimationClip::Sample(clip.Tracks()[0].rotation, 0.5f), c.halfway);
  }
  // Euler keys go through the same rule.
  AnimationClip euler("Turn", 1.0f);
  euler.EulerAt(0, {0, 0, 350}).EulerAt(1, {0, 0, 10});
  ExpectRotation(AnimationClip::Sample(euler.Tracks()[0].rotation, 0.25f), AboutZ(355));
}

TEST_F(AnimatorTest, ChildTrackMovesTheNamedChildOnly) {
  SceneObject& holder = scene.CreateObject({.name = "Holder"});
  SceneObject& blade = scene.CreateObject({.name = "Blade", .parent = &holder});
  SceneObject& tip = scene.CreateObject({.name = "Tip", .parent = &blade});
  SceneObject& other = scene.CreateObject({.name = "Tip", .parent = &holder});  // same name, not on the path
  holder.GetTransform().SetLocalPosition({5, 0, 0});
  auto clip = std::make_shared<AnimationClip>("Tips", 1.0f);
  clip->PositionAt(0, {0, 0, 0}, "Blade/Tip").PositionAt(1, {0, 4, 0}, "Blade/Tip");
  clip->EulerAt(0, {0, 0, 0}, "Blade").EulerAt(1, {0, 0, 90}, "Blade");
  Animator& animator = holder.AddComponent<Animator>();
  animator.AddState("Tips", clip);
  animator.Play("Tips");
  Frames(8);  // half a second

  ExpectPosition(tip.GetTransform().LocalPosition(), {0, 2, 0});
  ExpectRotation(blade.GetTransform().LocalRotation(), AboutZ(45));
  ExpectPosition(blade.GetTransform().LocalPosition(), {0, 0, 0});
  ExpectPosition(holder.GetTransform().LocalPosition(), {5, 0, 0});
  ExpectPosition(other.GetTransform().LocalPosition(), {0, 0, 0});
  // The child's world position follows its animated parent's turn: (0,2,0) turned 45° about Z.
  ExpectPosition(tip.GetTransform().Position(), {5 - 2 * std::sqrt(0.5f), 2 * std::sqrt(0.5f), 0});
}

TEST_F(AnimatorTest, MissingChildWarnsOnPlayAndTheRestStillPlays) {
  Animator& animator = Knife();
  auto clip = std::make_shared<AnimationClip>(*Sweep());
  clip->PositionAt(0, {1, 1, 1}, "Handle");
  animator.AddState("Cut", clip);
  LogCapture log;
  animator.Play("Cut");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].first, engine::device::Level::Warning);
  EXPECT_NE(log.lines[0].second.find("Handle"), std::string::npos);
  Frames(4);
  ExpectPosition(KnifePosition(), {1, 2, 0});
}

TEST_F(AnimatorTest, DoesNotAdvanceWhileInactiveOrDisabledOrTimeIsStopped) {
  SceneObject& table = scene.CreateObject({.name = "Table"});
  Animator& animator = Knife(&table);
  animator.Play("Cut");
  Frames(2);

  table.SetActive(false);  // an inactive parent stops it too
  Frames(3);
  EXPECT_DOUBLE_EQ(animator.Time(), 2 * kFrame);
  ExpectPosition(KnifePosition(), {0.5f, 1, 0});
  table.SetActive(true);

  animator.SetEnabled(false);
  Frames(3);
  EXPECT_DOUBLE_EQ(animator.Time(), 2 * kFrame);
  animator.SetEnabled(true);

  scene.GetClock().SetTimeScale(0);
  Frames(3);
  EXPECT_DOUBLE_EQ(animator.Time(), 2 * kFrame);
  scene.GetClock().SetTimeScale(0.5);
  Frames(4);
  EXPECT_DOUBLE_EQ(animator.Time(), 4 * kFrame);
  ExpectPosition(KnifePosition(), {1, 2, 0});
  EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(AnimatorTest, StopHoldsThePoseAndTheState) {
  Animator& animator = Knife();
  animator.Play("Spin");
  Frames(2);
  animator.Stop();
  Frames(5);
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_EQ(animator.CurrentState(), "Spin");
  EXPECT_DOUBLE_EQ(animator.Time(), 2 * kFrame);
  ExpectPosition(KnifePosition(), {0.5f, 1, 0});
}

// Destroying the animated object, or a tracked child, mid-clip touches no freed memory (the
// sanitizer builds check) and leaves the rest playing.
TEST(AnimatorLifetime, DestroyingMidClipIsSafe) {
  struct Case {
    const char* name;
    bool immediate;
    bool child;
  };
  const Case cases[] = {
      {"object at end of frame", false, false},
      {"object at once, before the animator's update", true, false},
      {"child at end of frame", false, true},
      {"child at once, before the animator's update", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    engine::Scene& scene = w.scene;
    bool kill = false;
    SceneObject* victim = nullptr;
    w.AddHook([&] {
      if (!kill || victim == nullptr) return;
      if (c.immediate) {
        scene.DestroyImmediate(*victim);
      } else {
        scene.Destroy(*victim);
      }
      victim = nullptr;
    });
    SceneObject& holder = scene.CreateObject({.name = "Holder"});
    SceneObject& tip = scene.CreateObject({.name = "Tip", .parent = &holder});
    auto clip = std::make_shared<AnimationClip>("Both", 1.0f);
    clip->PositionAt(0, {0, 0, 0}).PositionAt(1, {8, 0, 0});
    clip->PositionAt(0, {0, 0, 0}, "Tip").PositionAt(1, {0, 8, 0}, "Tip");
    Animator& animator = holder.AddComponent<Animator>();
    animator.AddState("Both", clip);
    animator.Play("Both");
    w.Frames(2);
    victim = c.child ? &tip : &holder;
    kill = true;
    w.Frames(4);
    if (c.child) {
      EXPECT_EQ(holder.Find("Tip"), nullptr);
      EXPECT_DOUBLE_EQ(animator.Time(), 6 * kFrame);
      ExpectPosition(holder.GetTransform().LocalPosition(), {3, 0, 0});
    } else {
      EXPECT_EQ(scene.Find("Holder"), nullptr);
    }
  }
}

}  // namespace
