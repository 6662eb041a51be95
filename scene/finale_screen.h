#pragma once
// The finale: the screen after the last level is won, with the lines that close the story, the
// player's followers and the way back to level 1.
#include "engine/core/scene.h"
#include "game/conversation/finale_panel.h"

namespace scene {

/// Builds the finale (inactive) as a child of `canvas`.
game::conversation::FinalePanel& BuildFinaleScreen(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scene
