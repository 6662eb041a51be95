/*
 * Runs the screen between a won minigame and the level's conversation. Show stores the win before
 * activating the object, and OnEnable then restarts the effect and starts the follower count.
 * Continue may show an ad, then hides the screen and enters the level again.
 */
#include "game/conversation/win_panel2.h"

#include <string>

#include "engine/core/scene.h"
#include "game/ads/ad_manager.h"
#include "game/conversation/win_panel.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"

namespace game::conversation {
namespace {
constexpr double kSecondsBetweenAds = 120.0;
}

void WinPanel2::OnEnable() {
  if (winMinigameFx) {
    // Switching off and on makes an effect that is already active start over.
    winMinigameFx->SetActive(false);
    winMinigameFx->SetActive(true);
  }
  const int amount = GetScene().GetRandom().Range(10, 20);
  StartRoutine(IncreaseFollower(amount));
  if (followersText) followersText->text = std::to_string(flow::Prefs::Follower());
}

// The stored count rises frame by frame, but the text is rewritten only after the last step.
engine::Routine WinPanel2::IncreaseFollower(int amount) {
  for (int i = 0; i < amount; ++i) {
    flow::Prefs::SetFollower(flow::Prefs::Follower() + 1);
    co_await engine::WaitFrame();
  }
  if (followersText) followersText->text = std::to_string(flow::Prefs::Follower());
}

void WinPanel2::Show() {
  flow::Prefs::SetHasWonMiniGame(true);
  Owner().SetActive(true);
}

void WinPanel2::Continue() {
  // Without a manager there is no level to enter, so the screen stays up.
  flow::GameManager* manager = flow::GameManager::instance.Get();
  if (manager == nullptr) return;
  if (GetScene().GetClock().Time() - manager->timeWatchAds >= kSecondsBetweenAds) {
    if (auto* ads = ads::AdManager::instance.Get()) ads->ShowRewardedAd(false, false);
  }
  Owner().SetActive(false);
  if (manager->winPanel) {
    if (manager->winPanel->winFx1) manager->winPanel->winFx1->SetActive(false);
    if (manager->winPanel->winFx2) manager->winPanel->winFx2->SetActive(false);
  }
  manager->EnterCurrentLevel();
}

}  // namespace game::conversation
