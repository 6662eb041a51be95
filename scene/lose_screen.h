#pragma once
// The lose screen shown after a lost conversation.
#include "engine/core/scene.h"

namespace scene {

/// Builds the lose screen (inactive) as a child of `canvas`.
engine::SceneObject& BuildLoseScreen(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scene
