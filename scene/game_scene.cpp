#include "scene/game_scene.h"

#include "scene/demo_screen.h"

namespace scene {

void BuildGameScene(engine::Scene& scene) {
  // Until the game's panels exist, the game opens on the demo screen.
  BuildDemoScreen(scene);
}

}  // namespace scene
