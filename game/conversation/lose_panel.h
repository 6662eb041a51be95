#pragma once
// LosePanel: the lose screen. Each time it is shown it takes 10 to 19 followers away; its
// continue control offers a rewarded ad that moves the player on to the next level.
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game::conversation {

class LosePanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> followersText;

  void ContinuePress();
  /// While no rewarded ad is loaded: plays the current level again, without advancing it.
  void TryAgain();

 protected:
  void OnEnable() override;
};

}  // namespace game::conversation
