#pragma once
// ShowMotion: the motion an object plays each time it is shown. It never changes where things
// end up: every target runs from an offset start back to the value it had when the object was
// enabled, and hiding the object mid-motion puts those values back at once, so the next showing
// starts from rest again.
//
//   seconds after OnEnable (each channel on its own clock; a channel without a target is skipped)
//     0                  fade group alpha 0; scaled targets at rest × fromScale; slid target at
//                        rest + slideFrom (all drawn so in the first frame)
//     0–fadeSeconds      group alpha back to its rest alpha (linear)
//     0–scaleSeconds     scale back to rest (ease), or with overshootScale > 0: to rest ×
//                        overshootScale, then back to rest in a second scaleSeconds
//     0–slideSeconds     anchored position back to rest (ease)
//   OnDisable            tweens killed, rest values put back
// Shown while the game's time scale is 0, an object shows at rest at once: the motion runs on
// game time and would stay at its first frame.
//
// Input is untouched: a CanvasGroup fading in keeps taking taps, and a slid control is hit where
// it is drawn, so a slide shorter than half the control's height keeps its resting centre inside.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ShowMotion : public Component {
 public:
  ShowMotion() = default;
  ShowMotion(const ShowMotion& other)
      : Component(other),
        fade(other.fade),
        fadeSeconds(other.fadeSeconds),
        scaled(other.scaled),
        fromScale(other.fromScale),
        overshootScale(other.overshootScale),
        scaleSeconds(other.scaleSeconds),
        slid(other.slid),
        slideFrom(other.slideFrom),
        slideSeconds(other.slideSeconds),
        ease(other.ease) {}
  ~ShowMotion() override = default;

  /// Faded in from alpha 0.
  Ref<CanvasGroup> fade;
  double fadeSeconds = 0.2;
  /// Scaled in about their own pivots.
  std::vector<Ref<Transform>> scaled;
  float fromScale = 0.85f;
  /// 0: straight to rest; otherwise past it to this factor first (a pop).
  float overshootScale = 0;
  double scaleSeconds = 0.2;
  /// Slid in from rest + slideFrom (canvas units).
  Ref<RectTransform> slid;
  Vec2 slideFrom{0, 0};
  double slideSeconds = 0.2;
  tween::Ease ease = tween::Ease::OutQuad;

  /// True while any of its tweens still runs.
  [[nodiscard]] bool Playing() const noexcept;
  /// Seconds from showing to rest: the longest channel.
  [[nodiscard]] double TotalSeconds() const noexcept;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override {
    map.Remap(fade);
    map.Remap(scaled);
    map.Remap(slid);
  }

 private:
  void KillAndRestore();

  std::vector<tween::Tween> tweens_;
  float restAlpha_ = 1;
  std::vector<Vec3> restScales_;
  Vec2 restPosition_{0, 0};
  bool atRest_ = true;
};

}  // namespace engine::ui
