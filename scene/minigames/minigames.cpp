#include "scene/minigames/minigames.h"

namespace scene {

void BuildMinigames(const MinigameBuild& build) {
  // In the order of the levels they open.
  BuildCleanDisplay(build);
  BuildCorrectSpot(build);
  BuildRepeatPattern(build);
  BuildSortApp(build);
  BuildChargeThePhone(build);
  BuildEditPhoto(build);
  BuildDeletespam(build);
  BuildMatchThem(build);
  BuildFillTheCup2(build);
  BuildDeletevirus(build);
  BuildGuessTheApp(build);
  BuildTurnOffAlarm(build);
  BuildFillTheCup(build);
  BuildCutphone(build);
}

}  // namespace scene
