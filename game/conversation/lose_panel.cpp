#include "game/conversation/lose_panel.h"

#include <string>

#include "engine/core/scene.h"
#include "game/ads/ad_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"

namespace game::conversation {

void LosePanel::OnEnable() {
  flow::Prefs::SetFollower(flow::Prefs::Follower() - GetScene().GetRandom().Range(10, 20));
  if (followersText) followersText->text = std::to_string(flow::Prefs::Follower());
}

void LosePanel::ContinuePress() {
  if (auto* ads = ads::AdManager::instance.Get()) ads->ShowRewardedAd(true, false);
}

void LosePanel::TryAgain() {
  if (auto* manager = flow::GameManager::instance.Get()) manager->EnterCurrentLevel();
}

}  // namespace game::conversation
