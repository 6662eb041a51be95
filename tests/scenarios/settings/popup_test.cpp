// Pop-ups: how Show and Hide play over time, Hide on a pop-up that was never shown, and the
// rating prompt's two answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/url_opener.h"
#include "engine/tween/tweening.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/game_settings.h"
#include "game/flow/prefs.h"
#include "tests/scenarios/conversation/chat_fixture.h"
#include "tests/scenarios/settings/settings_fixture.h"

namespace {

using chattest::ChatGame;
using game::conversation::Popup;

// Length of one frame at 60 frames a second, used to stop just short of the end of a fade.
constexpr double kFrame = 1.0 / 60;

// The values that showing and hiding change over time, gathered so that one moment of the
// animation can be compared in a single call.
struct PopupState {
  bool active;
  float underlay;
  float content;
  float scale;
};

// Reads the underlay from the pop-up's own Image and the rest from its first child, so it suits
// only a pop-up that has both parts. The scale is taken from x alone.
PopupState StateOf(const Popup& popup) {
  const engine::SceneObject& object = popup.Owner();
  const engine::SceneObject& content = object.Child(0);
  return {object.ActiveSelf(), object.GetComponent<engine::ui::Image>()->color.a,
          content.GetComponent<engine::ui::CanvasGroup>()->alpha, content.GetTransform().LocalScale().x};
}

void ExpectState(const PopupState& actual, const PopupState& expected) {
  EXPECT_EQ(actual.active, expected.active);
  EXPECT_NEAR(actual.underlay, expected.underlay, 1e-3);
  EXPECT_NEAR(actual.content, expected.content, 1e-3);
  EXPECT_NEAR(actual.scale, expected.scale, 1e-3);
}

// Samples the animation at its turning points: the start, the overshoot at 0.2 seconds, rest at
// 0.4, and the two sides of the moment when hiding ends.
TEST(Popup, ShowFadesInAndPopsPastFullSizeThenHideFadesOutAndDeactivatesAfterAFifth) {
  ChatGame chat;
  Popup& popup = settingstest::SettingsPopup();
  popup.Show();
  // No frame has run yet, so Show itself must set the starting values; otherwise the pop-up could
  // flash at full size first.
  ExpectState(StateOf(popup), {true, 0, 0, 0.85f});
  EXPECT_EQ(popup.Owner().SiblingIndex() + 1, popup.Owner().Parent()->ChildCount()) << "drawn over every screen";

  chat.Game().StepSeconds(0.2);
  // Both fades are complete here, while the scale has gone from 0.85 past 1 to 1.05 and needs
  // another 0.2 seconds to settle.
  ExpectState(StateOf(popup), {true, 0.55f, 1, 1.05f});
  chat.Game().StepSeconds(0.2);
  ExpectState(StateOf(popup), {true, 0.55f, 1, 1});

  popup.Hide();
  // Stops one frame before the fade-out ends, at about 0.183 seconds, so the single frame below
  // must be the one that deactivates the pop-up.
  chat.Game().StepSeconds(0.2 - kFrame);
  EXPECT_TRUE(popup.Owner().ActiveSelf()) << "still fading out";
  chat.Game().StepFrames(1);
  ExpectState(StateOf(popup), {false, 0, 0, 0.85f});
}

// Hide is interrupted at 0.1 of its 0.2 seconds. The second Show must cancel the deactivation
// still to come, and the last 0.4 seconds run well past the moment it was due.
TEST(Popup, ShowingAgainWhileItFadesOutKeepsItOpen) {
  ChatGame chat;
  Popup& popup = settingstest::SettingsPopup();
  popup.Show();
  chat.Game().StepSeconds(0.4);
  popup.Hide();
  chat.Game().StepSeconds(0.1);
  popup.Show();
  chat.Game().StepSeconds(0.4);
  ExpectState(StateOf(popup), {true, 0.55f, 1, 1});
}

TEST(Popup, HideOnAPopupNeverShownDoesNotFail) {
  ChatGame chat;
  Popup& popup = *settingstest::Manager().rateApp;
  popup.Hide();  // inactive: nothing happens
  chat.Game().StepSeconds(0.3);
  EXPECT_FALSE(popup.Owner().ActiveSelf());

  // Active from the start, as a scene may leave it: Hide finds its parts itself.
  popup.Owner().SetActive(true);
  popup.Hide();
  chat.Game().StepSeconds(0.2);
  ExpectState(StateOf(popup), {false, 0, 0, 0.85f});
}

TEST(Popup, APopupWithoutItsPartsStillShowsAndHides) {
  support::TestGame game({.build = [](engine::Scene& scene) {
    // The bare rectangle has no Image and no content child, so StateOf cannot be used on it and
    // only its active flag is checked.
    auto& canvas = engine::ui::CreateCanvas(scene);
    engine::ui::CreateRect(scene, {.name = "Bare", .parent = &canvas, .active = false}).AddComponent<Popup>();
  }});
  auto& popup = *game.Get("Canvas/Bare")->GetComponent<Popup>();
  popup.Show();
  game.StepSeconds(0.4);
  EXPECT_TRUE(popup.Owner().ActiveSelf());
  popup.Hide();
  game.StepSeconds(0.2);
  EXPECT_FALSE(popup.Owner().ActiveSelf());
}

// The rating prompt, as the clean-display minigame raises it.
class RatePrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records each address instead of opening it, and returns true to report success.
    engine::device::SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
    // Replaces what the minigame does on a win by a counter, so that finishing can be counted on
    // its own.
    settingstest::Manager().minigame_CleanDisplay.win = [this] { ++wins; };
    settingstest::Manager().rateApp->Show();
    // Lets the pop finish, so that the taps meet buttons at their final size and place.
    chat.Game().StepSeconds(0.4);
  }
  // The opener captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { engine::device::SetUrlOpener({}); }

  ChatGame chat;
  std::vector<std::string> opened;
  int wins = 0;
};

TEST_F(RatePrompt, AcceptStoresRateOpensTheStorePageAndFinishesTheMinigame) {
  settingstest::TapPath(chat.Game(), "Canvas/RatePopup/Content/Card/RateButton");
  EXPECT_EQ(chat.Game().Store().GetInt(game::flow::Prefs::kRateKey, 0), 1);
  // Comparing the whole list also proves that the page was opened exactly once.
  EXPECT_EQ(opened, std::vector<std::string>{game::flow::LoadGameSettings().storePageUrl});
  EXPECT_EQ(wins, 1);
  chat.Game().StepSeconds(0.2);
  EXPECT_FALSE(settingstest::Manager().rateApp->Owner().ActiveSelf());
}

TEST_F(RatePrompt, DismissStoresNothingOpensNothingAndFinishesTheMinigame) {
  settingstest::TapPath(chat.Game(), "Canvas/RatePopup/Content/Card/LaterButton");
  // Asks for the key itself, since a stored 0 would look the same as nothing through GetInt's
  // default.
  EXPECT_FALSE(chat.Game().Store().HasKey(game::flow::Prefs::kRateKey));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(wins, 1);
  chat.Game().StepSeconds(0.2);
  EXPECT_FALSE(settingstest::Manager().rateApp->Owner().ActiveSelf());
}

}  // namespace
