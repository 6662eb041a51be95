// The pointer on colliders: presses the UI did not take reach the world's colliders through the
// main camera, with enter and exit while held, a held call each frame and the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/handlers.h"
#include "engine/physics2d/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/test_game.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using namespace engine::physics2d;

// Writes one line per event, the hearing object's name and then the event, such as "Right down".
// The log pointer must be set before the first event, because Add uses it unchecked.
class Listener : public engine::Component, public ColliderPointerHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnColliderPointerDown(const ColliderPointerEvent& e) override { Add("down", e); }
  void OnColliderPointerHeld(const ColliderPointerEvent& e) override { Add("held", e); }
  void OnColliderPointerUp(const ColliderPointerEvent& e) override { Add("up", e); }
  void OnColliderPointerEnter(const ColliderPointerEvent& e) override { Add("enter", e); }
  void OnColliderPointerExit(const ColliderPointerEvent& e) override { Add("exit", e); }
  Vec2 lastWorld{0, 0};

 private:
  void Add(const char* what, const ColliderPointerEvent& e) {
    // Overwritten by whichever event comes last, so a test reads it straight after the one it
    // cares about.
    lastWorld = e.worldPosition;
    log->push_back(Owner().name + " " + what);
  }
};

/// A 540 × 960 screen over a camera 10 units tall: 96 px per unit, the origin at the centre. Two
/// unit boxes at x = −1 and x = +1 (the right one nearer the camera), a third under the right
/// one, and a UI button over the top quarter of the screen.
class PointerScene {
 public:
  PointerScene()
      : game({.build = [this](engine::Scene& scene) {
          auto& camera = scene.CreateObject({.name = "Camera"});
          camera.tag = engine::render::Camera::kMainCameraTag;
          camera.GetTransform().SetPosition({0, 0, -10});
          // Half the visible height: 5 units up and 5 down make 10 units over 960 pixels, the 96
          // pixels per unit that Screen uses.
          camera.AddComponent<engine::render::Camera>().orthographicSize = 5;
          Box(scene, "Left", {-1, 0, 0});
          // Under sits at z = 1 and Right at z = 0, with the camera at z = -10. They cover the
          // same x and y, so only depth can decide which one a press reaches.
          Box(scene, "Under", {1, 0, 1});
          Box(scene, "Right", {1, 0, 0});
          Box(scene, "Top", {1, 4.5f, 0});  // under the button
          auto& canvas = engine::ui::CreateCanvas(scene);
          engine::ui::CreateImage(scene, {.name = "Button",
                                          .parent = &canvas,
                                          .anchor = engine::ui::Anchor::Top,
                                          .position = {0, 0},
                                          .size = {1080, 480}});
        }}) {
    game.StepFrames(1);  // the UI is laid out
  }

  // The listener gets its log here, before any input is sent, and all the boxes share one log so
  // the order of events between objects can be checked.
  void Box(engine::Scene& scene, const std::string& name, Vec3 at) {
    auto& box = scene.CreateObject({.name = name});
    box.GetTransform().SetPosition(at);
    box.AddComponent<BoxCollider2D>();
    box.AddComponent<Listener>().log = &log;
  }
  // World (0, 0) maps to pixel (270, 480) and y grows upwards in both spaces. World (1, 4.5) gives
  // (366, 912), inside the top quarter, which starts at pixel 720.
  static Vec2 Screen(Vec2 world) { return {270 + world.x * 96, 480 + world.y * 96}; }

  // Declared before the game because the listeners hold its address: members are built in this
  // order and destroyed in reverse, so the log outlives the game.
  std::vector<std::string> log;
  support::TestGame game;
};

