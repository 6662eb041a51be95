#pragma once
// The demo screen: a small chat-styled screen that shows the engine drawing images and text
// labels. It stands in for the game's panels until they are built.
#include "engine/core/scene.h"

namespace scene {

/// Registers the demo's sprites and builds its canvas; returns the canvas object.
engine::SceneObject& BuildDemoScreen(engine::Scene& scene);

}  // namespace scene
