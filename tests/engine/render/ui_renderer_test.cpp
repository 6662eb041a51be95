// UiRenderer: images and labels land where their rectangles are, in hierarchy order, faded by
// their CanvasGroups, and nothing inactive is drawn.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::ui::CanvasGroup;
using engine::ui::Image;

// Inheriting RenderWorld lets each test use scene, canvas, sprites, ui, Box and Frame as its own
// members. GoogleTest builds a new fixture for every test, so nothing placed by one test shows up
// in the next.
class UiRendererTest : public ::testing::Test, public RenderWorld {};

TEST_F(UiRendererTest, ImagesFillTheirRectanglesAndNothingElse) {
  // The corner is 24 units of a 64-unit sprite, small enough to stay fixed while the card
  // stretches it to 400 × 300.
  sprites.Register("card", engine::render::RoundedRectSpec{.width = 64, .height = 64, .radius = 24});
  Box("Solid", {-200, 400}, {300, 200}, kRed);
  Image& card = Box("Card", {200, -400}, {400, 300}, kBlue);
  card.sprite = "card";

  const Bitmap frame = Frame();
  // Probe points are in canvas units from the centre, y up, like the boxes' positions. This box
  // spans x -350..-50 and y 300..500, so the probes below sit 10 units inside or outside its
  // edges.
  EXPECT_PRED2(Near, At(frame, {-200, 400}), kRedPixel) << "solid image centre";
  EXPECT_PRED2(Near, At(frame, {-200 - 140, 400 + 90}), kRedPixel) << "solid image, just inside its corner";
  EXPECT_PRED2(Near, At(frame, {-200 - 160, 400}), kClearPixel) << "left of the solid image";
  EXPECT_PRED2(Near, At(frame, {-200, 400 + 110}), kClearPixel) << "above the solid image";
  EXPECT_PRED2(Near, At(frame, {200, -400}), kBluePixel) << "sprite image centre, tinted";
  // The card spans x 0..400 and y -550..-250, so x = 10 is just inside. The next probe, (2, -252),
  // is about 31 units from the corner's arc centre at (24, -274), beyond the 24-unit radius.
  EXPECT_PRED2(Near, At(frame, {200 - 190, -400}), kBluePixel) << "sprite image, middle of its left edge";
  // The sprite is sliced: its 24-unit corner stays round however far it is stretched.
  EXPECT_PRED2(Near, At(frame, {200 - 198, -400 + 148}), kClearPixel) << "sprite image, its rounded-off corner";
  EXPECT_PRED2(Near, At(frame, {0, 0}), kClearPixel) << "between the images";
  // One submission for each box, the sliced sprite included.
  EXPECT_EQ(ui.LastStats().images, 2);
}

