#pragma once
// SkipButton: a minigame's skip control. Its rewarded ad, watched to the reward, counts the
// minigame as won and starts the level's conversation.
#include "engine/core/component.h"

namespace game::conversation {

class SkipButton : public engine::Component {
 public:
  void Press();
};

}  // namespace game::conversation
