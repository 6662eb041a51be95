#include "scene/minigames/minigames.h"

namespace scene {

void BuildMinigames(const MinigameBuild& build) {
  BuildCorrectSpot(build);
  BuildSortApp(build);
  BuildGuessTheApp(build);
  BuildTurnOffAlarm(build);
  BuildDeletespam(build);
  BuildRepeatPattern(build);
  BuildEditPhoto(build);
}

}  // namespace scene
