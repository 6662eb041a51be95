#pragma once
// The game's one scene, built in code onto a scene that has the runtime's services.
#include "engine/core/scene.h"

namespace scene {

/// Builds every screen of the game into `scene` (not yet loaded).
void BuildGameScene(engine::Scene& scene);

}  // namespace scene
