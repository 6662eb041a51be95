#pragma once
// Minigame_ChargeThePhone: Charge the phone (level 6), a steady-hand game in the world. A
// charger's plug lies at the bottom of the desk, the phone at the top, scissors, spilt water and
// a sleeping cat between. The player presses the plug and, without lifting the finger, leads the
// cable to the phone: reaching it wins, lifting the finger or touching an obstacle loses. The
// pieces hear the pointer through their colliders (Phone); the cable itself has no collider, it
// only shows the way the finger went.
//
//   Play         the run begins; the screen, then the desk (`stuffs`) are shown. A cable still
//                out from an earlier run (won, or left by a skip) is put away first
//   StartCable   (a press on the plug) isPlaying, the plug picture hidden, the cable's head shown;
//                the press counts as a finger seen held, so its release loses even when it comes
//                in the same frame
//   each frame   while isPlaying, in this order:
//                1. a key or pointer held: holdingDown
//                2. held: the pointer's world point (through the main camera, at its near clip
//                   plane); when it lies farther than `threshold` from lastPos it becomes lastPos
//                   and the cable's next point, the first point is set to startTr's local
//                   position (so the first point ever taken stands for the start) and UpdateLine
//                   runs. Every frame, so the cable keeps up with the finger
//                3. nothing held after holdingDown: Lose, then holdingDown cleared
//   UpdateLine   widths kWidth; as many positions as points; only the positions from lineCount
//                on are written (earlier ones are never rewritten); lineCount = points
//   Win          (the pointer comes over the phone while drawing) the level's flag, the desk
//                hidden, the win screen. The cable stays as it is
//   Lose         (the finger lifted, or an obstacle met while drawing) the cable cleared,
//                isPlaying false, the plug shown, the desk hidden, the lose screen
//
// A run has one outcome: after the first, a later Win or Lose changes nothing on screen.
#include <limits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"

namespace game::minigames {

class Minigame_ChargeThePhone : public engine::Component {
 public:
  static inline engine::Ref<Minigame_ChargeThePhone> instance;

  /// Width of the cable at both ends, scene units.
  static constexpr float kWidth = 0.2f;

  /// The cable is being drawn.
  bool isPlaying = false;
  /// The cable's points in order, world points; the first is always the start point.
  std::vector<engine::Vec3> linePoints;
  /// Draws the cable (world space: its positions are the points as they are).
  engine::Ref<engine::render::LineRenderer> lineRenderer;
  /// How far (scene units) a new point must lie from the last one.
  float threshold = 0.001f;
  /// The plug at rest, hidden while the cable is drawn; it carries the plug's Phone.
  engine::Ref<engine::SceneObject> plug;
  /// The cable's start: its local position is the first point. A direct child of `stuffs`,
  /// which sits at the world's origin, so that local and world agree.
  engine::Ref<engine::Transform> startTr;
  /// The holder of the world pieces, under GameManager::scenceObjectsTr.
  engine::Ref<engine::Transform> stuffs;
  /// Optional: the connector at the cable's end, shown while drawing, turned along the cable's
  /// last stretch (kHeadLookBack long), the point `headReach` ahead of its centre under the finger.
  engine::Ref<engine::Transform> head;
  /// Where the finger holds the head: scene units ahead of its centre, along its +x.
  float headReach = 0;

  /// The length of cable behind the finger that turns the head, scene units: long enough that
  /// the jitter of a finger does not spin it.
  static constexpr float kHeadLookBack = 0.3f;

  void Play();
  /// A press on the plug: the cable starts.
  void StartCable();
  /// The pointer reached the phone while drawing.
  void Win();
  /// Ends the attempt as lost (a lifted finger, an obstacle).
  void Lose();
  /// Brings the renderer up to date with linePoints.
  void UpdateLine();

  /// Its state for a dump: the phase, the cable and every piece with the box of its colliders.
  void Describe(nlohmann::json& report) const;

 protected:
  void OnLoad() override;
  void OnUpdate() override;

 private:
  /// The cable put away and the plug back at rest (Lose's first steps).
  void PutCableAway();
  void PlaceHead();

  engine::Ref<engine::render::Camera> thisCamera;
  int lineCount = 0;
  bool holdingDown = false;
  engine::Vec3 lastPos{std::numeric_limits<float>::max()};
};

}  // namespace game::minigames
