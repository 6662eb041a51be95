#pragma once
// Minigame_Deletevirus: Delete the virus (level 11), a slingshot game in the world. Viruses
// stand on a floor; the player pulls one back and lets go (Virus has the shot), and a virus that
// reaches the recycle bin (a trigger tagged "Finish") disappears with a burst. The second one
// disposed of wins at once. There is no loss: a virus that falls off the floor or leaves the
// screen is simply gone, and the restart control (bound to Play) sets the board up again.
//
//   Play          count 0; `stuffs` shown, then the minigame's own object; the arrow hidden and
//                 the effect put out (so that showing `stuffs` does not replay the last burst);
//                 every virus active again at its start pose, still, with no aim; the floor
//                 stretched to the screen
//   every frame   the floor's X scale := 2 × ortho size × aspect ÷ 0.64 (a floor 0.64 units
//                 wide at scale 1 covers the visible width); its collider follows the new width
//   a disposal    (Virus) count+1, the effect shown again from the start, CheckWin
//   CheckWin      at exactly 2: the minigame's object hidden, then `stuffs`, and the win
//                 reported (once per run) through MinigameRun
//
// The arrow is placed by giving it a world position as its local position, so it sits under
// `stuffs`, whose frame is the world's.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/delete_virus/virus.h"

namespace game::minigames {

class Minigame_Deletevirus : public engine::Component {
 public:
  static inline engine::Ref<Minigame_Deletevirus> instance;

  /// The aim indicator, shown only while a virus is held, pointing along +X unrotated.
  engine::Ref<engine::SceneObject> arrow;
  /// Optional: the arrow's part that grows with the pull (scaled about the arrow's tail).
  engine::Ref<engine::Transform> arrowPull;
  /// The holder of the world pieces, at the world origin unrotated and unscaled.
  engine::Ref<engine::SceneObject> stuffs;
  /// The floor: its sprite is kFloorWidth units wide at scale 1.
  engine::Ref<engine::render::SpriteRenderer> sannha;
  /// The disposal effect: it plays each time it is activated.
  engine::Ref<engine::SceneObject> fx;
  /// Every virus piece, reset by Play.
  std::vector<engine::Ref<Virus>> viruses;
  /// Optional: the target zone, for the dump.
  engine::Ref<engine::SceneObject> bin;

  /// Viruses disposed of in this play.
  int count = 0;

  static constexpr int kDisposalsToWin = 2;
  /// The floor sprite's width at scale 1, world units.
  static constexpr float kFloorWidth = 0.64f;
  /// The arrow's pull part at no pull; it grows to 1 at a full pull.
  static constexpr float kArrowMinScale = 0.45f;

  void Play();
  void CheckWin();
  /// A virus reached the target zone (it has hidden itself already).
  void Disposed();
  /// The arrow for a pull of `pull` world units.
  void ShowPull(float pull);

  /// Its state for a dump: the viruses, the bin and the arrow.
  void Describe(nlohmann::json& report) const;

 protected:
  void OnLoad() override;
  void OnUpdate() override;

 private:
  void StretchFloor();
};

}  // namespace game::minigames
