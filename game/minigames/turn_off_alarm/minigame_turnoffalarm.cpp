/*
 * Runs a tapping game in which a clock swings and pulses without end and jumps to a random place
 * on each tap. Play resets the count and restarts the two looping tweens; NextPlay counts a tap,
 * moves the clock and reports the win once the count reaches kTapsToWin. The tweens drive only
 * rotation and scale, so they run on undisturbed while NextPlay sets the position.
 */
#include "game/minigames/turn_off_alarm/minigame_turnoffalarm.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "game/flow/common_extension.h"
#include "game/flow/game_manager.h"
#include "game/flow/translated_text.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"
#include "game/minigames/world_burst.h"

namespace game::minigames {

void Minigame_Turnoffalarm::OnLoad() {
  instance = this;
  if (!engine::CheckRequiredRefs(*this, "Minigame_Turnoffalarm",
                                 {engine::Required("alarm", alarm), engine::Required("fxTemplate", fxTemplate)})) {
    SetEnabled(false);
  }
}

void Minigame_Turnoffalarm::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  count = 0;
  Owner().SetActive(true);
  ShowTapsLeft();
  namespace tween = engine::tween;
  engine::ui::RectTransform& clock = *alarm;

  // The loops never end by themselves, so a replay must kill the old ones; otherwise two sequences
  // would drive the same clock.
  sequence.Kill();
  sequence = tween::Sequence(GetScene());
  // The swing starts at the angle where the second half ends, so the loop repeats without a jump.
  flow::CommonExtension::SetLocalRotationZ(clock, kSwingDegrees);
  sequence.Append(tween::LocalRotate(clock, {0, 0, -kSwingDegrees}, kHalfCycle))
      .Append(tween::LocalRotate(clock, {0, 0, kSwingDegrees}, kHalfCycle))
      .SetLoops(-1);

  sequence2.Kill();
  sequence2 = tween::Sequence(GetScene());
  sequence2.Append(tween::Scale(clock, kPulseHigh, kHalfCycle))
      .Append(tween::Scale(clock, kPulseLow, kHalfCycle))
      .SetLoops(-1);
}

void Minigame_Turnoffalarm::NextPlay() {
  engine::ui::RectTransform& clock = *alarm;
  // The burst comes before the move, while the clock is still where it was tapped.
  BurstOver(clock, *fxTemplate, kBurstScale, kBurstLifetime);
  ++count;
  const engine::Vec2 canvas = flow::GameManager::instance->mainCanvasRt->Size();
  engine::Random& random = GetScene().GetRandom();
  // The inset is shared between both sides: a canvas 1000 wide with an inset of 200 would give x
  // from -400 to 400.
  const float halfX = (canvas.x - kInsetX) / 2;
  const float halfY = (canvas.y - kInsetY) / 2;
  const float x = random.Range(-halfX, halfX);  // x first, then y: the order the draws are made in
  const float y = random.Range(-halfY, halfY);
  clock.SetLocalPosition({x, y, 0});
  ShowTapsLeft();
  if (count >= kTapsToWin) {
    if (auto* run = MinigameRun::instance.Get()) run->ReportWin(*this);
  }
}

void Minigame_Turnoffalarm::ShowTapsLeft() {
  if (!tapsLeftText) return;
  const int left = kTapsToWin - count;
  // The singular is for exactly one; zero, shown after the winning tap, takes the plural.
  flow::ShowTranslated(*tapsLeftText, left == 1 ? "{} tap left" : "{} taps left", std::to_string(left));
}

void Minigame_Turnoffalarm::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_Turnoffalarm";
  report["phase"] = "ringing";
  report["taps"] = count;
  report["tapsToWin"] = kTapsToWin;
  nlohmann::json clock = Touchable("alarm", "Alarm", *alarm);
  const float z = alarm->LocalEulerAngles().z;  // [0, 360): reported as a swing either side of upright
  // For example 345 becomes -15, while 15 stays 15.
  clock["rotation"] = z > 180 ? z - 360 : z;
  clock["scale"] = alarm->LocalScale().x;
  report["touch"] = nlohmann::json::array({std::move(clock)});
}

}  // namespace game::minigames