TEST(WorldPointer, APressOnAColliderIsHeardThroughItsReleaseAndTheTopmostColliderTakesIt) {
  PointerScene s;
  // The point (1.2, 0.1) is inside both Right and Under, each covering x from 0.5 to 1.5. Press
  // also runs a frame, which is why a held call is already in the log.
  s.game.Press(PointerScene::Screen({1.2f, 0.1f}));
  EXPECT_EQ(s.log, (std::vector<std::string>{"Right enter", "Right down", "Right held"}))
      << "the nearer of two boxes at one point; held from the frame of the press on";
  s.log.clear();
  s.game.StepFrames(2);
  EXPECT_EQ(s.log, (std::vector<std::string>{"Right held", "Right held"}));
  s.log.clear();
  s.game.Move(PointerScene::Screen({-1, 0}));
  EXPECT_EQ(s.log, (std::vector<std::string>{"Right exit", "Left enter", "Right held"}))
      << "enter and exit follow the held pointer; held stays with the pressed collider";
  s.log.clear();
  // The point (0, 2) is at pixel 672, below the button and clear of all four boxes, so the pointer
  // leaves Left and enters nothing. The move's frame still gives Right a held call; the release's
  // frame gives only the up.
  s.game.Move(PointerScene::Screen({0, 2}));
  s.game.Release(PointerScene::Screen({0, 2}));
  EXPECT_EQ(s.log, (std::vector<std::string>{"Left exit", "Right held", "Right up"}))
      << "the release goes to the pressed collider, over nothing";
}

TEST(WorldPointer, APressReleasedInItsOwnFrameIsNeverHeld) {
  PointerScene s;
  s.game.Tap(PointerScene::Screen({-1, 0}));
  // Tap: press in one frame, release in the next.
  EXPECT_EQ(s.log, (std::vector<std::string>{"Left enter", "Left down", "Left held", "Left up", "Left exit"}));
  s.log.clear();
  const Vec2 at = PointerScene::Screen({-1, 0});
  // Both events are queued before a single frame runs, so the press is already over when held
  // calls would be made. Down and up must both still arrive, with enter before them and exit
  // after.
  s.game.GetRuntime().Inject(engine::input::InputEvent::PointerDown(at));
  s.game.GetRuntime().Inject(engine::input::InputEvent::PointerUp(at));
  s.game.StepFrames(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"Left enter", "Left down", "Left up", "Left exit"}));
}

TEST(WorldPointer, APressThatLandsOnTheUiNeverReachesTheWorld) {
  PointerScene s;
  const Vec2 top = PointerScene::Screen({1, 4.5f});
  s.game.Press(top);
  // This moves onto Right while the button owns the press. An enter in the log would mean the
  // router judged by where the pointer is now and not by where the press began.
  s.game.Move(PointerScene::Screen({1, 0}));
  s.game.Release(PointerScene::Screen({1, 0}));
  EXPECT_TRUE(s.log.empty()) << "the press, its moves and its release were the button's";
  EXPECT_FALSE(s.game.GetScene().GetService<PointerRouter>().WorldPress(0));

  s.game.Press(PointerScene::Screen({1, 0}));
  EXPECT_TRUE(s.game.GetScene().GetService<PointerRouter>().WorldPress(0));
  // Top lies under the button, yet it gets an enter, since this press started on Right in the
  // world. Right keeps the held call and the up, and Top gets its exit once the release ends the
  // press.
  s.game.Move(top);
  s.game.Release(top);
  EXPECT_EQ(s.log, (std::vector<std::string>{"Right enter", "Right down", "Right held", "Right exit", "Top enter",
                                             "Right held", "Right up", "Top exit"}))
      << "a world press still meets colliders under the UI as it moves";
}

TEST(WorldPointer, TheEventCarriesThePointersWorldPoint) {
  PointerScene s;
  auto* left = s.game.Find("Left")->GetComponent<Listener>();
  // The point is off the box's centre at (-1, 0) but inside it. A router that passed on the
  // object's position instead of the pointer's would miss by 0.25 on each axis.
  s.game.Press(PointerScene::Screen({-1.25f, 0.25f}));
  EXPECT_NEAR(left->lastWorld.x, -1.25f, 0.01f);
  EXPECT_NEAR(left->lastWorld.y, 0.25f, 0.01f);
}

}  // namespace
