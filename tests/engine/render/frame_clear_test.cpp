// A frame's clear is left out only where its first draw paints every pixel opaquely anyway: the
// picture is always that of a cleared target with the draws on it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/backend/headless_backend.h"
#include "engine/render/renderer.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::render::Renderer;

struct FirstDraw {
  std::string name;
  std::function<void(Renderer&)> draw;
  // The bottom-left pixel, which only a full-screen draw covers.
  std::function<bool(engine::render::Rgba8)> cornerIsRight;
};

// Exactly the colour; or, for what is blended over the clear, no red of the stale frame in it.
std::function<bool(engine::render::Rgba8)> Is(Color c) {
  const engine::render::Rgba8 want{static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                                   static_cast<std::uint8_t>(c.b * 255), 255};
  return [want](engine::render::Rgba8 got) { return got == want; };
}
bool BlendedOverTheClear(engine::render::Rgba8 got) { return got.r == 0 && got.g > 0 && got.b > 0; }

class FrameClear : public ::testing::TestWithParam<FirstDraw> {};

TEST_P(FrameClear, ThePictureIsTheClearedTargetWithTheDraws) {
  engine::backend::HeadlessBackend backend({.width = 64, .height = 64, .frameDelta = 1.0 / 60.0});
  Renderer& renderer = backend.GetRenderer();
  // A previous frame left red everywhere: any skipped clear would show it.
  renderer.BeginFrame(Color::FromBytes(255, 0, 0));
  renderer.EndFrame();

  renderer.BeginFrame(Color::FromBytes(0, 0, 255));
  GetParam().draw(renderer);
  renderer.EndFrame();
  const engine::render::Rgba8 corner = renderer.ReadFrame().At(0, 63);
  EXPECT_TRUE(GetParam().cornerIsRight(corner)) << int{corner.r} << "," << int{corner.g} << "," << int{corner.b};
}

const Color kBlue = Color::FromBytes(0, 0, 255);
const Color kGreen = Color::FromBytes(0, 255, 0);

INSTANTIATE_TEST_SUITE_P(Renderer, FrameClear,
                         ::testing::Values(FirstDraw{"NothingDrawn", [](Renderer&) {}, Is(kBlue)},
                                           FirstDraw{"FullOpaqueFill",
                                                     [](Renderer& r) {
                                                       r.FillRect({0, 0, 64, 64}, kGreen);
                                                     },
                                                     Is(kGreen)},
                                           FirstDraw{"PartialFill",
                                                     [](Renderer& r) {
                                                       r.FillRect({16, 16, 32, 32}, kGreen);
                                                     },
                                                     Is(kBlue)},
                                           FirstDraw{"FullTranslucentFill",
                                                     [](Renderer& r) {
                                                       r.FillRect({0, 0, 64, 64}, kGreen.WithAlpha(0.5f));
                                                     },
                                                     BlendedOverTheClear},
                                           FirstDraw{"FullFillUnderAClip",
                                                     [](Renderer& r) {
                                                       r.SetClip(Rect{32, 32, 32, 32});
                                                       r.FillRect({0, 0, 64, 64}, kGreen);
                                                     },
                                                     Is(kBlue)}),
                         [](const auto& draw) { return draw.param.name; });

}  // namespace
