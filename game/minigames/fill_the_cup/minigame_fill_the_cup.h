#pragma once
// Minigame_FillTheCup: Fill the cup (levels 10 and 14, one instance each with its own pieces).
// Emoji pieces lie above a cup in the world, held up by pins (Key) the player pulls; every emoji
// is coloured or grey, and a grey one turns coloured as soon as it touches a coloured one. The
// run is won when every emoji lies in the cup and lost when a grey one gets there. The pieces
// move under 2D physics; this component takes no input of its own.
//
//   Play          the run begins; won and lost := false; `stuffs` is shown afresh (hidden, then
//                 shown, so that every pin among the pieces goes back to its start), then the
//                 minigame's own object; each emoji in order draws a picture from
//                 GameManager::emojis (an index in [0, count)); each emoji goes back to its
//                 loaded local position, its start type, rotation and tint, at rest
//   each frame    1. contact rule: for every ordered pair (i, j), i ≠ j, i outer and j inner,
//                    whose world positions are at most 0.26 apart and one of which is coloured:
//                    both coloured, tints refreshed; later pairs of the frame see the change
//                 2. cup test: an emoji is in the cup when its world X is within
//                    [cupMinX, cupMaxX] and its world Y at most `max`; a grey one (type 1) in
//                    it decides the loss (once): 2 s later `stuffs` and the minigame hide and
//                    the lose screen shows
//                 3. all in the cup, not lost and not won yet: won := true, and 2 s later
//                    `stuffs` and the minigame hide and the win screen shows
//
// Both outcomes go through MinigameRun: the first one decided stands, and one still pending is
// dropped when the run ends another way (a skip, a level entry, a restart).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game::minigames {

class Emoji;

class Minigame_FillTheCup : public engine::Component {
 public:
  /// Centres at most this far apart (scene units) touch.
  static constexpr float kTouchDistance = 0.26f;
  /// Seconds from the deciding frame to the win or the lose screen.
  static constexpr float kOutcomeDelay = 2;

  /// Holder of this instance's world pieces (cup, emojis, pins): shown only while it runs.
  engine::Ref<engine::SceneObject> stuffs;
  /// The emoji pieces, each with a sprite renderer and an Emoji component.
  std::vector<engine::Ref<engine::SceneObject>> emoji;
  /// World height of the cup's rim: in the cup at or below it.
  float max = 0;
  /// World X of the cup's inner walls at the rim: in the cup only between them (bounds included).
  float cupMinX = 0;
  float cupMaxX = 0;

  void Play();

  /// Whether a world point lies in the cup (the cup test).
  [[nodiscard]] bool InCup(engine::Vec3 world) const noexcept;
  [[nodiscard]] bool Won() const noexcept { return won; }
  [[nodiscard]] bool Lost() const noexcept { return lost_; }

  /// Its state for a dump: the cup, every emoji with its type, every pin to drag.
  void Describe(nlohmann::json& report) const;

 protected:
  void OnLoad() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] Emoji* EmojiAt(std::size_t i) const;
  void ContactRule();
  void CupTest();
  void HideStuffs();

  bool won = false;
  bool lost_ = false;
  std::vector<engine::Vec3> originPos;
};

}  // namespace game::minigames
