#pragma once
// FinalePanel: the ending screen shown after the last level is won, in place of the level list.
// It closes the story, shows the player's followers and leads back to level 1: the win has
// already moved Level past the last one, so entering the current level wraps it to 1 and
// keeps everything else (followers, language, the minigames won).
//
//   Shown, seconds from the activation:
//     0        background and content alpha 0, content scale 0.85; the effect restarts
//     0–0.2    background and content to alpha 1, content scale to 1.05
//     0.2–0.4  content scale back to 1
//     0–1.2    the follower count runs from 0 up (or down) to the stored score
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::conversation {

class FinalePanel : public engine::Component {
 public:
  /// The screen's background, on the panel's own object; empty for none.
  engine::Ref<engine::ui::Image> background;
  /// What pops in: the card with the lines, the followers and the control.
  engine::Ref<engine::Transform> content;
  /// Fades the content as a whole; on the content's object.
  engine::Ref<engine::ui::CanvasGroup> contentGroup;
  engine::Ref<engine::ui::Text> followersText;
  /// Restarted at each showing.
  engine::Ref<engine::SceneObject> finaleFx;

  /// The "play again" control: enters the current level, which the wrap makes level 1.
  void PlayAgain();
  /// The follower score as the counter shows it once it has run.
  [[nodiscard]] int ShownFollowers() const noexcept { return shown; }

  static constexpr double kCountSeconds = 1.2;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCount(int value);
  void KillTweens();

  int shown = 0;
  std::vector<engine::tween::Tween> tweens;
};

}  // namespace game::conversation
