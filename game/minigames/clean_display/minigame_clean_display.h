#pragma once
// Minigame_CleanDisplay: Clean the display (level 2). The phone's display is dirty; the player
// wipes it with a finger. Every pointer event of a drag over the display (Display forwards them)
// stamps a clean circle there; once every test point under contentPointsToCover lies within 75
// units of some circle, the sparkle effect plays, and one second later the minigame is won, or,
// while the player has never accepted the rating prompt, that prompt shows first and either of
// its answers wins through Win. There is no loss.
//
//   state      a drag event                                 leaves when
//   wiping     stamps a circle, wipes the dirt under it,    the last uncovered point is covered:
//              tests the points still uncovered             fx restarts → clean
//   clean      stamps a circle and wipes, nothing else      1 s later: "rate" 1, or a practice
//                                                           run → Win; otherwise the rating
//                                                           prompt shows → prompting
//   prompting  (the prompt's underlay takes the pointer)    "Rate now" or "Not now" → Win
//
// Frames: a circle's anchored position is the pointer in main-canvas units, and coverage compares
// a circle's local position with a point's local position, so `display` sits at the centre of
// the main canvas unscaled, circles are anchored at its centre, and contentPointsToCover lies in
// the same frame as `display`.
//
// Coverage is remembered: circles are never removed during a run, so a point once within reach
// of a circle stays covered. Each new circle is tested only against the points still uncovered;
// the display is clean when none is left. The answer is the one a scan of every point against
// every circle gives, at a cost of (uncovered points) per stamp instead of points × circles. The
// points are read when the run starts: they stay where the scene put them.
#include <cstddef>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game::minigames {

class Dirt;

class Minigame_CleanDisplay : public engine::Component {
 public:
  /// One clean circle: a UI rectangle, cloned for every stamp. The circles are the coverage
  /// record; the visible wipe is the dirt's (a template left inactive keeps thousands of clones
  /// out of every frame's update and layout).
  engine::Ref<engine::SceneObject> circleTemplate;
  /// The display area, centred on the main canvas; parent of the stamped circles.
  engine::Ref<engine::Transform> display;
  /// Its children are the test points that must all be covered, in the frame of `display`.
  engine::Ref<engine::Transform> contentPointsToCover;
  /// The sparkle effect shown when the display is clean.
  engine::Ref<engine::SceneObject> fx;
  /// The dirt drawn over the display, wiped where circles are stamped; optional.
  engine::Ref<Dirt> dirt;

  void Play();
  /// Stamps one circle at `pos` (screen pixels) and tests coverage.
  void CreateCircle(engine::Vec2 pos);
  /// Ends the run as won: the circles go, the win screen shows. Nothing once the run's outcome
  /// is taken (the rating prompt's answers and the delayed step may all call it).
  void Win();

  /// Its state for a dump: the display, the points to cover and, while the rating prompt is up,
  /// the prompt's buttons (game/minigames/minigame_report.h).
  void Describe(nlohmann::json& report) const;

  /// How far from a circle's centre a point still counts as wiped, main-canvas units, included.
  static constexpr float kCoverRadius = 75.0f;
  /// How far past kCoverRadius a point still counts: a circle reaches the test through two screen
  /// conversions, and one meant to lie exactly on the bound may come out a few millionths past.
  static constexpr float kCoverEpsilon = 1e-3f;
  /// From clean to the win (or the rating prompt), seconds of game time.
  static constexpr float kCleanDelay = 1.0f;

 protected:
  void OnLoad() override;

 private:
  [[nodiscard]] static bool Reaches(engine::Vec2 circle, engine::Vec2 point) noexcept;
  /// Collects the points none of `circles` reaches, in sibling order.
  void ScanPoints();
  /// Drops the points the circle at `circle` reaches; true when none is left.
  bool CoverWith(engine::Vec2 circle);
  void Clean();
  [[nodiscard]] bool Prompting() const;
  void DestroyCircles();

  std::vector<engine::Ref<engine::SceneObject>> circles;
  bool won = false;
  // The points still uncovered, with their local positions as the run found them (the points do
  // not move during a run), and how many children contentPointsToCover had when they were
  // collected: a change there (a scene edited mid-run) collects them again from every circle.
  struct Point {
    engine::Ref<engine::Transform> point;
    engine::Vec2 at;
  };
  std::vector<Point> uncovered_;
  std::size_t pointsSeen_ = 0;
  // Counts Play calls, so a delayed step of an earlier run does nothing in a later one.
  unsigned play_ = 0;
};

}  // namespace game::minigames
