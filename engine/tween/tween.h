#pragma once
// Tween and TweenSequence: handles to a running tween or sequence. The tweens themselves live in
// the scene's TweenManager (tween_manager.h); the functions that start them are in tweening.h.
//
// A handle is a small value: copy it, keep it in a field, capture it in a callback, or drop it
// (the tween runs on without a handle). It stays safe after the tween has finished, has been
// killed, or after the manager itself is gone: it then reads inactive and every call is a no-op.
//
// Values. A tween captures its start value when it starts running, that is on the first frame
// after its delay, so a tween chained after another continues from wherever that one left the
// property. A From tween is the exception: From() sets the property to the from-value at once
// (the very first frame already shows it) and runs back to the value the property had then.
//
// Timing (seconds of game time, as TweenManager::Update receives it):
//   created                 nothing moves until the first Update after creation
//   delay                   counts first; the start value is read when it is over
//   delay + duration        the end value is applied and OnComplete runs, in the same Update; a
//                           frame whose accumulated time is within 1e-6 s of it counts as reaching it
//   loops                   each loop lasts `duration`; time left over past a loop's end carries
//                           into the next one; the delay is not repeated
//
// Rotations interpolate Euler angles numerically, per axis. The start angle read from the
// transform is first moved by whole turns to within half a turn of the end angle (end angles of
// ±360° or more keep their whole turns): 45° → −45° swings 90° through 0, −45° → 45° swings back
// the same way, and 0° → 360° spins one full turn.
#include <functional>
#include <memory>

#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine::tween {

namespace detail {
struct TweenState;
class TweenPool;
}  // namespace detail

class TweenManager;
class TweenSequence;

class Tween {
 public:
  Tween() noexcept = default;
  Tween(const Tween& other) noexcept;
  Tween(Tween&& other) noexcept;
  Tween& operator=(const Tween& other) noexcept;
  Tween& operator=(Tween&& other) noexcept;
  ~Tween();

  /// The curve of each loop; OutQuad unless set. Not for sequences (ease their tweens instead).
  Tween& SetEase(Ease ease);
  /// Seconds of game time before it starts. Set it right after creation, before it runs or is
  /// appended to a sequence (inside a sequence the delay is part of the tween's slot).
  Tween& SetDelay(double seconds);
  /// Plays `count` loops in all; -1 loops endlessly. Set before it runs or is appended.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Makes it a from-tween starting at the end value it was created with: the property jumps
  /// there now and the tween runs back to its current value. Call right after creation.
  Tween& From();
  /// Makes it a from-tween starting at `value` (the property's type: a float for single values
  /// and uniform scale, Vec2 for anchored positions, Vec3 for moves, rotations and scales, Color).
  Tween& From(float value);
  Tween& From(Vec2 value);
  Tween& From(Vec3 value);
  Tween& From(Color value);
  /// Runs once when it ends by itself (after the final value is applied) or by Kill(true); never
  /// when it is killed otherwise or its target is destroyed. Replaces an earlier callback.
  Tween& OnComplete(std::function<void()> callback);

  /// Stops it where it is, firing nothing; with `complete`, jumps to the end value first and
  /// runs OnComplete. An endless tween completes at the end of its current loop.
  void Kill(bool complete = false);

  /// True until it completes or is killed.
  [[nodiscard]] bool IsActive() const noexcept;
  /// True once it has completed (by itself or by Kill(true)); false for a killed tween.
  [[nodiscard]] bool IsComplete() const noexcept;
  /// Seconds played since its delay ended, across loops (capped at the total when finite).
  [[nodiscard]] double Elapsed() const noexcept;
  /// Length of one loop in seconds, without the delay; for a sequence, the end of its last item.
  [[nodiscard]] double Duration() const noexcept;

 private:
  friend class TweenManager;
  friend class TweenSequence;
  Tween(std::shared_ptr<detail::TweenPool> pool, detail::TweenState& state) noexcept;
  [[nodiscard]] detail::TweenState* LiveState() const noexcept;
  void StartFrom(const float* values, int count);

  std::shared_ptr<detail::TweenPool> pool_;
  detail::TweenState* state_ = nullptr;
};

/// A timeline of tweens, intervals and callbacks that plays as one tween. A tween added to a
/// sequence is driven by the sequence only. Build it completely in the frame it is created: it
/// starts playing at the next Update, and from then on it takes no more items.
///
/// Restart loops rewind the whole timeline: every tween that has played puts back the start
/// value it captured on its first run (the earliest tween last), then the timeline plays again,
/// callbacks and completion callbacks of the tweens inside included. A tween inside whose target
/// is destroyed kills the whole sequence.
class TweenSequence : public Tween {
 public:
  TweenSequence() noexcept = default;

  /// Adds `tween` after everything added so far (its delay and loops included), with no gap.
  TweenSequence& Append(const Tween& tween);
  /// Adds an empty stretch of `seconds` at the end.
  TweenSequence& AppendInterval(double seconds);
  /// Adds `tween` to start together with the item added last (Append, Insert or an interval).
  TweenSequence& Join(const Tween& tween);
  /// Adds a callback at the current end, run each time the timeline passes it.
  TweenSequence& AppendCallback(std::function<void()> callback);
  /// Adds `tween` starting `atSeconds` into the timeline, whatever else runs there.
  TweenSequence& Insert(double atSeconds, const Tween& tween);

  /// Seconds before the first loop (not repeated by loops).
  TweenSequence& SetDelay(double seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  /// Loops of the whole timeline; -1 loops endlessly. Always restarts (see above).
  TweenSequence& SetLoops(int count, LoopType type = LoopType::Restart) {
    Tween::SetLoops(count, type);
    return *this;
  }
  TweenSequence& OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
  }
  Tween& SetEase(Ease) = delete;  // a sequence plays its timeline linearly; ease its tweens
  Tween& From() = delete;

 private:
  friend class TweenManager;
  explicit TweenSequence(Tween&& handle) noexcept : Tween(std::move(handle)) {}
  void Add(double start, const Tween& tween);
};

}  // namespace engine::tween
