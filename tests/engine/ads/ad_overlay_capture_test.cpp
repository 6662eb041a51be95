// What the local ad network puts on screen, over a simple chat-like scene: the dimmed game under
// a full-screen ad, the close control going solid once the reward is earned, and the banner
// strip at the bottom with the game still visible above it. Each state is also written as a PNG
// (in the test temp folder) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/local_ad_network.h"
#include "engine/ads/local_ad_overlay.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/ads/ads_fixture.h"
#include "tests/support/test_game.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::render::Rgba8;
namespace ui = engine::ui;

// The background of the test scene and the colour that the pixel checks compare with: where a
// pixel still reads this, nothing covers the game.
const Color kSceneColor = Color::FromBytes(236, 229, 250);

// Given to TestGame as its build function. The bubbles below ask for the sprite by the name
// registered here, so the two strings must stay the same.
void BuildChatScene(engine::Scene& scene) {
  scene.GetService<engine::render::SpriteRegistry>().Register(
      "ads-test-bubble", engine::render::RoundedRectSpec{.width = 96, .height = 96, .radius = 40});
  auto& canvas = ui::CreateCanvas(scene);
  ui::CreateImage(
      scene,
      {.name = "Background", .parent = &canvas, .anchor = ui::Anchor::Stretch, .size = {0, 0}, .color = kSceneColor});
  auto& header = ui::CreateImage(scene, {.name = "Header",
                                         .parent = &canvas,
                                         .anchor = ui::Anchor::StretchTop,
                                         .size = {0, 220},
                                         .color = Color::FromBytes(124, 92, 250)});
  ui::CreateText(scene, {.name = "Title",
                         .parent = &header,
                         .size = {800, 120},
                         .text = "Mia",
                         .fontSize = 64,
                         .color = Color::White(),
                         .fontStyle = ui::FontStyle::Bold});
  // "mine" picks both side and colours: the player's bubble sits 160 units right of centre with
  // white text, the others 160 left with dark text. y counts upwards, so the first message is the
  // topmost.
  const struct {
    float y;
    bool mine;
    const char* text;
  } bubbles[] = {
      {500, false, "Did you finish my cake?"}, {300, true, "What cake?"}, {100, false, "The one in the fridge."}};
  for (const auto& b : bubbles) {
    auto& bubble = ui::CreateImage(scene, {.name = "Bubble",
                                           .parent = &canvas,
                                           .position = {b.mine ? 160.0f : -160.0f, b.y},
                                           .size = {640, 150},
                                           .sprite = "ads-test-bubble",
                                           .color = b.mine ? Color::FromBytes(124, 92, 250) : Color::White()});
    ui::CreateText(scene, {.name = "Text",
                           .parent = &bubble,
                           .size = {580, 120},
                           .text = b.text,
                           .fontSize = 42,
                           .color = b.mine ? Color::White() : Color::FromBytes(29, 31, 36)});
  }
}

