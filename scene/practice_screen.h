#pragma once
// The practice menu (a list of every minigame), its result card and the bar shown over a
// minigame played in practice; see game/minigames/practice_menu.h.
#include "engine/core/scene.h"
#include "game/flow/game_manager.h"
#include "game/minigames/practice_menu.h"

namespace scene {

/// The list's title and picture for a minigame, by its name; a minigame without one is listed
/// under its name.
struct PracticeTitle {
  const char* name;
  const char* title;
  const char* emoji;
};

/// Builds the three screens (hidden) as children of `canvas`, with one row per minigame the game
/// manager has. Build it after the minigames.
game::minigames::PracticeMenu& BuildPracticeScreens(engine::Scene& scene, engine::SceneObject& canvas,
                                                    game::flow::GameManager& manager);

}  // namespace scene
