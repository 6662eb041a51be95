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
  TranslatedLabel(scene, {.name = "Title",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -280},
                          .size = {800, 110},
                          .text = title,
                          .fontSize = 80,
                          .color = palette::kInk,
                          .fontStyle = engine::ui::FontStyle::Bold});
  TranslatedLabel(scene, {.name = "Message",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -390},
                          .size = {760, 80},
                          .text = message,
                          .fontSize = 44,
                          .color = palette::kMutedInk});
}

engine::ui::Text& Followers(engine::Scene& scene, SceneObject& card, float y) {
  auto& row = CreateImage(scene, {.name = "Followers",
                                  .parent = &card,
                                  .anchor = Anchor::Top,
                                  .position = {0, y},
                                  .size = {560, 110},
                                  .sprite = kPill,
                                  .color = palette::kTypingBubble,
                                  .raycastTarget = false});
  CreateText(scene, {.name = "Icon",
                     .parent = &row,
                     .anchor = Anchor::Left,
                     .position = {30, 0},
                     .size = {80, 80},
                     .text = "👥",
                     .fontSize = 52});
  TranslatedLabel(scene, {.name = "Label",
                          .parent = &row,
                          .anchor = Anchor::Left,
                          .position = {120, 0},
                          .size = {260, 80},
                          .text = "Followers",
                          .fontSize = 38,
                          .color = palette::kMutedInk,
                          .alignment = engine::ui::TextAlign::MiddleLeft,
                          .wrap = false});
  auto& count = CreateText(scene, {.name = "Count",
                                   .parent = &row,
                                   .anchor = Anchor::Right,
                                   .position = {-36, 0},
                                   .size = {200, 80},
                                   .fontSize = 52,
                                   .color = palette::kInk,
                                   .alignment = engine::ui::TextAlign::MiddleRight,
                                   .fontStyle = engine::ui::FontStyle::Bold});
  return *count.GetComponent<engine::ui::Text>();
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
  lose.followersText = &Followers(scene, card, -500);
  auto losePanel = engine::Ref<game::conversation::LosePanel>(&lose);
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
  win.followersText = &Followers(scene, card, -500);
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