// Draws before reading, so the pixel shows the state at this moment, but steps no frame of the
// game. Coordinates are screen pixels counted from the bottom, cut to whole numbers, and must lie
// inside the frame.
[[nodiscard]] Rgba8 PixelAt(support::TestGame& game, Vec2 screen) {
  game.GetRuntime().Draw();
  const engine::render::Bitmap frame = game.GetRuntime().GetBackend().GetRenderer().ReadFrame();
  return frame.AtYUp(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// Brings the 0 to 1 colour to the pixel's 0 to 255 scale and allows 3 steps per channel for
// rounding: 0.5 becomes 127, so 124 to 130 pass. Alpha is not compared.
[[nodiscard]] bool Near(Rgba8 pixel, Color color) {
  const auto close = [](std::uint8_t a, float b) {
    return std::abs(static_cast<int>(a) - static_cast<int>(b * 255)) <= 3;
  };
  return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

class AdsCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    ad = network->CreateRewarded("r");
    // Set before LoadAd, because the load completes on another thread and could otherwise finish
    // with no handler in place.
    ad->OnAdLoaded = [this] { loaded = true; };
    ad->LoadAd({});
    ASSERT_TRUE(ads_test::WaitUntil([this] { return loaded.load(); }));
  }
  // The picture goes to the common temp folder and is not removed here, so it can be opened later
  // at the printed path.
  void Save(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / name;
    ASSERT_TRUE(game.Capture(file)) << file;
    std::printf("capture: %s\n", file.c_str());
  }

  // Members are destroyed in reverse order, so the network goes before the game whose runtime it
  // was given. Keep the game declared first.
  support::TestGame game{{.build = BuildChatScene}};
  std::unique_ptr<engine::ads::LocalAdNetwork> network = std::make_unique<engine::ads::LocalAdNetwork>(
      game.GetRuntime(), engine::ads::LocalAdNetworkDef{.initDelaySeconds = 0, .loadDelaySeconds = 0.01});
  std::shared_ptr<engine::ads::RewardedAd> ad;
  // Atomic because the ad's handler sets it on the network's worker while the test thread polls
  // it.
  std::atomic<bool> loaded = false;
};

TEST_F(AdsCapture, Ads_RewardedOverlayDimsTheGameAndTheCloseTurnsSolidWithTheReward) {
  // Close to the left edge, clear of the bubbles, so it shows bare background.
  const Vec2 corner{10, 300};
  EXPECT_TRUE(Near(PixelAt(game, corner), kSceneColor));
  ad->Show();
  game.StepSeconds(2);
  const Vec2 close = network->Overlay().CloseButtonCenter() + Vec2{0, 16};  // off the cross's bars
  const Rgba8 dimmed = PixelAt(game, corner);
  // The limit is 180 for the three channels together, while the undimmed scene colour adds up to
  // 236 + 229 + 250 = 715.
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 60) << "the game is dimmed under the ad";
  EXPECT_FALSE(Near(PixelAt(game, close), Color::White())) << "a faint close while the reward is not earned";
  Save("ads_rewarded_countdown.png");

  // Together with the two seconds above this makes five, when the reward is earned.
  game.StepSeconds(3);
  ASSERT_TRUE(network->Overlay().RewardEarned());
  EXPECT_TRUE(Near(PixelAt(game, close), Color::White()));
  Save("ads_rewarded_earned.png");
}

TEST_F(AdsCapture, Ads_InterstitialAndBannerOverTheScene) {
  auto interstitial = network->CreateInterstitial("i");
  interstitial->LoadAd({});
  ASSERT_TRUE(ads_test::WaitUntil([&] { return interstitial->IsLoaded(); }));
  interstitial->Show();
  game.StepSeconds(1);
  Save("ads_interstitial.png");
  // One second and two more make three, after which an interstitial accepts the close tap.
  game.StepSeconds(2);
  game.Tap(network->Overlay().CloseButtonCenter());
  ASSERT_FALSE(network->Overlay().Presenting());

  auto banner = network->CreateBanner("b", engine::ads::AdSize::SmartBanner(), engine::ads::AdPosition::Bottom);
  banner->LoadAd({});
  banner->Show();
  const engine::Rect strip =
      network->Overlay().BannerRect(engine::ads::AdSize::SmartBanner(), engine::ads::AdPosition::Bottom);
  const Vec2 inStrip{strip.x + strip.width * 0.42f, strip.y + 8};
  // The strip's y is its lower edge, so y plus height is the top and this point lies 6 pixels over
  // it.
  const Vec2 aboveStrip{strip.x + 6, strip.y + strip.height + 6};
  // The load finishes in real time on the worker, so each poll draws a new frame until the banner
  // turns up.
  ASSERT_TRUE(ads_test::WaitUntil([&] { return Near(PixelAt(game, inStrip), Color::White()); }, 2.0));
  EXPECT_TRUE(Near(PixelAt(game, aboveStrip), kSceneColor));
  Save("ads_banner.png");
  banner->Hide();
  // The same pixel that was white must show the scene again, with nothing of the banner left.
  EXPECT_TRUE(Near(PixelAt(game, inStrip), kSceneColor));
}

}  // namespace