TEST_F(UiRendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
  struct Case {
    const char* name;
    float outer;
    float inner;
    float colorAlpha;
    Rgba8 expected;
  };
  // Straight alpha over the clear colour: clear + (red - clear) × alpha.
  auto blend = [](float a) {
    // Rounds to the nearest byte: at alpha 0.5 red over clear gives {120, 35, 40}, at 0.25 {70,
    // 33, 40}. The result stays opaque, since only the colour channels blend.
    auto mix = [a](int c, int r) { return static_cast<std::uint8_t>(std::lround(c + (r - c) * a)); };
    return Rgba8{mix(20, 220), mix(30, 40), mix(40, 40), 255};
  };
  const Case cases[] = {
      {"opaque", 1, 1, 1, kRedPixel},
      {"outer group hides", 0, 1, 1, kClearPixel},
      {"inner group hides", 1, 0, 1, kClearPixel},
      {"half", 0.5f, 1, 1, blend(0.5f)},
      {"half of half", 0.5f, 0.5f, 1, blend(0.25f)},
      {"group times colour alpha", 0.5f, 1, 0.5f, blend(0.25f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own world; in the fixture's, the boxes of earlier cases would stay and
    // show through.
    RenderWorld w;
    SceneObject& outer = w.Node("Outer", {0, 0}, {600, 600});
    outer.AddComponent<CanvasGroup>().alpha = c.outer;
    SceneObject& inner = w.Node("Inner", {0, 0}, {600, 600}, &outer);
    inner.AddComponent<CanvasGroup>().alpha = c.inner;
    // The third factor sits on the image itself, so the last two cases reach 0.25 by different
    // routes and must give the same pixel.
    w.Box("Red", {0, 0}, {400, 400}, kRed.WithAlpha(c.colorAlpha), &inner);
    EXPECT_PRED2(Near, At(w.Frame(), {0, 0}), c.expected);
  }
}

TEST_F(UiRendererTest, GroupAboveTheCanvasAndDisabledGroupsCount) {
  // A group on an object above the canvas fades it; a disabled group does not.
  SceneObject& root = scene.CreateObject<engine::ui::RectTransform>({.name = "Root"});
  root.AddComponent<CanvasGroup>().alpha = 0;
  // The box is made under the canvas as usual; only this reparenting puts the group above it, so
  // the fade has to be gathered from beyond the canvas.
  canvas.SetParent(&root);
  Box("Red", {0, 0}, {400, 400}, kRed);
  EXPECT_PRED2(Near, At(Frame(), {0, 0}), kClearPixel);
  // Alpha is still 0 here, so the red pixel can only come from the disabled group being ignored.
  root.GetComponent<CanvasGroup>()->SetEnabled(false);
  EXPECT_PRED2(Near, At(Frame(), {0, 0}), kRedPixel);
}

TEST_F(UiRendererTest, LaterSiblingsAndChildrenDrawOverEarlierOnes) {
  Image& back = Box("Back", {0, 0}, {400, 400}, kRed);
  Box("Front", {100, 0}, {400, 400}, kBlue);
  // Covers x -180..-120 and y -30..30, left of Front, which starts at x = -100. The probe at
  // (-170, 100) is therefore clear of both and sees only Back.
  Box("Child", {-150, 0}, {60, 60}, kBlue, &back.Owner());
  const Bitmap frame = Frame();
  EXPECT_PRED2(Near, At(frame, {-170, 100}), kRedPixel) << "only the back one there";
  EXPECT_PRED2(Near, At(frame, {50, 0}), kBluePixel) << "overlap: the later sibling wins";
  EXPECT_PRED2(Near, At(frame, {-150, 0}), kBluePixel) << "a child draws over its parent";
}

TEST_F(UiRendererTest, InactiveOrDisabledThingsAreNotDrawn) {
  struct Case {
    const char* name;
    std::function<void(RenderWorld&, Image&)> hide;
  };
  const Case cases[] = {
      {"inactive object", [](RenderWorld&, Image& i) { i.Owner().SetActive(false); }},
      {"inactive parent", [](RenderWorld&, Image& i) { i.Owner().Parent()->SetActive(false); }},
      {"disabled image", [](RenderWorld&, Image& i) { i.SetEnabled(false); }},
      {"transparent colour", [](RenderWorld&, Image& i) { i.color.a = 0; }},
      {"unregistered sprite", [](RenderWorld&, Image& i) { i.sprite = "no such sprite"; }},
      {"inactive canvas", [](RenderWorld& w, Image&) { w.canvas.SetActive(false); }},
      {"zero-size rectangle",
       [](RenderWorld& w, Image& i) {
         // Only the width collapses; the height of 200 shows that one zero side is enough to draw
         // nothing.
         w.Rt(i.Owner()).SetSizeDelta({0, 200});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    SceneObject& parent = w.Node("Parent", {0, 0}, {500, 500});
    Image& image = w.Box("Red", {0, 0}, {400, 400}, kRed, &parent);
    // Proves the image was visible first, so the clear pixel after hiding comes from the change
    // and not from a faulty setup.
    EXPECT_PRED2(Near, At(w.Frame(), {0, 0}), kRedPixel) << "drawn before";
    c.hide(w, image);
    EXPECT_PRED2(Near, At(w.Frame(), {0, 0}), kClearPixel) << "hidden after";
  }
}

TEST_F(UiRendererTest, CanvasesDrawInSortingOrder) {
  SceneObject& top = scene.CreateObject<engine::ui::RectTransform>({.name = "Overlay"});
  Rt(top).SetSizeDelta(engine::ui::Canvas::kReferenceSize);
  top.AddComponent<engine::ui::Canvas>().sortingOrder = 5;
  Box("OnOverlay", {0, 0}, {400, 400}, kBlue, &top);
  // Made after the overlay's box, so creation order alone would leave red on top; only the sorting
  // order makes blue win.
  Box("OnMain", {0, 0}, {400, 400}, kRed);
  EXPECT_PRED2(Near, At(Frame(), {0, 0}), kBluePixel) << "the higher sorting order is drawn last";
  // Now below the main canvas's order of 0, so the same two boxes swap on the next frame.
  top.GetComponent<engine::ui::Canvas>()->sortingOrder = -1;
  EXPECT_PRED2(Near, At(Frame(), {0, 0}), kRedPixel);
}

TEST_F(UiRendererTest, PreserveAspectLetterboxesTheSprite) {
  // A 2:1 sprite in a square: full width, half height, centred.
  engine::render::Bitmap wide(64, 32);
  for (int y = 0; y < 32; ++y) {
    // White texels leave the image's tint unchanged, so the fitted band reads as plain red.
    for (int x = 0; x < 64; ++x) wide.At(x, y) = {255, 255, 255, 255};
  }
  sprites.Register("wide", std::move(wide));
  Image& image = Box("Logo", {0, 0}, {400, 400}, kRed);
  image.sprite = "wide";
  // The 2:1 sprite fits as 400 × 200, covering y -100..100: the probe at y = 90 is inside the
  // band, those at ±150 outside.
  image.preserveAspect = true;
  Bitmap frame = Frame();
  EXPECT_PRED2(Near, At(frame, {0, 0}), kRedPixel);
  EXPECT_PRED2(Near, At(frame, {-190, 90}), kRedPixel) << "inside the fitted band";
  EXPECT_PRED2(Near, At(frame, {0, 150}), kClearPixel) << "above the fitted band";
  EXPECT_PRED2(Near, At(frame, {0, -150}), kClearPixel) << "below the fitted band";
  image.preserveAspect = false;
  frame = Frame();
  EXPECT_PRED2(Near, At(frame, {0, 150}), kRedPixel) << "stretched over the whole square";
}

TEST_F(UiRendererTest, RotatedAndMirroredImagesStayInPlace) {
  Image& rotated = Box("Diamond", {-250, 0}, {300, 300}, kRed);
  // Turned 45 degrees, the half diagonal is 150 × √2, about 212 units: the tip covers y = 200,
  // where the unturned square ended at 150.
  rotated.GetTransform().SetLocalEulerAngles({0, 0, 45});
  Image& mirrored = Box("Mirrored", {250, 0}, {300, 300}, kBlue);
  // A negative scale reverses the winding of the quad's corners, so culling by winding would lose
  // the image. Flipped about its centre, it still spans x 100..400.
  mirrored.GetTransform().SetLocalScale({-1, 1, 1});
  const Bitmap frame = Frame();
  EXPECT_PRED2(Near, At(frame, {-250, 0}), kRedPixel);
  EXPECT_PRED2(Near, At(frame, {-250, 200}), kRedPixel) << "a diamond's top tip reaches past the square";
  EXPECT_PRED2(Near, At(frame, {-250 - 140, 140}), kClearPixel) << "the square's corner is empty once turned";
  EXPECT_PRED2(Near, At(frame, {250, 0}), kBluePixel);
  EXPECT_PRED2(Near, At(frame, {250 - 140, 140}), kBluePixel) << "mirrored in place, not moved";
}

}  // namespace
