#include "scene/minigames/minigames.h"

namespace scene {

void BuildMinigames(const MinigameBuild& build) {
  BuildCleanDisplay(build);
  BuildSortApp(build);
}

}  // namespace scene
