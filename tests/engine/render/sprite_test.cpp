// Procedural sprites and the sprite registry: shapes are white with clean anti-aliased edges,
// and a sprite's texture follows whichever renderer draws it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/emoji_sprite.h"
#include "engine/render/sprite_shapes.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using namespace engine::render;

// One expected pixel: the alpha that the sprite of a case should have at column x, row y. Alpha is
// compared with a small tolerance, so the tables can hold values worked out by hand from the
// geometry.
struct Probe {
  int x;
  int y;  // row from the top
  std::uint8_t alpha;
};

TEST(SpriteShapes, CoverageAtCornersEdgesAndCentres) {
  struct Case {
    const char* name;
    SpriteSpec shape;
    std::vector<Probe> probes;
  };
  // The partial alphas follow from the distance of a pixel's centre to the edge. In the first case
  // the corner circle is centred on (16, 16) with radius 16; pixel (4, 4) has its centre at 4.5,
  // so it lies 11.5 * 1.414 = 16.26 away, 0.26 outside. Coverage 0.5 - 0.26 = 0.24 gives about 60.
  // On the circle, pixel (0, 20) lies 19.506 from the centre, 0.494 inside, and 0.994 * 255 gives
  // 253.
  const Case cases[] = {
      {"rounded rect",
       RoundedRectSpec{.width = 64, .height = 48, .radius = 16},
       {{0, 0, 0},
        {63, 0, 0},
        {0, 47, 0},
        {63, 47, 0},
        {32, 24, 255},
        {0, 24, 255},
        {32, 0, 255},
        {6, 6, 255},
        {4, 4, 60}}},
      {"rounded rect outline",
       RoundedRectSpec{.width = 64, .height = 64, .radius = 16, .outline = 4},
       {{0, 0, 0}, {32, 32, 0}, {1, 32, 255}, {32, 62, 255}, {10, 32, 0}}},
      {"circle",
       CircleSpec{.diameter = 40},
       {{0, 0, 0}, {39, 39, 0}, {20, 20, 255}, {0, 20, 253}, {20, 1, 255}, {3, 3, 0}}},
      {"ring", RingSpec{.diameter = 40, .thickness = 6}, {{20, 20, 0}, {0, 0, 0}, {2, 20, 255}, {20, 37, 255}}},
      {"bubble with a left tail",
       BubbleSpec{.width = 160, .height = 112, .radius = 40, .tail = TailSide::Left, .tailWidth = 18, .tailHeight = 36},
       {{4, 111, 255}, {1, 0, 0}, {159, 111, 0}, {100, 56, 255}, {10, 60, 0}}},
      {"bubble with a right tail",
       BubbleSpec{
           .width = 160, .height = 112, .radius = 40, .tail = TailSide::Right, .tailWidth = 18, .tailHeight = 36},
       {{155, 111, 255}, {0, 111, 0}, {60, 56, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap bitmap = MakeSprite(c.shape);
    for (const Probe& p : c.probes) {
      const Rgba8 px = bitmap.At(p.x, p.y);
      EXPECT_NEAR(px.a, p.alpha, 2) << "alpha at " << p.x << ", " << p.y;
      // The colour is checked wherever a pixel shows at all, so a half-covered edge pixel must be
      // full white with low alpha, not grey. Alpha is set to 0 on both sides to compare the colour
      // channels alone.
      if (px.a > 0) {
        EXPECT_EQ((Rgba8{px.r, px.g, px.b, 0}), (Rgba8{255, 255, 255, 0})) << "white at " << p.x << ", " << p.y;
      }
    }
  }
}

TEST(SpriteShapes, GradientRunsFromBottomToTop) {
  const Bitmap g =
      MakeGradient({.width = 2, .height = 256, .from = Color::FromBytes(255, 0, 0), .to = Color::FromBytes(0, 0, 255)});
  // Rows count from the top, so the `from` colour belongs to row 255 of 256. Both end rows must
  // hit their colour exactly, and the two probes use different columns, since the colour varies by
  // row only.
  EXPECT_EQ(g.At(0, 255), (Rgba8{255, 0, 0, 255})) << "bottom row";
  EXPECT_EQ(g.At(1, 0), (Rgba8{0, 0, 255, 255})) << "top row";
}

TEST(SpriteShapes, SliceBordersKeepTheRoundPartsUnscaled) {
  EXPECT_EQ(SliceBorderFor(RoundedRectSpec{.width = 64, .height = 64, .radius = 16}), (SliceBorder{16, 16, 16, 16}));
  EXPECT_EQ(SliceBorderFor(RoundedRectSpec{.width = 20, .height = 64, .radius = 16}), (SliceBorder{10, 10, 10, 10}))
      << "a radius larger than the shape is cut to half its side";
  // The fields run left, bottom, right, top. Left is the tail and the corner together, 18 + 40 =
  // 58. Bottom is the larger of radius 40 and tail height 50. Right and top have only the corner,
  // 40.
  EXPECT_EQ(SliceBorderFor(BubbleSpec{
                .width = 160, .height = 112, .radius = 40, .tail = TailSide::Left, .tailWidth = 18, .tailHeight = 50}),
            (SliceBorder{58, 50, 40, 40}));
  // A circle has no straight stretch between round parts, so there is nothing to slice.
  EXPECT_FALSE(SliceBorderFor(CircleSpec{}).Any());
}

TEST(SpriteShapes, ResizedAveragesWithoutDarkFringes) {
  Bitmap b(2, 1);
  b.At(0, 0) = {255, 255, 255, 255};
  b.At(1, 0) = {0, 0, 0, 0};  // transparent black must not darken the white
  // Alpha is the plain mean, (255 + 0) / 2 = 127.5, rounded to 128. Colour has to be weighted by
  // alpha, which leaves 255; an unweighted mean would give a grey of about 128.
  const Bitmap half = Resized(b, 1, 1);
  EXPECT_EQ(half.At(0, 0), (Rgba8{255, 255, 255, 128}));
}

TEST(SpriteRegistry, SpritesAreFoundReplacedAndRemovedByName) {
  SpriteRegistry registry;
  const Sprite& first = registry.Register("dot", CircleSpec{.diameter = 8});
  EXPECT_EQ(registry.Find("dot"), &first);
  // Registering a name again must refill the same Sprite object, because `first` is still held
  // here and has to show the new picture.
  const Sprite& replaced = registry.Register("dot", CircleSpec{.diameter = 16});
  EXPECT_EQ(&replaced, &first) << "replacing keeps the address Images may hold";
  EXPECT_EQ(replaced.Width(), 16);
  // Remove reports whether the name was registered, so a second call returns false. The references
  // taken above are not read after this point.
  EXPECT_TRUE(registry.Remove("dot"));
  EXPECT_EQ(registry.Find("dot"), nullptr);
  EXPECT_FALSE(registry.Remove("dot"));
}

TEST(SpriteRegistry, ALazySpriteIsPaintedOnceWhenFirstAskedForAndReplacingItRepaints) {
  SpriteRegistry registry;
  // The painters capture this counter by reference, so it adds up calls over both registrations of
  // the name.
  int paints = 0;
  const Sprite& lazy = registry.RegisterLazy("later",
                                             [&paints] {
                                               ++paints;
                                               return MakeRoundedRect({.width = 40, .height = 20, .radius = 6});
                                             },
                                             {6, 6, 6, 6});
  // The lookup comes before the count is checked, so the zero below covers finding a sprite as
  // well as registering it.
  ASSERT_NE(registry.Find("later"), nullptr);
  EXPECT_EQ(paints, 0) << "registering paints nothing";
  EXPECT_FALSE(lazy.Painted());
  // Read before anything is painted, to compare afterwards: painting for the first time must not
  // look like a new picture to a cache that keys on the version.
  const std::uint64_t version = lazy.Version();
  EXPECT_EQ(lazy.Size(), engine::Vec2(40, 20));
  EXPECT_EQ(lazy.Border().left, 6);
  // With a border of 6 on a 40 x 20 shape the centre is 28 x 8 and lies clear of the radius 6
  // corners, so each of its pixels is opaque.
  EXPECT_TRUE(lazy.SolidCenter()) << "worked out from the painted bitmap";
  EXPECT_EQ(lazy.Pixels().Width(), 40);
  EXPECT_EQ(paints, 1) << "painted once, for every accessor";
  EXPECT_EQ(lazy.Version(), version) << "the picture a cache copied is still this one";

  const Sprite& again = registry.RegisterLazy("later", [&paints] {
    ++paints;
    return MakeCircle({.diameter = 16});
  });
  EXPECT_EQ(&again, &lazy) << "replacing keeps the address";
  EXPECT_NE(again.Version(), version);
  // Asking for the width is what paints the replacement, so this has to come before the count of 2
  // is checked.
  EXPECT_EQ(again.Width(), 16);
  EXPECT_EQ(paints, 2);
}

TEST(SpriteRegistry, ALazySpriteMayTakeItsSliceBorderFromItsPainting) {
  SpriteRegistry registry;
  int paints = 0;
  const Sprite& lazy = registry.RegisterLazySliced("framed", [&paints] {
    ++paints;
    // A border wider than the bitmap is narrowed to fit, as for a sprite registered painted.
    return Sprite::Sliced{MakeRoundedRect({.width = 40, .height = 20, .radius = 6}),
                          {.left = 8, .bottom = 6, .right = 50, .top = 6}};
  });
  EXPECT_EQ(paints, 0);
  // The painted border asks for 8 + 50 = 58 columns of a bitmap 40 wide. Left keeps its 8 and
  // right is cut to the 32 that remain. Reading the border is also the first access, so it
  // triggers the one painting.
  EXPECT_EQ(lazy.Border().left, 8) << "the border comes with the painting";
  EXPECT_EQ(lazy.Border().right, 32);
  EXPECT_EQ(lazy.Size(), engine::Vec2(40, 20));
  EXPECT_EQ(paints, 1);
}

TEST(SpriteRegistry, TextureFollowsTheRendererAndDiesWithIt) {
  SpriteRegistry registry;
  const Sprite& sprite = registry.Register("box", RoundedRectSpec{});
  // Held by pointer so that it can be destroyed in the middle of the test while the sprite and the
  // texture reference live on.
  auto first = std::make_unique<engine::backend::HeadlessBackend>();
  const Texture& onFirst = sprite.TextureFor(first->GetRenderer());
  ASSERT_TRUE(onFirst.Valid());
  EXPECT_TRUE(onFirst.BelongsTo(first->GetRenderer()));
  first.reset();
  // The reference is read after its renderer is gone, so the Texture object itself must belong to
  // the sprite's side and not to the renderer.
  EXPECT_FALSE(onFirst.Valid()) << "a texture outliving its renderer reads as invalid, not dangling";

  engine::backend::HeadlessBackend second;
  const Texture& onSecond = sprite.TextureFor(second.GetRenderer());
  EXPECT_TRUE(onSecond.BelongsTo(second.GetRenderer())) << "made again for the new renderer";
  second.GetRenderer().InvalidateTextures();
  EXPECT_FALSE(onSecond.Valid()) << "lost in a device reset";
  // Validity is restored by asking the sprite again, so drawing code should call TextureFor for
  // each draw and not hold on to an earlier result.
  EXPECT_TRUE(sprite.TextureFor(second.GetRenderer()).Valid()) << "and remade on the next draw";
}

TEST(EmojiSprite, RendersInColourAtTheAskedHeight) {
  const std::optional<Bitmap> emoji = RenderEmoji("\xF0\x9F\x98\x80", 64);  // grinning face
  if (!emoji) GTEST_SKIP() << "Noto Color Emoji is not installed (fonts-noto-color-emoji)";
  EXPECT_EQ(emoji->Height(), 64);
  bool coloured = false;
  // Looks for one nearly opaque pixel with strong red and weak blue. A white silhouette has blue
  // at 255 and can't pass.
  for (const Rgba8 p : emoji->Pixels()) coloured = coloured || (p.a > 200 && p.r > 150 && p.b < 100);
  EXPECT_TRUE(coloured) << "the yellow face is there, not a white silhouette";
  EXPECT_FALSE(RenderEmoji("\xF0\x9F\x98\x80", 64, "/nonexistent/emoji.ttf").has_value());
  SpriteRegistry registry;
  EXPECT_EQ(registry.RegisterEmoji("x", "", 64), nullptr);
}

TEST(EmojiSprite, ADecodedEmojiComesBackTheSameAtEveryHeight) {
  // Each emoji is decoded once and kept: scaling a copy must never change the kept picture.
  const char* const kFlag = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5";  // two regional indicators: one flag
  // Height 0 gives the picture at its own size, unscaled. The order of requests matters: full
  // size, then 32, then full size again, so a scaling done in place would show up in the third.
  const std::optional<Bitmap> strike = RenderEmoji(kFlag, 0);
  if (!strike) GTEST_SKIP() << "Noto Color Emoji is not installed (fonts-noto-color-emoji)";
  const std::optional<Bitmap> small = RenderEmoji(kFlag, 32);
  const std::optional<Bitmap> again = RenderEmoji(kFlag, 0);
  ASSERT_TRUE(small && again);
  EXPECT_EQ(small->Height(), 32);
  EXPECT_EQ(again->Width(), strike->Width());
  EXPECT_EQ(again->Height(), strike->Height());
  EXPECT_TRUE(std::equal(again->Pixels().begin(), again->Pixels().end(), strike->Pixels().begin()))
      << "the kept strike was changed by a scaled request";
  const std::optional<Bitmap> smallAgain = RenderEmoji(kFlag, 32);
  ASSERT_TRUE(smallAgain);
  EXPECT_TRUE(std::equal(smallAgain->Pixels().begin(), smallAgain->Pixels().end(), small->Pixels().begin()));
  EXPECT_FALSE(RenderEmoji(kFlag, 0, "/nonexistent/emoji.ttf").has_value())
      << "a cached picture of one font is not handed out for another path";
}

}  // namespace
