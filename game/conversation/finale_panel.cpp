/*
 * Plays the finale from the start each time the panel is enabled: the effect, the fades, the
 * pop-in and a follower count rising from zero. The tweens run side by side and are kept in one
 * list, which KillTweens empties on disable and before a new run. Every displayed count goes
 * through ShowCount.
 */
#include "game/conversation/finale_panel.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweening.h"
#include "game/conversation/popup.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"

namespace game::conversation {

void FinalePanel::OnEnable() {
  // Switched off first, so that an effect left active still goes through a fresh activation.
  if (finaleFx) {
    finaleFx->SetActive(false);
    finaleFx->SetActive(true);
  }
  KillTweens();
  // The same pop-in as the pop-ups, over a background that fades in as the chat clears.
  if (background) {
    background->color.a = 0;
    tweens.push_back(engine::tween::Fade(*background, 1, Popup::kStepSeconds));
  }
  if (contentGroup) {
    contentGroup->alpha = 0;
    tweens.push_back(engine::tween::Fade(*contentGroup, 1, Popup::kStepSeconds));
  }
  if (content) {
    content->SetLocalScale({Popup::kClosedScale, Popup::kClosedScale, Popup::kClosedScale});
    // The two scale steps run one after the other, so the fades, one step long, end when the
    // overshoot is reached.
    tweens.push_back(engine::tween::Sequence(GetScene())
                         .Append(engine::tween::Scale(*content, Popup::kOvershootScale, Popup::kStepSeconds))
                         .Append(engine::tween::Scale(*content, 1, Popup::kStepSeconds)));
  }
  // The score is read once: nothing changes it while the finale shows.
  const int followers = flow::Prefs::Follower();
  // Clears the previous run's number without waiting for the tween's first update.
  ShowCount(0);
  const engine::Ref<FinalePanel> self(this);
  tweens.push_back(engine::tween::To(
                       GetScene().GetService<engine::tween::TweenManager>(), [] { return 0.0f; },
                       [self, followers](float t) {
                         // t is already eased: with 250 followers, half the time gives t = 0.75,
                         // and 187.5 rounds to 188.
                         if (self) self->ShowCount(static_cast<int>(std::lround(t * static_cast<float>(followers))));
                       },
                       1.0f, kCountSeconds, self)
                       .SetEase(engine::tween::Ease::OutQuad)
                       .OnComplete([self, followers] {
                         // Ends on the exact integer, since a float cannot hold every count above
                         // 16777216.
                         if (self) self->ShowCount(followers);
                       }));
}

void FinalePanel::OnDisable() { KillTweens(); }

void FinalePanel::KillTweens() {
  for (auto& tween : tweens) tween.Kill();
  tweens.clear();
}

void FinalePanel::ShowCount(int value) {
  shown = value;
  if (followersText) followersText->text = std::to_string(value);
}

void FinalePanel::PlayAgain() {
  if (auto* manager = flow::GameManager::instance.Get()) manager->EnterCurrentLevel();
}

}  // namespace game::conversation
