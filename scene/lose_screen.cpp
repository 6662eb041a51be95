#include "scene/lose_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/game_manager.h"
#include "scene/art/chat_art.h"
#include "scene/palette.h"

namespace scene {

using engine::Color;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateText;

engine::SceneObject& BuildLoseScreen(engine::Scene& scene, engine::SceneObject& canvas) {
  auto& panel = CreateImage(scene, {.name = "LosePanel", .parent = &canvas, .anchor = Anchor::Stretch, .size = {0, 0},
                                    .active = false, .color = palette::kShade});
  auto& card = CreateImage(scene, {.name = "Card", .parent = &panel, .position = {0, 80}, .size = {900, 760},
                                   .sprite = kButtonRound, .color = Color::White()});
  CreateText(scene, {.name = "Emoji", .parent = &card, .anchor = Anchor::Top, .position = {0, -70}, .size = {300, 200},
                     .text = "🙈", .fontSize = 150});
  CreateText(scene, {.name = "Title", .parent = &card, .anchor = Anchor::Top, .position = {0, -300}, .size = {800, 110},
                     .text = "Busted!", .fontSize = 80, .color = palette::kInk,
                     .fontStyle = engine::ui::FontStyle::Bold});
  CreateText(scene, {.name = "Message", .parent = &card, .anchor = Anchor::Top, .position = {0, -420}, .size = {760, 120},
                     .text = "They saw right through you.", .fontSize = 44, .color = palette::kMutedInk});
  // Until continuing by a rewarded ad exists, the player tries the level again.
  auto& retry = CreateImage(scene, {.name = "RetryButton", .parent = &card, .anchor = Anchor::Bottom,
                                    .position = {0, 60}, .size = {600, 150}, .sprite = kButtonRound,
                                    .color = palette::kAccent});
  CreateText(scene, {.name = "Text", .parent = &retry, .anchor = Anchor::Stretch, .position = {0, 4}, .size = {0, 0},
                     .text = "Try again", .fontSize = 52, .color = Color::White(),
                     .fontStyle = engine::ui::FontStyle::Bold});
  retry.AddComponent<engine::ui::Button>().onClick.AddListener([] {
    if (auto* manager = game::flow::GameManager::instance.Get()) manager->EnterCurrentLevel();
  });
  return panel;
}

}  // namespace scene
