// Key, the pin of world-space puzzles, on a small scene of its own: a main camera like the
// game's (10 scene units tall), a holder away from the origin and one pin, dragged by real
// pointer presses on its collider.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "game/minigames/fill_the_cup/key.h"
#include "tests/support/test_game.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::minigames::Key;

/// The holder's world position: the pin's limits are in its local units.
constexpr Vec3 kHolderAt{0.5f, -0.5f, 0};
/// Screen pixels per scene unit (960 px over 10 units).
constexpr float kPixelsPerUnit = 96;

struct PinDef {
  int type = Key::kAlongX;
  float min = 0;
  float max = 1;
};

class PinScene {
 public:
  explicit PinScene(PinDef def)
      : game({.build = [def](engine::Scene& scene) {
          auto& camera = scene.CreateObject({.name = "Main Camera"});
          camera.tag = engine::render::Camera::kMainCameraTag;
          camera.GetTransform().SetPosition({0, 0, -10});
          camera.AddComponent<engine::render::Camera>().orthographicSize = 5;
          auto& holder = scene.CreateObject({.name = "Holder"});
          holder.GetTransform().SetPosition(kHolderAt);
          auto& pin = scene.CreateObject({.name = "Pin", .parent = &holder});
          pin.AddComponent<engine::physics2d::BoxCollider2D>().size = {0.6f, 0.6f};
          auto& key = pin.AddComponent<Key>();
          key.type = def.type;
          key.min = def.min;
          key.max = def.max;
        }}) {
    game.StepFrames(1);
  }

