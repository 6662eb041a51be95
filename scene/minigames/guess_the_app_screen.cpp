// Guess the app: the app's picture large on a card, its name and another on two buttons below.
#include "engine/ui/ui_factory.h"
#include "game/minigames/guess_the_app/minigame_guesstheapp.h"
#include "scene/art/chat_art.h"
#include "scene/minigames/burst_template.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/palette.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateText;
using game::minigames::Minigame_guesstheapp;

// Heights are offsets from one shared origin, with y growing upwards. The card covers 150 ± 300,
// so −150 to 450. The answers are 150 tall: the first covers −375 to −225 and the second −575 to
// −425. That leaves 75 between card and first button and 50 between the buttons, so a change to
// one size or height must be checked against the others.
constexpr float kCardY = 150;
constexpr float kCardSize = 600;
constexpr float kIconSize = 420;
constexpr float kAnswerY[] = {-300, -500};
constexpr engine::Vec2 kAnswerSize{760, 150};

// The shadow has the card's size but sits 12 units lower, so it shows along the bottom edge. It is
// a sibling of the card under the content, not its child, so anything that moves the card must
// move the shadow as well. The card is returned to be the icon's parent.
SceneObject& Card(engine::Scene& scene, SceneObject& content) {
  SoftShadow(scene, {.name = "CardShadow",
                     .parent = &content,
                     .position = {0, kCardY - 12},
                     .cardSize = {kCardSize, kCardSize},
                     .alpha = 0.35f});
  return CreateImage(scene, {.name = "Card",
                             .parent = &content,
                             .position = {0, kCardY},
                             .size = {kCardSize, kCardSize},
                             .sprite = kButtonRound,
                             .color = Color{1, 1, 1, 0.94f},
                             .raycastTarget = false});
}

/// An answer button; returns its label.
engine::ui::Text& Answer(engine::Scene& scene, SceneObject& content, int index, std::function<void()> onClick) {
  // The index picks the height from kAnswerY without a check, so it must be 0 or 1. The object's
  // name counts from one: index 0 gives "Answer1".
  auto& button = CreateImage(scene, {.name = "Answer" + std::to_string(index + 1),
                                     .parent = &content,
                                     .position = {0, kAnswerY[index]},
                                     .size = kAnswerSize,
                                     .sprite = kButtonRound,
                                     .color = Color::White()});
  // No text is set here; the minigame reaches the label through the reference returned below.
  // Stretched with −40, the label is 720 wide in the 760 button, and since wrapping is off a name
  // stays on one line.
  auto& label = CreateText(scene, {.name = "Text",
                                   .parent = &button,
                                   .anchor = Anchor::Stretch,
                                   .position = {0, 4},
                                   .size = {-40, 0},
                                   .fontSize = 58,
                                   .color = palette::kInk,
                                   .fontStyle = engine::ui::FontStyle::Bold,
                                   .wrap = false});
  OnClick(button, std::move(onClick));
  return *label.GetComponent<engine::ui::Text>();
}

}  // namespace

void BuildGuessTheApp(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  // No restart is asked for, so the frame has only its skip button.
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "guesstheapp", .instruction = "Which app is this?"});
  auto& minigame = screen.root->AddComponent<Minigame_guesstheapp>();
  auto ref = engine::Ref<Minigame_guesstheapp>(&minigame);

  auto& card = Card(scene, *screen.content);
  // The icon is made without a sprite and handed to the minigame. At 420 in a card of 600, it
  // leaves a border of 90 on each side.
  auto& icon =
      CreateImage(scene, {.name = "Icon", .parent = &card, .size = {kIconSize, kIconSize}, .raycastTarget = false});
  minigame.icon = icon.GetComponent<engine::ui::Image>();
  // The index ties a button to its label: button 0 shows appName1Text and calls Press(0), button 1
  // shows appName2Text and calls Press(1). The handler copies the index, since the loop variable
  // is gone by the time of a click, and does nothing if the minigame reference is empty.
  for (int i = 0; i < 2; ++i) {
    engine::ui::Text& label = Answer(scene, *screen.content, i, [ref, i] {
      if (ref) ref->Press(i);
    });
    (i == 0 ? minigame.appName1Text : minigame.appName2Text) = &label;
  }
  // The scale comes from the minigame's own constant, so the template and the game code share one
  // value.
  minigame.fxTemplate = &BuildBurstTemplate(build, {.name = "GuessTheAppBurst",
                                                    .scale = Minigame_guesstheapp::kBurstScale,
                                                    .count = 36,
                                                    .reach = 600,
                                                    .minSize = 44,
                                                    .maxSize = 120,
                                                    .lifetime = 0.8f});

  build.manager.minigame_guesstheapp = MinigameSlotFor("guesstheapp", minigame);
}

}  // namespace scene
