/*
 * Lays out the closing card on a full-screen panel that starts hidden, and gives the FinalePanel
 * component the pieces it works with. The panel holds the looping sparkle effect and a content
 * rect; the content holds the card and its shadow, and the card holds the lines, the follower
 * count and the replay button. Offsets inside the card are measured from its top edge, except the
 * button's, which is measured from the bottom. A click on the button goes straight to
 * FinalePanel::PlayAgain.
 */
#include "scene/finale_screen.h"

#include "engine/ui/canvas_group.h"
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

// The height has to hold the whole column: the follower pill starts 965 down, and the button, 150
// high and 70 above the bottom edge, starts at 1330 - 70 - 150 = 1110.
constexpr engine::Vec2 kCardSize{900, 1330};
constexpr float kCardY = 70;  // above the middle: the banner keeps the bottom
// Leaves a margin of 60 on each side of the 900 wide card.
constexpr float kLineWidth = 780;

// Makes the burst that repeats while the finale shows. It is a child of the panel and not of the
// content, so changes to the content's transform or group leave it alone.
SceneObject& Effect(engine::Scene& scene, SceneObject& panel) {
  auto& fx = engine::ui::CreateRect(
      scene, {.name = "FinaleFx", .parent = &panel, .anchor = Anchor::Top, .position = {0, -160}, .size = {10, 10}});
  auto& burst = fx.AddComponent<engine::ui::SparkleBurst>();
  burst.sprites = {kSparkle, kConfetti};
  burst.colors = {palette::kBanner, palette::kAccent, palette::kPink, palette::kDone, Color::White()};
  burst.count = 40;
  burst.loop = true;
  burst.interval = 1.6f;
  return fx;
}

/// The lines that close the story, under a butterfly: the jars of lies are open.
void Lines(engine::Scene& scene, SceneObject& card) {
  // An emoji has nothing to translate, so this is plain text while the lines below are translated
  // labels.
  CreateText(scene, {.name = "Emoji",
                     .parent = &card,
                     .anchor = Anchor::Top,
                     .position = {0, -50},
                     .size = {300, 200},
                     .text = "🦋",
                     .fontSize = 150});
  // The boxes are stacked by hand: the title fills 260 to 370, the story 390 to 770 and the hook
  // 790 to 940. Making one taller means moving everything under it, including the follower pill at
  // 965.
  TranslatedLabel(scene, {.name = "Title",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -260},
                          .size = {kLineWidth, 110},
                          .text = "The end… or is it?",
                          .fontSize = 76,
                          .color = palette::kInk,
                          .fontStyle = engine::ui::FontStyle::Bold});
  auto& story = TranslatedLabel(scene, {.name = "Story",
                                        .parent = &card,
                                        .anchor = Anchor::Top,
                                        .position = {0, -390},
                                        .size = {kLineWidth, 380},
                                        .text = "The jars are open, and every lie has fluttered away. A whole year of "
                                                "chats: a gnome, a goose, a ghost in the attic, a move to the sea. "
                                                "Truth when it matters, a kind fib when it protects someone.",
                                        .fontSize = 44,
                                        .color = palette::kInk,
                                        .lineSpacing = 1.1f});
  auto& hook =
      TranslatedLabel(scene, {.name = "Hook",
                              .parent = &card,
                              .anchor = Anchor::Top,
                              .position = {0, -790},
                              .size = {kLineWidth, 150},
                              .text = "Your phone buzzes. It's Sam. Something about the last slice of pizza… 🍕",
                              .fontSize = 42,
                              .color = palette::kAccent,
                              .fontStyle = engine::ui::FontStyle::Italic});
  // Some languages say it at greater length: the text shrinks until it fits its box.
  story.GetComponent<engine::ui::Text>()->minFontSize = 30;
  hook.GetComponent<engine::ui::Text>()->minFontSize = 30;
}

}  // namespace

game::conversation::FinalePanel& BuildFinaleScreen(engine::Scene& scene, SceneObject& canvas) {
  auto& panel = CreateImage(scene, {.name = "FinalePanel",
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .active = false,
                                    .sprite = kLevelsBackground});
  auto& finale = panel.AddComponent<game::conversation::FinalePanel>();
  // The panel was made by CreateImage, so its own Image is the background.
  finale.background = panel.GetComponent<engine::ui::Image>();
  finale.finaleFx = &Effect(scene, panel);

  // Shadow and card share this parent, so moving or fading the content treats them as one piece.
  auto& content =
      engine::ui::CreateRect(scene, {.name = "Content", .parent = &panel, .position = {0, kCardY}, .size = kCardSize});
  finale.content = &content.GetTransform();
  finale.contentGroup = &content.AddComponent<engine::ui::CanvasGroup>();
  // Created before the card so that it is drawn behind it.
  SoftShadow(scene, {.name = "Shadow", .parent = &content, .cardSize = kCardSize, .alpha = 0.35f});
  auto& card = CreateImage(scene, {.name = "Card",
                                   .parent = &content,
                                   .anchor = Anchor::Stretch,
                                   .size = {0, 0},
                                   .sprite = kButtonRound,
                                   .color = Color::White()});
  Lines(scene, card);
  finale.followersText = &FollowersPill(scene, card, -965);
  // The click handler outlives this function, so it keeps a Ref and tests it at each click before
  // using the panel.
  auto ref = engine::Ref<game::conversation::FinalePanel>(&finale);
  auto& again = WideButton(scene,
                           {.name = "PlayAgainButton",
                            .parent = &card,
                            .label = "Play again from level 1",
                            .position = {0, 70},
                            .size = {760, 150},
                            .color = palette::kDone},
                           [ref] {
                             if (ref) ref->PlayAgain();
                           });
  // Relies on WideButton naming its label child "Text".
  auto* label = again.Find("Text")->GetComponent<engine::ui::Text>();
  // Without wrapping, a long translation stays on one line and shrinks, down to size 32.
  label->wrap = false;
  label->minFontSize = 32;
  return finale;
}

}  // namespace scene
