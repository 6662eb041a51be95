#include "scene/minigames/minigames.h"

namespace scene {

void BuildMinigames(const MinigameBuild& build) {
  BuildRepeatPattern(build);
  BuildSortApp(build);
}

}  // namespace scene
