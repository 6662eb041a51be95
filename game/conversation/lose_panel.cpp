/*
 * Takes followers away each time the lose screen is shown, and offers a rewarded ad or another
 * try. ContinuePress sets the two flags and starts the ad; the listeners added in OnLoad then read
 * and update them when the ad reports a reward or closes.
 */
#include "game/conversation/lose_panel.h"

#include <string>

#include "engine/core/scene.h"
#include "game/ads/ad_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/flow/translated_text.h"

namespace game::conversation {

void LosePanel::OnLoad() {
  auto* ads = ads::AdManager::instance.Get();
  if (ads == nullptr) return;
  const engine::Ref<LosePanel> self(this);
  ads->OnUserEarnedRewardEvent.AddListener([self] {
    if (self) self->rewarded_ = true;
  });
  ads->OnAdClosedEvent.AddListener([self] {
    // A close that follows no ContinuePress of this panel is ignored.
    if (!self || !self->watching_) return;
    self->watching_ = false;
    // The reward comes before the close; an ad closed without one changes nothing but this line.
    if (!self->rewarded_ && self->Owner().ActiveInHierarchy() && self->messageText) {
      flow::ShowTranslated(*self->messageText, kWatchToTheEnd);
    }
  });
}

void LosePanel::OnEnable() {
  flow::Prefs::SetFollower(flow::Prefs::Follower() - GetScene().GetRandom().Range(10, 20));
  if (followersText) followersText->text = std::to_string(flow::Prefs::Follower());
  if (messageText) flow::ShowTranslated(*messageText, kCaught);
}

void LosePanel::ContinuePress() {
  auto* ads = ads::AdManager::instance.Get();
  if (ads == nullptr) return;
  // Both flags are set before the call, so that an event raised during it already finds them.
  watching_ = true;
  rewarded_ = false;
  ads->ShowRewardedAd(true, false);
}

void LosePanel::TryAgain() {
  if (auto* manager = flow::GameManager::instance.Get()) manager->EnterCurrentLevel();
}

}  // namespace game::conversation
