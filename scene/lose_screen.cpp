/*
 * Builds two full-canvas result panels, both starting inactive, from the same parts: a shadowed
 * card, a heading of emoji, title and message, a followers pill and buttons. Each builder first
 * creates its panel and adds the game component to it, then hangs the widgets on the card and
 * stores in the component those it has to reach later. Button presses go back through a captured
 * reference to that component, so the game logic stays out of the layout. The pop-in is attached
 * last, once the shadow and the card it animates exist.
 */
#include "scene/lose_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/sparkle_burst.h"
#include "engine/ui/ui_factory.h"
#include "scene/art/chat_art.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateText;

SceneObject& Card(engine::Scene& scene, SceneObject& panel) {
  // The shadow is a sibling of the card, not its child, so it has to repeat the card's position
  // and size: a change to either belongs in both. The builders find it again by the name "Shadow".
  SoftShadow(scene, {.name = "Shadow", .parent = &panel, .position = {0, 80}, .cardSize = {900, 900}, .alpha = 0.35f});
  return CreateImage(scene, {.name = "Card",
                             .parent = &panel,
                             .position = {0, 80},
                             .size = {900, 900},
                             .sprite = kButtonRound,
                             .color = Color::White()});
}

/// The top of a result card: a big emoji, the title and a line under it.
void Heading(engine::Scene& scene, SceneObject& card, const char* emoji, const char* title, const char* message) {
  CreateText(scene, {.name = "Emoji",
                     .parent = &card,
                     .anchor = Anchor::Top,
                     .position = {0, -60},
                     .size = {300, 200},
                     .text = emoji,
                     .fontSize = 150});
  // The offsets follow from the heights: -280 less this title's 110 gives -390, where the message
  // is placed.
  TranslatedLabel(scene, {.name = "Title",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -280},
                          .size = {800, 110},
                          .text = title,
                          .fontSize = 80,
                          .color = palette::kInk,
                          .fontStyle = engine::ui::FontStyle::Bold});
  // BuildLoseScreen looks this label up by its name, so renaming it means changing that lookup
  // too.
  TranslatedLabel(scene, {.name = "Message",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -390},
                          .size = {760, 80},
                          .text = message,
                          .fontSize = 44,
                          .color = palette::kMutedInk});
}

}  // namespace

LoseScreen BuildLoseScreen(engine::Scene& scene, SceneObject& canvas) {
  auto& panel = CreateImage(scene, {.name = "LosePanel",
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .active = false,
                                    .color = palette::kShade});
  auto& lose = panel.AddComponent<game::conversation::LosePanel>();
  auto& card = Card(scene, panel);
  Heading(scene, card, "🙈", "Busted!", game::conversation::LosePanel::kCaught);
  lose.messageText = card.Find("Message")->GetComponent<engine::ui::Text>();
  // The line after an ad closed early is longer, in some languages much longer: it fits its line.
  lose.messageText->minFontSize = 28;
  // The message's offset less its height is -390 - 80 = -470, so -500 leaves a gap of 30 above the
  // pill. The win screen uses the same offset, as both share Heading.
  lose.followersText = &FollowersPill(scene, card, -500);
  // The callbacks run long after this function has returned, so they copy this reference and test
  // it before each use.
  auto losePanel = engine::Ref<game::conversation::LosePanel>(&lose);
  // Both buttons sit at the same place on the card, so just one may be active at a time; "Try
  // again" is the one that starts active.
  auto& next = WideButton(
      scene,
      {.name = "ContinueButton", .parent = &card, .label = "▶ Watch & continue", .position = {0, 70}, .active = false},
      [losePanel] {
        if (losePanel) losePanel->ContinuePress();
      });
  auto& retry = WideButton(
      scene, {.name = "TryAgainButton", .parent = &card, .label = "Try again", .position = {0, 70}}, [losePanel] {
        if (losePanel) losePanel->TryAgain();
      });
  PopInOnShow(panel, {panel.Find("Shadow"), &card});
  return {&lose, &next, &retry};
}

game::conversation::WinPanel2& BuildMinigameWinScreen(engine::Scene& scene, SceneObject& canvas) {
  auto& panel = CreateImage(scene, {.name = "WinPanel2",
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .active = false,
                                    .sprite = kLevelsBackground});
  auto& win = panel.AddComponent<game::conversation::WinPanel2>();
  // A child of the panel rather than of the card, and left out of the pop-in list below.
  auto& fx = engine::ui::CreateRect(
      scene,
      {.name = "WinMinigameFx", .parent = &panel, .anchor = Anchor::Top, .position = {0, -420}, .size = {10, 10}});
  auto& burst = fx.AddComponent<engine::ui::SparkleBurst>();
  burst.sprites = {kSparkle, kConfetti};
  burst.colors = {palette::kBanner, palette::kAccent, palette::kPink, palette::kDone, Color::White()};
  burst.count = 36;
  burst.loop = true;
  auto& card = Card(scene, panel);
  Heading(scene, card, "🏆", "Nailed it!", "Your followers love it.");
  win.followersText = &FollowersPill(scene, card, -500);
  win.winMinigameFx = &fx;
  auto winPanel = engine::Ref<game::conversation::WinPanel2>(&win);
  WideButton(
      scene,
      {.name = "ContinueButton", .parent = &card, .label = "Continue", .position = {0, 70}, .color = palette::kDone},
      [winPanel] {
        if (winPanel) winPanel->Continue();
      });
  PopInOnShow(panel, {panel.Find("Shadow"), &card});
  return win;
}

}  // namespace scene
