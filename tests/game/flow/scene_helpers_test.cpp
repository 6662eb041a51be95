// Timer, CommonExtension, ColorUtils and CRotate on a bare scene.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/c_rotate.h"
#include "game/flow/color_utils.h"
#include "game/flow/common_extension.h"
#include "game/flow/timer.h"

namespace {

using engine::SceneObject;
using game::flow::CommonExtension;
using game::flow::Timer;

// Drives small scene utilities by stepping a scene by hand, one sixtieth of a second at a time.
// The fixture owns the scene and a panel whose empty component serves as the host for scheduled
// tasks; tests then change the clock, the panel or the host and count what ran. Nothing advances
// between calls to Frame, so the results do not depend on real time.
class Host : public engine::Component {};

// Holds plain pointers to the panel and its host; the scene owns both objects, so they are valid
// only while the scene keeps them.
class SceneHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = &scene.CreateObject({.name = "panel"});
    host = &panel->AddComponent<Host>();
    scene.Load();
  }
  // One frame in fixed order: the clock moves first, so that components and routines see the new
  // time, and EndFrame closes the frame.
  void Frame() {
    scene.GetClock().BeginFrame(1.0 / 60);
    scene.UpdateComponents();
    scene.RunRoutines();
    scene.EndFrame();
  }
  // Adding 0.5 rounds to the nearest frame, as a product such as 1.1 * 60 may fall just below the
  // whole number and would lose a frame when cut off.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Frame();
  }
  engine::Scene scene;
  SceneObject* panel = nullptr;
  Host* host = nullptr;
};

TEST_F(SceneHelpers, Schedule_ZeroDelayRunsOnTheNextFrameNotBefore) {
  int runs = 0;
  Timer::Schedule(*host, 0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  Frame();
  EXPECT_EQ(runs, 1);
  Frame();
  EXPECT_EQ(runs, 1) << "a task runs once";
}

TEST_F(SceneHelpers, Schedule_HidingTheHostPanelCancelsThePendingTask) {
  int runs = 0;
  Timer::Schedule(*host, 2.5f, [&] { ++runs; });
  Seconds(1);
  // The task has 1.5 s left when the panel is hidden. Showing the panel again at once must not
  // revive it, and the 3 s that follow are long enough for it to have run.
  panel->SetActive(false);
  panel->SetActive(true);
  Seconds(3);
  EXPECT_EQ(runs, 0);
}

TEST_F(SceneHelpers, Schedule_StopAllRoutinesDropsThePendingTask) {
  int runs = 0;
  Timer::Schedule(*host, 0.5f, [&] { ++runs; });
  host->StopAllRoutines();
  Seconds(1);
  EXPECT_EQ(runs, 0);
}

TEST_F(SceneHelpers, TimeScaleZero_HoldsScheduleButNotScheduleRT) {
  scene.GetClock().SetTimeScale(0);
  int game = 0;
  int real = 0;
  Timer::Schedule(*host, 1, [&] { ++game; });
  Timer::ScheduleRT(*host, 1, [&] { ++real; });
  // 54 frames make 0.9 s, short of the delay; 12 more bring it to 1.1 s. The margin on both sides
  // keeps rounding in the summed frame times from deciding the result.
  Seconds(0.9);
  EXPECT_EQ(real, 0);
  Seconds(0.2);
  EXPECT_EQ(real, 1);
  Seconds(5);
  EXPECT_EQ(game, 0);
  // Game time has stood still so far, so the scheduled task still needs its full second after the
  // scale returns to 1.
  scene.GetClock().SetTimeScale(1);
  Seconds(1.1);
  EXPECT_EQ(game, 1);
}

TEST_F(SceneHelpers, DestroyAllChildren_EmptiesAtOnceAndIgnoresAnEmptyTransform) {
  for (int i = 0; i < 4; ++i) scene.CreateObject({.name = "child", .parent = panel});
  SceneObject& grandchild = scene.CreateObject({.name = "deep", .parent = &panel->Child(0)});
  // The Ref turns false once its object is destroyed, so it can be tested where the plain
  // reference could not.
  engine::Ref<SceneObject> deep(&grandchild);
  CommonExtension::DestroyAllChildren(panel->GetTransform());
  EXPECT_EQ(panel->ChildCount(), 0u);
  EXPECT_FALSE(deep) << "children go with their descendants";
  CommonExtension::DestroyAllChildren(panel->GetTransform());
  EXPECT_EQ(panel->ChildCount(), 0u);
}

TEST_F(SceneHelpers, SetHelpers_ChangeOneComponentAndKeepTheRest) {
  SceneObject& canvas = scene.CreateObject<engine::ui::RectTransform>({.name = "canvas"});
  SceneObject& item = scene.CreateObject<engine::ui::RectTransform>({.name = "item", .parent = &canvas});
  auto& rt = static_cast<engine::ui::RectTransform&>(item.GetTransform());
  rt.SetAnchoredPosition3D({1, 2, 3});
  rt.SetSizeDelta({10, 20});
  CommonExtension::SetAnchorPosX(rt, 7);
  CommonExtension::SetAnchorPosZ(rt, 9);
  CommonExtension::SetSizeY(rt, 30);
  EXPECT_EQ(rt.AnchoredPosition3D(), engine::Vec3(7, 2, 9));
  EXPECT_EQ(rt.SizeDelta(), engine::Vec2(10, 30));

  engine::Transform& t = panel->GetTransform();
  t.SetLocalPosition({1, 2, 3});
  CommonExtension::SetLocalPositionY(t, 5);
  EXPECT_EQ(t.LocalPosition(), engine::Vec3(1, 5, 3));
  // The panel has no parent, so its world and local positions agree and the y and z set above show
  // up here unchanged.
  CommonExtension::SetPositionX(t, -4);
  EXPECT_EQ(t.Position(), engine::Vec3(-4, 5, 3));

  t.SetLocalEulerAngles({10, 20, 30});
  CommonExtension::SetLocalRotationZ(t, 90);
  const engine::Vec3 e = t.LocalEulerAngles();
  // The angles are compared with a tolerance because setting and reading them back may round.
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 90, 1e-3);
}

