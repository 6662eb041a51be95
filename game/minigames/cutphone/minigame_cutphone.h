#pragma once
// Minigame_Cutphone: Cut the phone, the one 3D minigame, played from the practice menu. A phone
// hangs above a kitchen table; every tap swings the knife through it ("KnifeCut"), the knife
// (KnifeCut) cuts it along the blade's sweep, the upper piece flies up and the lower one drops to
// the table. The first cut wins, a second later, so the player sees the pieces fly.
//
//   Play          the run begins: the pieces of an earlier run are destroyed, a whole phone is
//                 made from `phoneTemplate` under the knife's pieces holder, the knife's cuts
//                 are reset, the minigame's own object and `stuffs` are shown, and the
//                 camera's local Z is set to 0
//   each frame    1. a key, button or touch press that began this frame plays "KnifeCut" from
//                    its start (a press held down plays it once)
//                 2. the camera moves forward along its parent's Z at 1 unit a second, up to
//                    `maxCameraTravel`, so the table never slides out of view
//                 3. after the first cut, the win is scheduled kWinDelay seconds later
//   run end       (a win, a level entry, a skip, leaving practice: the minigame's object is
//                 hidden) `stuffs` is hidden and every piece is destroyed
#include <nlohmann/json_fwd.hpp>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/minigames/cutphone/knife_cut.h"

namespace game::minigames {

class Minigame_Cutphone : public engine::Component {
 public:
  static inline engine::Ref<Minigame_Cutphone> instance;
  static constexpr const char* kKnifeCutState = "KnifeCut";
  /// Seconds from the first cut to the win.
  static constexpr float kWinDelay = 1.0f;

  /// The holder of the 3D pieces (table, knife, phone, camera), under the scene objects.
  engine::Ref<engine::Transform> stuffs;
  /// Plays the knife's sweep; it has the state "KnifeCut".
  engine::Ref<engine::animation::Animator> animator;
  /// The minigame's camera, moved along its local Z.
  engine::Ref<engine::render::Camera> camera;
  /// The knife: its pieces holder is where the phone and its pieces live.
  engine::Ref<KnifeCut> knife;
  /// The whole phone, kept inactive; each run cuts a copy of it.
  engine::Ref<engine::SceneObject> phoneTemplate;
  /// How far the camera moves forward in a run, scene units.
  float maxCameraTravel = 1.2f;

  void Play();
  /// Its state for a dump: the phase, the cuts, the camera and every piece with its position.
  void Describe(nlohmann::json& report) const;
  /// The phone to cut ("Phone"), or nothing once it is cut.
  [[nodiscard]] engine::SceneObject* Phone() const;

 protected:
  void OnLoad() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  [[nodiscard]] engine::SceneObject* PiecesHolder() const;
  /// Destroys the phone and every piece: at once, or at the end of the frame.
  void ClearPieces(bool immediately);

  bool winScheduled_ = false;
};

}  // namespace game::minigames
