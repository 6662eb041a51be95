// Polyline in the UI renderer: the line is drawn where its points are, in its RectTransform's
// local units, as thick as asked, in its colour times its groups' alpha, and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/polyline.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::ui::Polyline;

class PolylineDrawTest : public ::testing::Test, public RenderWorld {
 protected:
  Polyline& Line(Vec2 position, std::vector<Vec2> points, float thickness = 20) {
    auto& line = Node("Line", position, {100, 100}).AddComponent<Polyline>();
    line.points = std::move(points);
    line.thickness = thickness;
    line.color = kRed;
    return line;
  }
};

TEST_F(PolylineDrawTest, AStraightLineDrawsAlongItsPointsAndNowhereElse) {
  // Three points along a horizontal line, 200 units up from the canvas centre, 20 units thick.
  Line({0, 200}, {{-300, 0}, {0, 0}, {300, 0}});
  const Bitmap frame = Frame();
  for (const float x : {-290.0f, -150.0f, 0.0f, 150.0f, 290.0f}) {
    SCOPED_TRACE(x);
    EXPECT_PRED2(Near, At(frame, {x, 200}), kRedPixel) << "on the line";
    EXPECT_PRED2(Near, At(frame, {x, 206}), kRedPixel) << "within half the thickness";
    EXPECT_PRED2(Near, At(frame, {x, 216}), kClearPixel) << "beyond half the thickness";
  }
  const PixelBox ink = InkBounds(frame, kClearPixel);
  const PixelBox allowed = PixelBox::Of({0, 200}, {620 + 4, 20 + 4});  // round caps, a pixel of rounding
  EXPECT_GE(ink.x0, allowed.x0);
  EXPECT_LE(ink.x1, allowed.x1);
  EXPECT_GE(ink.y0, allowed.y0);
  EXPECT_LE(ink.y1, allowed.y1);
  EXPECT_EQ(ui.LastStats().polylines, 1);
}

TEST_F(PolylineDrawTest, ABentLineFillsItsCornerAndFadesWithItsGroup) {
  SceneObject& group = Node("Group", {0, 0}, {1080, 1920});
  auto& fade = group.AddComponent<engine::ui::CanvasGroup>();
  auto& line = Node("Line", {0, 0}, {100, 100}, &group).AddComponent<Polyline>();
  line.points = {{-300, 0}, {0, 0}, {0, 300}};
  line.thickness = 40;
  line.color = kRed;
  Bitmap frame = Frame();
  EXPECT_PRED2(Near, At(frame, {10, -10}), kRedPixel) << "the outside of the corner is rounded over";
  EXPECT_PRED2(Near, At(frame, {0, 150}), kRedPixel);
  EXPECT_PRED2(Near, At(frame, {-150, 0}), kRedPixel);
  EXPECT_PRED2(Near, At(frame, {100, 100}), kClearPixel) << "inside the bend, off the line";

  fade.alpha = 0.5f;
  frame = Frame();
  // Straight alpha over the clear colour, the same at the corner as along the line: its
  // triangles do not overlap there.
  const Rgba8 half{120, 35, 40, 255};
  EXPECT_PRED3(NearBy, At(frame, {-150, 0}), half, 2);
  EXPECT_PRED3(NearBy, At(frame, {-4, 4}), half, 2) << "the inside of the corner";
  EXPECT_PRED3(NearBy, At(frame, {10, -10}), half, 2) << "the outside of the corner";
}

TEST_F(PolylineDrawTest, TooFewPointsDrawNothing) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  };
  const Case cases[] = {{"empty", {}}, {"one point", {{0, 0}}}, {"one point twice", {{0, 0}, {0, 0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    auto& line = w.Node("Line", {0, 0}, {100, 100}).AddComponent<Polyline>();
    line.points = c.points;
    line.thickness = 40;
    const Bitmap frame = w.Frame();
    EXPECT_EQ(InkBounds(frame, kClearPixel).x1, 0) << "no ink at all";
    EXPECT_EQ(w.ui.LastStats().polylines, 0);
  }
}

TEST_F(PolylineDrawTest, TrianglesAreBuiltOnceWhileTheLineStaysTheSame) {
  Polyline& line = Line({0, 0}, {{-300, 0}, {0, 100}, {300, 0}});
  (void)Frame();
  RenderWorld::Rt(line.Owner()).SetAnchoredPosition({0, -300});  // moving it needs no new triangles
  const Bitmap frame = Frame();
  EXPECT_EQ(line.MeshBuilds(), 1);
  EXPECT_PRED2(Near, At(frame, {0, -200}), kRedPixel) << "drawn where it was moved to";
  EXPECT_PRED2(Near, At(frame, {0, 100}), kClearPixel);
}

TEST_F(PolylineDrawTest, AMaskShowsExactlyItsPartOfALineThatRunsFarPastIt) {
  // A zigzag 12,000 units long through a mask 400 units high: what the mask shows is what the
  // unmasked line draws there, and nothing of it shows outside.
  SceneObject& view = Node("View", {0, 0}, {800, 400});
  auto& mask = view.AddComponent<engine::ui::RectMask>();
  auto& line = Node("Line", {0, 0}, {100, 100}, &view).AddComponent<Polyline>();
  for (int i = 0; i <= 120; ++i) line.points.push_back({(i % 2 == 0 ? -300.0f : 300.0f), 6050.0f - 100.0f * i});
  line.thickness = 30;
  line.color = kRed;
  const Bitmap masked = Frame();
  mask.SetEnabled(false);
  const Bitmap whole = Frame();
  const PixelBox inside = PixelBox::Of({0, 0}, {800, 400});
  int shown = 0;
  for (int y = 0; y < masked.Height(); ++y) {
    for (int x = 0; x < masked.Width(); ++x) {
      if (inside.Contains(x, y)) {
        ASSERT_EQ(masked.AtYUp(x, y), whole.AtYUp(x, y)) << x << ", " << y;
        shown += masked.AtYUp(x, y) == kClearPixel ? 0 : 1;
      } else {
        ASSERT_EQ(masked.AtYUp(x, y), kClearPixel) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(shown, 1000) << "the part inside is drawn";
}

}  // namespace
