#pragma once
// Minigame_MatchThem: Match them (level 9). Two pieces stand apart in the world, p1 on the left,
// p2 on the right; the player draws lines with a finger, each finished line falls and collides
// as a solid body, and the minigame is won as soon as the two pieces touch. It cannot be lost;
// the restart control (bound to Play) sets the pieces back and clears every line.
//
//   Play          own object, then `stuffs` shown; p1 at local x −0.97, p2 at 0.97, both
//                 unturned and at rest (their heights are kept); every line removed at once
//
// Every frame while shown (after the frame's physics steps), in this order:
//
//   1. pointer 0 pressed this frame, and the press is the world's (not on the skip or restart
//      control, nor any other widget)      BeginDraw: a new kinematic line from lineTemplate,
//                                          a child of `stuffs`, with the colour, the minimum
//                                          point distance and the width
//   2. a line is being drawn               Draw: the pointer's world point is offered to it (so
//                                          its first point is where the finger came down)
//   3. pointer 0 released this frame       EndDraw: a line of at most one point is removed (a
//                                          tap or a finger that never moved far enough draws
//                                          nothing); a longer one goes to layer
//                                          cantDrawOverLayerIndex and turns dynamic: it falls;
//                                          then, beyond kMaxLines lines, the oldest are removed
//   4. p1 and p2 (local x, y) at most kTouchDistance apart, and this level's minigame not yet
//      won (in practice nothing is stored, so only the run's own outcome counts)
//                                          the win, reported once: own object and `stuffs`
//                                          hidden, the minigame win screen (in practice the
//                                          practice result) shown, at once
//
// A press and a release in one frame make no line: the press is over before the frame, and a
// line needs two points anyway.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/minigames/match_them/physic_line.h"

namespace game::minigames {

class Minigame_MatchThem : public engine::Component {
 public:
  static inline engine::Ref<Minigame_MatchThem> instance;

  /// The holder of the world pieces: p1, p2, the scenery and every drawn line. It must sit at
  /// the world origin, unturned and unscaled, so that a line lies under the finger.
  engine::Ref<engine::SceneObject> stuffs;
  engine::render::ColorGradient lineColor{};
  /// Scene units between consecutive points of a line, at least.
  float linePointsMinDistance = 0.1f;
  /// Scene units.
  float lineWidth = 0.12f;
  /// An inactive object with PhysicLine, LineRenderer, EdgeCollider2D and Rigidbody2D, named
  /// with "Line" in it, at the identity placement.
  engine::Ref<engine::SceneObject> lineTemplate;
  /// The two pieces, direct children of `stuffs`, each with a Rigidbody2D.
  engine::Ref<engine::Transform> p1;
  engine::Ref<engine::Transform> p2;

  void Play();
  void BeginDraw();
  void Draw();
  void EndDraw();

  /// Its state for a dump: the pieces, their distance and the lines.
  void Describe(nlohmann::json& report) const;

  /// The line being drawn, or nullptr.
  [[nodiscard]] PhysicLine* CurrentLine() const noexcept { return currentLine.Get(); }
  /// The drawn lines under `stuffs`, oldest first (the one being drawn included).
  [[nodiscard]] std::vector<PhysicLine*> Lines() const;
  /// The distance between the pieces' local positions (x, y), scene units.
  [[nodiscard]] float PieceDistance() const;

  /// The pieces touch at this distance between their centres or less, scene units.
  static constexpr float kTouchDistance = 0.768f;
  /// Where Play puts p1 (−) and p2 (+), local x in scene units.
  static constexpr float kStartX = 0.97f;
  /// The most lines on the screen at once: a new line beyond it takes the oldest one's place.
  static constexpr int kMaxLines = 12;
  /// What a drawn line's object is named after (Play clears every child named with it).
  static constexpr const char* kLineName = "Line";

 protected:
  void OnLoad() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] bool PressIsTheWorlds() const;
  void RemoveOldestLinesBeyond(int keep);
  void TestWin();

  bool isPlaying = false;
  int cantDrawOverLayerIndex = 0;  // finished lines stay on the default layer
  engine::Ref<PhysicLine> currentLine;
  engine::Ref<engine::render::Camera> cam;
};

}  // namespace game::minigames
