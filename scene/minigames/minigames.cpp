#include "scene/minigames/minigames.h"

namespace scene {

void BuildMinigames(const MinigameBuild& build) {
  BuildSortApp(build);
  BuildEditPhoto(build);
}

}  // namespace scene
