#pragma once
// Minigame_Turnoffalarm: Turn off the alarm (level 13). A ringing clock swings and pulses on the
// screen; every tap on it bursts sparkles where it is and makes it jump somewhere else. The
// twelfth tap wins at once. There is no loss.
//
//   Play       count 0; the swing restarts: rotation Z set to 45°, then to −45° over 1 s and
//              back to 45° over 1 s, endlessly; the pulse restarts: scale 1.2 over 1 s, then
//              0.8 over 1 s, endlessly (both with the tweens' default easing). An earlier swing
//              or pulse is killed first, so there is only ever one of each. The clock's
//              position is left where it is.
//   NextPlay   a burst at the clock (scale 2, gone 2 s later, whatever happens to the game);
//              count+1; the clock jumps to x in ±(W−150)/2, then y in ±(H−400)/2 (W × H the
//              main canvas), so its centre stays 75 units from the sides and 200 from the top
//              and bottom; at 12 taps, the win
//
// The swing and the pulse are not stopped when the minigame ends; the next Play replaces them.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::minigames {

class Minigame_Turnoffalarm : public engine::Component {
 public:
  static inline engine::Ref<Minigame_Turnoffalarm> instance;

  /// The clock's rectangle (it carries the Alarm component), centred on a parent that is.
  engine::Ref<engine::ui::RectTransform> alarm;
  /// The burst of a tap: a world object under the scene's inactive templates.
  engine::Ref<engine::SceneObject> fxTemplate;
  /// Optional: shows the taps still needed ("12 taps left").
  engine::Ref<engine::ui::Text> tapsLeftText;

  void Play();
  /// One tap on the clock.
  void NextPlay();

  /// Its state for a dump: the clock with its taps.
  void Describe(nlohmann::json& report) const;

  static constexpr int kTapsToWin = 12;
  /// How far the clock's centre keeps from the canvas's sides, both together (75 each side),
  /// and from its top and bottom (200 each), main-canvas units.
  static constexpr float kInsetX = 150;
  static constexpr float kInsetY = 400;
  static constexpr float kSwingDegrees = 45;
  static constexpr float kPulseHigh = 1.2f;
  static constexpr float kPulseLow = 0.8f;
  /// Seconds of each half of the swing and of the pulse.
  static constexpr double kHalfCycle = 1;
  static constexpr float kBurstScale = 2;
  static constexpr double kBurstLifetime = 2;

 protected:
  void OnLoad() override;

 private:
  void ShowTapsLeft();

  int count = 0;
  engine::tween::TweenSequence sequence;   // the swing
  engine::tween::TweenSequence sequence2;  // the pulse
};

}  // namespace game::minigames