  engine::SceneObject& Holder() { return *game.Get("Holder"); }
  engine::SceneObject& PinObject() { return *game.Get("Holder/Pin"); }
  Key& Pin() { return *PinObject().GetComponent<Key>(); }
  Vec3 Local() { return PinObject().GetTransform().LocalPosition(); }
  Vec2 Screen(Vec3 world) {
    const Vec3 p = engine::render::Camera::Main(game.GetScene())->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  std::size_t Tweens() { return game.GetScene().GetService<engine::tween::TweenManager>().ActiveCount(); }

  /// Presses on the pin and moves the pointer by `delta` scene units in `steps` frames; the
  /// press is held until Release.
  void Hold(Vec2 delta, int steps = 8) {
    const Vec3 start = PinObject().GetTransform().Position();
    pointer_ = Screen(start);
    game.Press(pointer_);
    MoveBy(delta, steps);
  }
  void MoveBy(Vec2 delta, int steps = 8) {
    const Vec2 from = pointer_;
    for (int i = 1; i <= steps; ++i) {
      game.Move(from + delta * kPixelsPerUnit * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    pointer_ = from + delta * kPixelsPerUnit;
  }
  void Release() { game.Release(pointer_); }
  void Drag(Vec2 delta, int steps = 8) {
    Hold(delta, steps);
    Release();
  }
  /// Hides and shows the holder again, as a minigame's Play does with its pieces.
  void Reenable() {
    Holder().SetActive(false);
    Holder().SetActive(true);
  }

  support::TestGame game;

 private:
  Vec2 pointer_{0, 0};
};

/// The pin's coordinate on the axis of its kind, and the direction it is pulled in.
struct Axis {
  int type;
  const char* name;
  Vec2 pull;  // one scene unit in the pulling direction
};
constexpr Axis kAxes[] = {
    {Key::kAlongX, "kind 2 (+X)", {1, 0}},
    {Key::kUp, "kind 1 (+Y)", {0, 1}},
    {Key::kDown, "kind 0 (-Y)", {0, -1}},
};
float Along(const Axis& axis, Vec3 local) { return axis.type == Key::kAlongX ? local.x : local.y; }
float Across(const Axis& axis, Vec3 local) { return axis.type == Key::kAlongX ? local.y : local.x; }

TEST(Key, FollowsTheFingerAlongItsAxisAndPushedBackStopsExactlyAtMin) {
  for (const Axis& axis : kAxes) {
    SCOPED_TRACE(axis.name);
    // The start limit is where the pin is loaded: 0 in the holder's units.
    PinScene pin({.type = axis.type, .min = 0, .max = axis.type == Key::kDown ? -5.0f : 5.0f});
    pin.Hold(axis.pull * 0.3f + Vec2(axis.pull.y, axis.pull.x) * 0.2f);
    EXPECT_NEAR(Along(axis, pin.Local()), Along(axis, Vec3(axis.pull * 0.3f, 0)), 1e-3f) << "follows the finger";
    EXPECT_EQ(Across(axis, pin.Local()), 0.0f) << "only along its own axis";
    EXPECT_TRUE(pin.Pin().Held());
    pin.MoveBy(-axis.pull * 1.3f);
    EXPECT_EQ(Along(axis, pin.Local()), 0.0f) << "never back past its start limit";
    pin.Release();
    EXPECT_FALSE(pin.Pin().Held());
    EXPECT_FALSE(pin.Pin().Released());
  }
}

TEST(Key, MovedExactlyToMaxStaysAndOnlyPastItFliesOn15UnitsOver1s) {
  for (const Axis& axis : kAxes) {
    SCOPED_TRACE(axis.name);
    PinScene pin({.type = axis.type, .min = 0, .max = axis.type == Key::kDown ? -5.0f : 5.0f});
    pin.Drag(axis.pull * 0.5f);
    const float reached = Along(axis, pin.Local());  // where this drag takes the pin
    pin.Reenable();
    ASSERT_EQ(Along(axis, pin.Local()), 0.0f);

    pin.Pin().max = reached;
    const std::size_t tweens = pin.Tweens();
    pin.Drag(axis.pull * 0.5f);
    EXPECT_EQ(Along(axis, pin.Local()), reached);
    EXPECT_FALSE(pin.Pin().Released()) << "exactly at its threshold it stays";
    EXPECT_EQ(pin.Tweens(), tweens);

    pin.Hold({0, 0}, 0);
    const double start = pin.game.Time();             // the fly-off moves from the frame that crosses
    pin.MoveBy(axis.pull * (2 / kPixelsPerUnit), 1);  // two pixels further
    const float sign = axis.type == Key::kDown ? -1.0f : 1.0f;
    const float crossed = reached + sign * (2 / kPixelsPerUnit);
    ASSERT_TRUE(pin.Pin().Released());
    pin.Release();
    pin.game.StepSeconds(0.5);
    const float flown = Key::kFlyDistance * static_cast<float>(pin.game.Time() - start);
    EXPECT_NEAR(Along(axis, pin.Local()), crossed + sign * flown, 0.01f) << "linear, over 1 s";
    pin.game.StepSeconds(0.6);
    EXPECT_NEAR(Along(axis, pin.Local()), crossed + sign * Key::kFlyDistance, 1e-3f);
    EXPECT_EQ(pin.Tweens(), tweens) << "and there it rests";
  }
}

TEST(Key, OfAnyOtherKindIgnoresDrags) {
  for (const int type : {3, -1, 7}) {
    SCOPED_TRACE("kind " + std::to_string(type));
    PinScene pin({.type = type, .min = -10, .max = 0.1f});
    for (const Vec2 delta : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) pin.Drag(delta);
    EXPECT_EQ(pin.Local(), Vec3(0, 0, 0));
    EXPECT_FALSE(pin.Pin().Released());
  }
}

TEST(Key, StartsOneFlyOffHoweverLongItIsHeldPastItsThreshold) {
  PinScene pin({.type = Key::kAlongX, .min = 0, .max = 0.22f});
  const std::size_t tweens = pin.Tweens();
  pin.Hold({0.5f, 0}, 10);  // 0.05 a frame: past the threshold at 0.25
  EXPECT_TRUE(pin.Pin().Released());
  EXPECT_FALSE(pin.Pin().Held()) << "out of the finger's hands";
  pin.MoveBy({1.5f, 0}, 20);
  EXPECT_EQ(pin.Tweens(), tweens + 1) << "one fly-off, not one per held frame";
  pin.Release();
  pin.game.StepSeconds(1.5);
  EXPECT_NEAR(pin.Local().x, 0.25f + Key::kFlyDistance, 0.01f)
      << "15 beyond where it crossed, the finger's later moves ignored";
  EXPECT_EQ(pin.Tweens(), tweens);
}

TEST(Key, EnablingPutsItBackWhereItWasLoadedAndStopsAFlyOffUnderWay) {
  PinScene pin({.type = Key::kAlongX, .min = 0, .max = 0.4f});
  const auto world = [&]() -> engine::physics2d::World& { return engine::physics2d::World::Of(pin.game.GetScene()); };
  pin.Drag({0.3f, 0});
  ASSERT_GT(pin.Local().x, 0.2f);
  pin.Reenable();
  EXPECT_EQ(pin.Local(), Vec3(0, 0, 0));

  pin.Drag({0.6f, 0});
  ASSERT_TRUE(pin.Pin().Released());
  pin.game.StepSeconds(0.3);  // flying
  ASSERT_GT(pin.Local().x, 3.0f);
  EXPECT_TRUE(world().OverlapPoint(Vec2(pin.PinObject().GetTransform().Position())).empty())
      << "a flying pin knocks nothing out of its way";
  pin.Reenable();
  EXPECT_EQ(pin.Local(), Vec3(0, 0, 0));
  EXPECT_FALSE(pin.Pin().Released());
  EXPECT_EQ(world().OverlapPoint(Vec2(kHolderAt)).size(), 1u) << "solid again where it started";
  pin.game.StepSeconds(1.5);
  EXPECT_EQ(pin.Local(), Vec3(0, 0, 0)) << "the old fly-off does not carry it away again";

  pin.Drag({0.6f, 0});
  EXPECT_TRUE(pin.Pin().Released()) << "and it can be pulled again";
}

}  // namespace
