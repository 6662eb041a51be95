#pragma once
// WinPanel2: the minigame win screen. Each time it is shown it restarts its effect and counts
// 10 to 19 followers up, one per frame; its continue control enters the level again, now for
// its conversation, showing an unrewarded ad first when the last one is 120 s of game time old.
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"

namespace game::conversation {

class WinPanel2 : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> followersText;
  engine::Ref<engine::SceneObject> winMinigameFx;

  /// Marks the current level's minigame as won and shows the screen.
  void Show();
  void Continue();
  /// Adds `amount` followers, one per frame.
  engine::Routine IncreaseFollower(int amount);

 protected:
  void OnEnable() override;
};

}  // namespace game::conversation
