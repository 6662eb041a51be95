/*
 * Plays the showing motion by recording each target's rest value, moving the target to its start
 * value and tweening it back. The recorded values and atRest_ are shared by OnEnable and
 * KillAndRestore: while atRest_ is false, the rest values are there to be put back. Both enabling
 * and disabling go through KillAndRestore.
 */
#include "engine/ui/show_motion.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/tween/tweening.h"

namespace engine::ui {

void ShowMotion::OnEnable() {
  // Must come before the rest values are read, or a half-played motion would be recorded as rest.
  KillAndRestore();
  // Shown while the game's time is held (a map opened over a paused chat), a motion would stay
  // at its first frame, an invisible screen: it shows at rest instead.
  if (GetScene().GetClock().TimeScale() <= 0) return;
  atRest_ = false;
  if (CanvasGroup* group = fade.Get()) {
    restAlpha_ = group->alpha;
    group->alpha = 0;
    tweens_.push_back(tween::Fade(*group, restAlpha_, fadeSeconds).SetEase(tween::Ease::Linear));
  }
  restScales_.clear();
  for (const Ref<Transform>& ref : scaled) {
    Transform* target = ref.Get();
    // A missing target still takes an entry, so restScales_[i] keeps belonging to scaled[i] when
    // they are restored.
    restScales_.push_back(target != nullptr ? target->LocalScale() : Vec3(1));
    if (target == nullptr) continue;
    const Vec3 rest = restScales_.back();
    target->SetLocalScale(rest * fromScale);
    if (overshootScale > 0) {
      tweens_.push_back(tween::Sequence(GetScene())
                            .Append(tween::Scale(*target, rest * overshootScale, scaleSeconds).SetEase(ease))
                            .Append(tween::Scale(*target, rest, scaleSeconds).SetEase(ease)));
    } else {
      tweens_.push_back(tween::Scale(*target, rest, scaleSeconds).SetEase(ease));
    }
  }
  if (RectTransform* target = slid.Get()) {
    restPosition_ = target->AnchoredPosition();
    target->SetAnchoredPosition(restPosition_ + slideFrom);
    tweens_.push_back(tween::AnchorPos(*target, restPosition_, slideSeconds).SetEase(ease));
  }
}

void ShowMotion::OnDisable() { KillAndRestore(); }

void ShowMotion::KillAndRestore() {
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
  // Without this check the first OnEnable would write the members' default rest values over the
  // targets' real ones.
  if (atRest_) return;
  atRest_ = true;
  if (CanvasGroup* group = fade.Get()) group->alpha = restAlpha_;
  // The second bound covers entries added to scaled since the last showing, which have no recorded
  // scale.
  for (std::size_t i = 0; i < scaled.size() && i < restScales_.size(); ++i) {
    if (Transform* target = scaled[i].Get()) target->SetLocalScale(restScales_[i]);
  }
  if (RectTransform* target = slid.Get()) target->SetAnchoredPosition(restPosition_);
}

bool ShowMotion::Playing() const noexcept {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const tween::Tween& t) { return t.IsActive(); });
}

double ShowMotion::TotalSeconds() const noexcept {
  double total = 0;
  if (fade.Get() != nullptr) total = std::max(total, fadeSeconds);
  // An overshoot plays two legs of scaleSeconds each, so 0.2 takes 0.4 in all.
  if (!scaled.empty()) total = std::max(total, overshootScale > 0 ? 2 * scaleSeconds : scaleSeconds);
  if (slid.Get() != nullptr) total = std::max(total, slideSeconds);
  return total;
}

}  // namespace engine::ui
