#pragma once
// Minigame_RepeatPattern: Unlock pattern (level 4). A lock screen shows a 3 × 3 pad of points;
// the pattern's points pulse one after another, then the player draws the pattern in one drag
// through the points in the same order. The right pattern opens the padlock and wins a second
// later; any other loses at once. One attempt per run; the restart control replays the
// demonstration.
//
// A run, step by step (t in seconds of game time from Play):
//
//   t = 0.5 i     pattern point i pulses: scale 1 → 1.2 (0.5 s) → 1 (0.5 s), colour
//                 red (0.5 s) → pink (0.25 s) → blue (0.25 s); pulses overlap by half
//   t = 0.5 (n−1) the last pulse starts and drawing opens (isPlaying): a drag may begin on the
//                 pad, while nothing has been drawn yet
//   drag begin    collects the point under the pointer, if any (within 50 units, strictly)
//   drag move     collects every point the pointer comes within 50 units of, in sibling order,
//                 except a repeat of the point collected last; the line follows
//   drag end      with nothing collected: ignored, the drawing stays open (isDrag set);
//                 otherwise the release point counts, then the drawing is judged: the same
//                 points in the same order win, anything else loses at once
//   win + 1 s     "PHONE UNLOCKED" and the open padlock show for a second, then the win screen
//
// The pad is this component's own widget: it hears only drags begun on the pad (contentTr's
// rectangle). Until the demonstration ends every drag event is ignored, and Play starts each run
// with a clean drawing, so nothing drawn before or during the demonstration can count.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/text.h"

namespace game::minigames {

class Minigame_RepeatPattern : public engine::Component,
                               public engine::ui::BeginDragHandler,
                               public engine::ui::DragHandler,
                               public engine::ui::EndDragHandler {
 public:
  /// Parent of the pad's points, its rectangle the pad; each point's first child is its dot.
  engine::Ref<engine::Transform> contentTr;
  /// The points to visit, in order; each one a child of contentTr.
  std::vector<engine::Ref<engine::SceneObject>> pattern;
  /// The points the current drawing visited, in order.
  std::vector<engine::Ref<engine::SceneObject>> results;
  /// The drawn line, covering the main canvas with its origin at the canvas centre.
  engine::Ref<engine::ui::Polyline> patternLine;
  /// The demonstration is over and drawing is accepted.
  bool isPlaying = false;
  engine::Ref<engine::SceneObject> lockObj;
  engine::Ref<engine::SceneObject> unlockObj;
  engine::Ref<engine::ui::Text> statusText;

  static constexpr float kPulseInterval = 0.5f;  // s between two points' pulses
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseHalf = 0.5f;      // s up, then s down again
  static constexpr float kRedSeconds = 0.5f;     // the colour pulse: to red,
  static constexpr float kPinkSeconds = 0.25f;   // then to pink,
  static constexpr float kBlueSeconds = 0.25f;   // then back to blue
  static constexpr float kUnlockSeconds = 1.0f;  // the open padlock before the win screen
  static constexpr float kHitRadius = 50.0f;     // main-canvas units, the bound excluded
  /// How far inside kHitRadius a pointer must be, in main-canvas units: a pointer reaches the
  /// test through two screen conversions, and one meant to lie exactly on the bound may come out
  /// a few millionths inside it. Far below anything a finger can tell apart (49.9 is in).
  static constexpr float kHitEpsilon = 1e-3f;
  static constexpr engine::Color kBlue{0, 0, 1, 1};
  static constexpr engine::Color kRed{1, 0, 0, 1};

  void Play();
  /// The restart control: stops the demonstration or the pending win and plays again.
  void RefreshPlay();
  /// Rebuilds the line through the visited points and colours their dots red (a colour pulse
  /// still running on one of them stops there, so that the red holds).
  void UpdateDrawingPattern();
  /// Adds every point of the pad within kHitRadius of `pos` (screen px), in sibling order,
  /// unless it is the point visited last.
  void CheckNewPoint(engine::Vec2 pos);

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  /// Its state for a dump: the pad, every point with its dot, the pattern and the drawing.
  void Describe(nlohmann::json& report) const;

  /// The point's dot: the image of its first child (nullptr for a point without one).
  [[nodiscard]] static engine::ui::Image* DotOf(const engine::SceneObject& point);

 protected:
  void OnLoad() override;

 private:
  engine::Routine PlayCR();
  /// Kills the demonstration's pulses, and only them, and puts the dots back at their size.
  void StopOwnTweens();
  /// Whether the press of this drag lay on the pad: only those drags are the pad's.
  [[nodiscard]] bool OnPad(const engine::ui::PointerEventData& eventData) const;
  [[nodiscard]] engine::Color Pink() const;
  void Judge();

  /// One point's pulse in the demonstration: its scale and its colour sequence.
  struct Pulse {
    engine::Ref<engine::ui::Image> dot;
    engine::tween::Tween scale;
    engine::tween::Tween color;
  };

  bool isDrag = false;
  std::vector<Pulse> pulses_;
};

}  // namespace game::minigames
