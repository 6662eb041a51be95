// RectMask as a raycast filter: a child cannot be tapped where it lies outside its mask, and the
// pointer reaches whatever is behind it there instead.
#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using uitest::Log;
using uitest::PressProbe;

class RectMaskRaycast : public uitest::UiScene {
 protected:
  RectMaskRaycast() {
    // Behind everything, covering the screen.
    Box("Behind", {0, 0}, {1080, 1920}).AddComponent<PressProbe>(&log);
    SceneObject& mask = Box("Mask", {0, 0}, {400, 400});
    mask.AddComponent<engine::ui::RectMask>();
    // Reaches from 100 to 500 units up: its top sticks out of the mask.
    Box("Child", {0, 300}, {200, 400}, &mask).AddComponent<PressProbe>(&log);
    scene.Load();
  }
  Log TapAt(Vec2 at) {
    Down(at);
    Up(at);
    return Take();
  }
};

TEST_F(RectMaskRaycast, OnlyTheVisiblePartOfAChildIsHit) {
  EXPECT_EQ(TapAt({0, 150}), (Log{"Child:down", "Child:up", "Child:click"})) << "inside the mask";
  EXPECT_EQ(TapAt({0, 450}), (Log{"Behind:down", "Behind:up", "Behind:click"})) << "outside the mask";
  EXPECT_EQ(HitName({0, 450}), "Behind");
}

TEST_F(RectMaskRaycast, ADisabledMaskFiltersNothing) {
  scene.Find("Canvas/Mask")->GetComponent<engine::ui::RectMask>()->SetEnabled(false);
  EXPECT_EQ(HitName({0, 450}), "Child");
}

}  // namespace
