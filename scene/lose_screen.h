#pragma once
// The result screens: the lose screen (shown after a lost conversation or minigame) and the
// minigame win screen.
#include "engine/core/scene.h"
#include "game/conversation/lose_panel.h"
#include "game/conversation/win_panel2.h"

namespace scene {

struct LoseScreen {
  game::conversation::LosePanel* panel;
  engine::SceneObject* continueButton;  // shown while a rewarded ad is loaded
  engine::SceneObject* tryAgainButton;  // shown while none is
};

/// Builds the lose screen (inactive) as a child of `canvas`.
LoseScreen BuildLoseScreen(engine::Scene& scene, engine::SceneObject& canvas);
/// Builds the minigame win screen (inactive) as a child of `canvas`.
game::conversation::WinPanel2& BuildMinigameWinScreen(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scene
