/*
 * Requests a rewarded ad when pressed; without an ad manager the press does nothing.
 */
#include "game/conversation/skip_button.h"

#include "game/ads/ad_manager.h"

namespace game::conversation {

void SkipButton::Press() {
  if (auto* ads = ads::AdManager::instance.Get()) ads->ShowRewardedAd(true, true);
}

}  // namespace game::conversation
