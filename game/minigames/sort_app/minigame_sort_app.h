#pragma once
// Minigame_SortApp: Sort the apps (level 5). A home screen shows icons of three apps scattered
// over groups of four slots; the player drags icons between slots until every group holds one
// app only, all four slots full, or none. There is no loss.
//
//   Play         groups 0 to N−1 filled with apps 0 to N−1 of the game's pool, then 100 shuffle
//                passes over every ordered pair of slots (each pair swaps with chance 1/2)
//   each drop    the swap rule over every group, then the completion test; the first drop after
//                which every group passes wins, even a drop over no slot
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"

namespace game::minigames {

class AppSort;

class Minigame_SortApp : public engine::Component {
 public:
  /// Parent of the groups; each child of a group is a slot with an AppSort.
  engine::Ref<engine::Transform> groupParent;
  /// The floating icon of a drag, a direct child of the main canvas.
  engine::Ref<engine::ui::Image> movingIcon;

  void Play();
  void MoveIcon(engine::Vec2 pos, engine::Vec2 offset);
  /// The swap rule for the released slot at the release point (screen px), then the test.
  void CheckSwap(AppSort& appSpot, engine::Vec2 pos);

  /// Its state for a dump: every slot with its app (game/minigames/minigame_report.h).
  void Describe(nlohmann::json& report) const;

  /// Slots a group must hold, full, for it to pass.
  static constexpr int kSlotsPerGroup = 4;
  static constexpr int kShufflePasses = 100;

 protected:
  void OnLoad() override;

 private:
  /// Whether every group holds one picture in all its slots and is full or empty.
  [[nodiscard]] bool Sorted() const;

  int N = 0;
  std::vector<std::string> sprites;
};

}  // namespace game::minigames
