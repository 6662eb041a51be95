#pragma once
// The game's one scene, built in code onto a scene that has the runtime's services.
#include "engine/core/scene.h"
#include "game/flow/game_settings.h"

namespace scene {

/// Builds every screen of the game into `scene` (not yet loaded), with the ad units and store
/// page of `settings`.
void BuildGameScene(engine::Scene& scene, const game::flow::GameSettings& settings);
/// The same with the settings of the asset folder's settings.json.
void BuildGameScene(engine::Scene& scene);

}  // namespace scene
