// RectMask in the UI renderer: a masked subtree draws only inside the mask (and every mask
// above it), and what follows the mask draws unclipped again.
#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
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

// A chat's text scrolled out of view is neither rendered nor kept: only what shows costs memory.
TEST_F(MaskDrawTest, LabelsOutsideTheMaskAreNotRenderedAndTheirBlocksGoSoonAfterTheyLeave) {
  SceneObject& mask = Node("Mask", {0, 0}, {600, 400});
  mask.AddComponent<RectMask>();
  Label("Seen", {0, 0}, {500, 100}, "On screen", &mask);
  engine::ui::Text& away = Label("ScrolledAway", {0, 900}, {500, 100}, "Far above the view", &mask);
  (void)Frame();
  EXPECT_EQ(text.CacheStats().rendered, 1u) << "only the label in view is rendered";

  // Scrolled into view it is rendered; scrolled out again, its block is freed a little later.
  static_cast<engine::ui::RectTransform&>(away.GetTransform()).SetAnchoredPosition({0, 120});
  (void)Frame();
  EXPECT_EQ(text.CacheStats().textures, 2u);
  static_cast<engine::ui::RectTransform&>(away.GetTransform()).SetAnchoredPosition({0, 900});
  const engine::render::TextRendererDef defaults;
  for (std::uint64_t i = 0; i <= defaults.evictBlocksAfterFrames; ++i) (void)Frame();
  EXPECT_EQ(text.CacheStats().textures, 1u);
}

}  // namespace
