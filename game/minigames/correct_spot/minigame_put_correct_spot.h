#pragma once
// Minigame_PutCorrectSpot: Memorise and place icons (levels 3 and 15). A top row shows N app
// icons (3 below level 5, else 4) while a countdown runs; then they fly to shuffled slots of a
// bottom row, bouncing arrows point at the emptied top slots, and the player drags the icons
// back into the top row in their first order. There is no loss; a restart control plays again.
//
//   t after Play   what happens
//   0              top row: N distinct random apps in order; bottom icons hidden; "Remember the
//                  order!" and the countdown "5"
//   1 … 5          the countdown shows 4, 3, 2, 1, 0
//   6              "Put them back in order"; mix shuffled (10 passes over a < b, each pair swaps
//                  with chance 1/2); a copy of movingIcon flies from each top icon to bottom slot
//                  mix[i] over 2 s and is destroyed on arrival; the top icons are hidden
//   8              the reveal (scheduled on the minigame, once per icon): bottom icons shown,
//                  arrows shown bouncing 50 units down and back, 0.7 s each way, endlessly;
//                  drags are taken from here on
//   each drop      the swap rule over contentStart then contentEnd, then the completion test:
//                  top slot i shows sprites[i] for every i; passing it wins
//   restart        the copies still in flight destroyed, the countdown and any pending reveal
//                  stopped, then Play again
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::minigames {

class AppSpot;

class Minigame_PutCorrectSpot : public engine::Component {
 public:
  /// Shown while memorising.
  engine::Ref<engine::ui::Text> memorizeTxt;
  /// Shown while placing.
  engine::Ref<engine::ui::Text> putCorrectText;
  /// The countdown digits.
  engine::Ref<engine::ui::Text> secondText;
  /// The top row: each child a slot with an AppSpot, its icon first and its arrow second.
  engine::Ref<engine::Transform> contentStart;
  /// The bottom row: each child a slot with an AppSpot, its icon first.
  engine::Ref<engine::Transform> contentEnd;
  /// The floating icon of a drag, a direct child of the main canvas; also the flights' template.
  engine::Ref<engine::ui::Image> movingIcon;

  void Play();
  /// The restart control.
  void RefreshClick();
  /// Hides the arrows of top slots 0 to N−1; their loops run on unseen.
  void DisableArrow();
  void MoveIcon(engine::Vec2 pos, engine::Vec2 offset);
  /// The swap rule for the released slot at the release point (screen px), then the test.
  void CheckSwap(AppSpot& appSpot, engine::Vec2 pos);

  /// Whether the reveal has run in this run: only then are drags taken.
  [[nodiscard]] bool Placing() const noexcept { return phase_ == Phase::Placing; }

  /// Its state for a dump: the phase, the countdown and every slot with its app
  /// (game/minigames/minigame_report.h).
  void Describe(nlohmann::json& report) const;

  static constexpr int kCountdownFrom = 5;
  static constexpr int kMixPasses = 10;
  static constexpr float kFlightSeconds = 2;
  /// How far an arrow bounces down, canvas units, and how long each way takes.
  static constexpr float kArrowDrop = 50;
  static constexpr float kArrowHalfBeat = 0.7f;
  /// The most icons a run plays with (level 5 on), and so the arrows and slots a row needs.
  static constexpr int kMaxIcons = 4;

 protected:
  void OnLoad() override;

 private:
  enum class Phase { Memorising, Flight, Placing };

  engine::Routine Remember();
  /// Shuffles mix[0..N−1].
  void Mix();
  /// Sends a copy of the icon of top slot i to bottom slot mix[i].
  void Fly(int i);
  /// The reveal step: bottom icons shown, arrows bouncing.
  void Reveal();
  /// Whether top slot i shows sprites[i] for every i.
  [[nodiscard]] bool InOrder() const;

  std::vector<std::string> sprites;
  int N = 0;
  std::array<int, kMaxIcons> mix{0, 1, 2, 3};
  std::array<engine::tween::TweenSequence, kMaxIcons> sequences;
  std::array<float, kMaxIcons> arrowRestY_{};
  std::vector<engine::Ref<engine::SceneObject>> movingIcons;

  Phase phase_ = Phase::Memorising;
};

}  // namespace game::minigames
