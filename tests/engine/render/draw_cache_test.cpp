// The draw cache: stretched, recoloured sprites and translucent fills drawn from ready-made
// textures, the same pixels in the first frame as in every later one, entries kept for still
// draws and dropped for ones that change every frame; and the CPU resampling behind it.
#include <gtest/gtest.h>

#include "engine/render/resample.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::render::ResampleRegion;
using engine::render::TextureRegion;

Bitmap Checker2x2() {
  Bitmap b(2, 2);
  b.At(0, 0) = {0, 0, 0, 255};
  b.At(1, 0) = {255, 255, 255, 255};
  b.At(0, 1) = {255, 255, 255, 255};
  b.At(1, 1) = {0, 0, 0, 255};
  return b;
}

TEST(Resample, EnlargesBetweenPixelCentresAndShrinksByArea) {
  const Bitmap big = ResampleRegion(Checker2x2(), {}, 4, 4);
  ASSERT_EQ(big.Width(), 4);
  EXPECT_EQ(big.At(0, 0), (Rgba8{0, 0, 0, 255})) << "the corner keeps its pixel's colour";
  EXPECT_EQ(big.At(3, 0), (Rgba8{255, 255, 255, 255}));
  // Between the centres of a black and a white pixel: a quarter of the way from black.
  EXPECT_EQ(big.At(1, 0), (Rgba8{64, 64, 64, 255}));

  const Bitmap one = ResampleRegion(Checker2x2(), {}, 1, 1);
  EXPECT_EQ(one.At(0, 0), (Rgba8{128, 128, 128, 255})) << "shrunk to one pixel: the average";

  const Bitmap region = ResampleRegion(Checker2x2(), TextureRegion{1, 0, 1, 1}, 3, 3);
  EXPECT_EQ(region.At(1, 1), (Rgba8{255, 255, 255, 255})) << "only the region's pixel";
}

TEST(Resample, TransparentPixelsLendNoColourAndTheTintMultiplies) {
  Bitmap b(2, 1);
  b.At(0, 0) = {255, 255, 255, 255};
  b.At(1, 0) = {0, 0, 0, 0};  // transparent black
  const Bitmap half = ResampleRegion(b, {}, 1, 1, Color{0.5f, 1.0f, 0.0f, 0.25f});
  EXPECT_EQ(half.At(0, 0), (Rgba8{128, 255, 0, 128})) << "white at half coverage, tinted; the tint's alpha not applied";
}

class DrawCacheTest : public ::testing::Test, public RenderWorld {
 protected:
  DrawCacheTest() {
    sprites.Register("card", engine::render::RoundedRectSpec{.width = 64, .height = 64, .radius = 20});
    sprites.Register("wallpaper", Checker2x2());
  }
};

TEST_F(DrawCacheTest, AStillScreenIsTheSamePixelsInEveryFrameAndInAFreshRenderer) {
  const auto build = [](RenderWorld& w) {
    w.Box("Wallpaper", {0, 0}, {1080, 1920}, Color::White()).sprite = "wallpaper";
    w.Box("Card", {0, 200}, {700, 400}, kRed).sprite = "card";
    w.Box("Shade", {0, -400}, {900, 300}, Color{0, 0, 0, 0.4f});
  };
  build(*this);
  const Bitmap first = Frame();
  const Bitmap second = Frame();
  EXPECT_TRUE(first == second);
  EXPECT_GT(ui.Cache().Entries(), 0u) << "the stretched, tinted and translucent draws are cached";
  RenderWorld fresh;
  fresh.sprites.Register("card", engine::render::RoundedRectSpec{.width = 64, .height = 64, .radius = 20});
  fresh.sprites.Register("wallpaper", Checker2x2());
  build(fresh);
  EXPECT_TRUE(fresh.Frame() == second);
  // Half of the translucent black over the checker's mid-grey is a quarter darker.
  EXPECT_PRED3(NearBy, At(first, {0, -400}), (Rgba8{77, 77, 77, 255}), 3);
}

TEST_F(DrawCacheTest, AFadeKeepsItsEntryWhileASizeChangingEveryFrameLeavesNoneBehind) {
  engine::ui::Image& card = Box("Card", {0, 0}, {500, 500}, kBlue.WithAlpha(0.9f));
  card.sprite = "card";
  (void)Frame();
  const std::size_t still = ui.Cache().Entries();
  for (int i = 0; i < 10; ++i) {
    card.color.a = 0.9f - 0.08f * static_cast<float>(i);
    (void)Frame();
  }
  EXPECT_EQ(ui.Cache().Entries(), still) << "only the alpha changed: the same textures";

  for (int i = 0; i < 10; ++i) {
    Rt(card.Owner()).SetSizeDelta({500.0f + 10.0f * static_cast<float>(i), 500});
    (void)Frame();
  }
  EXPECT_LE(ui.Cache().Entries(), 3 * still) << "each passing size is dropped soon after";
  const std::size_t pixels = ui.Cache().Pixels();
  for (int i = 0; i < 5; ++i) (void)Frame();
  EXPECT_LT(ui.Cache().Pixels(), pixels) << "the sizes it passed through are gone once it stands still";
}

// A vertical gradient stretched over the screen (the chat's wallpaper) is drawn as bands of
// fills: the very pixels its stretched copy has, at the cost of plain fills.
TEST_F(DrawCacheTest, AStretchedVerticalGradientIsDrawnAsFillsWithTheSamePixelsAsItsCopy) {
  Bitmap gradient(4, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 4; ++x) gradient.At(x, y) = {static_cast<std::uint8_t>(100 + y), 150, 200, 255};
  }
  sprites.Register("gradient", gradient);
  Box("Wallpaper", {0, 0}, {1080, 1920}, Color::White()).sprite = "gradient";
  const Bitmap frame = Frame();
  EXPECT_EQ(backend.GetRenderer().Stats().copies, 0) << "no copy of the picture";
  EXPECT_GT(backend.GetRenderer().Stats().fills, 0);
  EXPECT_TRUE(frame == ResampleRegion(gradient, {}, frame.Width(), frame.Height(), Color::White()));
}

}  // namespace
