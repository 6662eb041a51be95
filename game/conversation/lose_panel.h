#pragma once
// LosePanel: the lose screen. Each time it is shown it takes 10 to 19 followers away; its
// continue control offers a rewarded ad that moves the player on to the next level. An ad
// closed before its reward leaves the player here, and the line under the title says why.
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game::conversation {

class LosePanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> followersText;
  /// The line under the title: kCaught, or kWatchToTheEnd after an ad closed early.
  engine::Ref<engine::ui::Text> messageText;
  static constexpr const char* kCaught = "They saw right through you.";
  static constexpr const char* kWatchToTheEnd = "Watch the ad to the end to continue.";

  void ContinuePress();
  /// While no rewarded ad is loaded: plays the current level again, without advancing it.
  void TryAgain();

 protected:
  void OnLoad() override;
  void OnEnable() override;

 private:
  bool watching_ = false;  // a rewarded ad shown from here is on screen
  bool rewarded_ = false;  // and it gave its reward
};

}  // namespace game::conversation
