// RectMask in the UI renderer: a masked subtree draws only inside the mask (and every mask
// above it), and what follows the mask draws unclipped again.
#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::ui::RectMask;

class MaskDrawTest : public ::testing::Test, public RenderWorld {};

TEST_F(MaskDrawTest, ChildPixelsOutsideTheMaskAreNotDrawn) {
  SceneObject& mask = Node("Mask", {0, 0}, {400, 400});
  mask.AddComponent<RectMask>();
  Box("Child", {0, 300}, {200, 400}, kRed, &mask);  // 100..500 units up
  // After the mask, unclipped again.
  Box("After", {0, 700}, {200, 100}, kBlue);

  const Bitmap frame = Frame();
  EXPECT_PRED2(Near, At(frame, {0, 150}), kRedPixel) << "inside the mask";
  EXPECT_PRED2(Near, At(frame, {0, 190}), kRedPixel) << "just inside the mask's top edge";
  EXPECT_PRED2(Near, At(frame, {0, 210}), kClearPixel) << "just outside it";
  EXPECT_PRED2(Near, At(frame, {0, 450}), kClearPixel) << "far outside it";
  EXPECT_PRED2(Near, At(frame, {0, 700}), kBluePixel) << "a later sibling of the mask";
  const PixelBox ink = InkBounds(frame, kClearPixel);
  EXPECT_EQ(ink.y0, PixelBox::Of({0, 150}, {200, 100}).y0) << "the child's ink starts at its own bottom";
}

TEST_F(MaskDrawTest, NestedMasksIntersect) {
  SceneObject& outer = Node("Outer", {0, 0}, {400, 400});  // x -200..200
  outer.AddComponent<RectMask>();
  SceneObject& inner = Node("Inner", {150, 0}, {400, 400}, &outer);  // x -50..350
  inner.AddComponent<RectMask>();
  Box("Wide", {0, 0}, {1000, 1000}, kRed, &inner);
  Box("AfterInner", {0, 0}, {1000, 100}, kBlue, &outer);  // clipped by the outer mask only

  const Bitmap frame = Frame();
  EXPECT_PRED2(Near, At(frame, {100, 100}), kRedPixel) << "inside both";
  EXPECT_PRED2(Near, At(frame, {-100, 100}), kClearPixel) << "inside the outer mask only";
  EXPECT_PRED2(Near, At(frame, {250, 100}), kClearPixel) << "inside the inner mask only";
  EXPECT_PRED2(Near, At(frame, {-150, 0}), kBluePixel) << "outer clip restored after the inner subtree";
  EXPECT_PRED2(Near, At(frame, {300, 0}), kClearPixel) << "still clipped by the outer mask";
}

TEST_F(MaskDrawTest, AnEmptyMaskSkipsItsSubtreeAndADisabledOneClipsNothing) {
  SceneObject& mask = Node("Mask", {0, 0}, {0, 400});
  auto& rectMask = mask.AddComponent<RectMask>();
  Box("Child", {0, 0}, {200, 200}, kRed, &mask);
  EXPECT_PRED2(Near, At(Frame(), {0, 0}), kClearPixel);
  EXPECT_EQ(ui.LastStats().maskedSubtrees, 1);
  EXPECT_EQ(ui.LastStats().images, 0);

  rectMask.SetEnabled(false);
  EXPECT_PRED2(Near, At(Frame(), {0, 0}), kRedPixel);
}

TEST_F(MaskDrawTest, ImagesWhollyOutsideTheMaskAreNotSubmitted) {
  SceneObject& mask = Node("Mask", {0, 0}, {400, 400});
  mask.AddComponent<RectMask>();
  Box("Seen", {0, 0}, {100, 100}, kRed, &mask);
  Box("ScrolledAway", {0, 800}, {100, 100}, kRed, &mask);
  (void)Frame();
  EXPECT_EQ(ui.LastStats().images, 1);
}

}  // namespace
