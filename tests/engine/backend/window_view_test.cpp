// WindowView: the 9:16 box inside any window, and window points onto target pixels through it.
#include "engine/backend/window_view.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::backend::FitLetterbox;
using engine::backend::MakeWindowView;
using engine::backend::PixelRect;

TEST(WindowView, LetterboxIsTheLargestCentredPortraitBox) {
  struct Case {
    const char* name;
    int width, height;
    PixelRect box;
  };
  // The box takes the full height or the full width, whichever fits 9:16, and the rest is split
  // into two bars. For 1920 × 1080 the width is 1080 × 9 / 16 = 607.5, rounded to 608, and the
  // left bar is (1920 - 608) / 2 = 656. For 101 × 100 the width 56.25 becomes 56 and the bar of
  // 22.5 becomes 22. A 0 × 0 drawable gives a 1 × 1 box, so the size is never zero there.
  const Case cases[] = {
      {"exact 9:16", 540, 960, {0, 0, 540, 960}},
      {"wide: bars left and right", 1000, 960, {230, 0, 540, 960}},
      {"tall: bars top and bottom", 540, 1200, {0, 120, 540, 960}},
      {"landscape screen", 1920, 1080, {656, 0, 608, 1080}},
      {"odd sizes round to the nearest pixel", 101, 100, {22, 0, 56, 100}},
      {"empty drawable still gives a pixel", 0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitLetterbox(c.width, c.height), c.box);
  }
}

TEST(WindowView, PointsMapOntoTargetPixelsYUp) {
  struct Case {
    const char* name;
    Vec2 window;    // points
    Vec2 drawable;  // pixels
    Vec2 point;     // window points, y down
    Vec2 expected;  // target pixels, y up
    bool inside;
  };
  // A point is scaled from window points to drawable pixels, moved by the box's corner, then
  // flipped in y. In the last case x 250 × 2 = 500, less 230, is 270, and y 240 × 2 = 480 flips to
  // 960 - 480 = 480. Points in a bar are clamped to the nearest edge and reported as not inside: x
  // 100 - 230 = -130 becomes 0. The top-left corner counts as inside although its y equals the
  // target's height.
  const Case cases[] = {
      {"no bars: only y flips", {540, 960}, {540, 960}, {100, 60}, {100, 900}, true},
      {"top-left corner is the target's top", {540, 960}, {540, 960}, {0, 0}, {0, 960}, true},
      {"bars left and right", {1000, 960}, {1000, 960}, {230 + 54, 96}, {54, 864}, true},
      {"in the left bar: clamped to the edge", {1000, 960}, {1000, 960}, {100, 480}, {0, 480}, false},
      {"in the right bar", {1000, 960}, {1000, 960}, {900, 480}, {540, 480}, false},
      {"bars top and bottom", {540, 1200}, {540, 1200}, {270, 120 + 240}, {270, 720}, true},
      {"in the bottom bar", {540, 1200}, {540, 1200}, {270, 1150}, {270, 0}, false},
      {"high-DPI scale 2", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}, true},
      {"high-DPI with bars", {500, 480}, {1000, 960}, {(230 + 270) / 2.0f, 240}, {270, 480}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto view = MakeWindowView(c.window, c.drawable);
    const auto p = engine::backend::WindowToTarget(view, c.point);
    EXPECT_NEAR(p.position.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.position.y, c.expected.y, 1e-3f);
    EXPECT_EQ(p.inside, c.inside);
  }
}

TEST(WindowView, TouchesAreNormalisedToTheWindow) {
  // 1000 × 960 window: the box is x 230..770; a finger at half the width is the box's middle.
  const auto view = MakeWindowView({1000, 960}, {1000, 960});
  // 0.5 × 1000 - 230 = 270 across; 0.25 × 960 = 240 down from the top, which is 720 up from the
  // bottom.
  const auto middle = engine::backend::NormalizedToTarget(view, {0.5f, 0.25f});
  EXPECT_TRUE(middle.inside);
  EXPECT_NEAR(middle.position.x, 270, 1e-3f);
  EXPECT_NEAR(middle.position.y, 720, 1e-3f);
  // 0.1 × 1000 = 100 falls in the left bar, which ends at 230.
  EXPECT_FALSE(engine::backend::NormalizedToTarget(view, {0.1f, 0.5f}).inside);
  // On a high-DPI window normalised positions need no scale.
  const auto dpi = MakeWindowView({540, 960}, {1080, 1920});
  // The fraction (1, 1) is the window's bottom-right corner, so x is the full 1080 drawable pixels
  // and y is 0.
  EXPECT_NEAR(engine::backend::NormalizedToTarget(dpi, {1, 1}).position.x, 1080, 1e-3f);
  EXPECT_NEAR(engine::backend::NormalizedToTarget(dpi, {1, 1}).position.y, 0, 1e-3f);
}

}  // namespace