TEST_F(SceneHelpers, SetAlphaZero_KeepsTheColourAndMakesItTransparent) {
  SceneObject& item = scene.CreateObject<engine::ui::RectTransform>({.name = "img"});
  auto& image = item.AddComponent<engine::ui::Image>();
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  CommonExtension::SetAlpha(image, 0);
  EXPECT_EQ(image.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(SceneHelpers, ColorUtils_RegistersItselfWhenLoaded) {
  SceneObject& o = scene.CreateObject({.name = "colors", .active = false});
  auto& colors = o.AddComponent<game::flow::ColorUtils>();
  colors.colorLie = engine::Color::FromBytes(255, 90, 90);
  // Compared with this component instead of null, so an instance registered earlier does not upset
  // the check.
  EXPECT_NE(game::flow::ColorUtils::instance.Get(), &colors) << "not before its object is first active";
  o.SetActive(true);
  EXPECT_EQ(game::flow::ColorUtils::instance.Get(), &colors);
}

TEST_F(SceneHelpers, CRotate_SpinsAboutLocalZBySpeedTimesFrameTime) {
  SceneObject& spinner = scene.CreateObject({.name = "spinner"});
  spinner.GetTransform().SetLocalEulerAngles({0, 0, 10});
  spinner.AddComponent<game::flow::CRotate>().speed = 90;
  Seconds(0.5);
  // 30 frames at 90 degrees a second add 45 to the starting 10, which gives 55.
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, 55, 0.01);
  scene.GetClock().SetTimeScale(0);
  Seconds(0.5);
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, 55, 0.01) << "game time stands still";
}

}  // namespace
