#pragma once
// TweenManager: the scene service that owns and advances every tween of a scene. The runtime
// adds it at start-up (scene.AddService(std::make_unique<TweenManager>())) and calls Update once
// per frame, after routines, with the clock's game-time delta: a time scale of 0 holds tweens.
//
// Tweens are not stopped when their target's object is deactivated. A tween whose target has
// been destroyed is killed on its next Update without touching the target and without running
// its completion callback.
//
// Callbacks run inside Update and may start, kill or complete any tween, this one included, or
// all of them. A tween started during Update first moves in the next Update. A tween that has
// ended lets go of its callbacks (and whatever they captured, handles included) at the end of the
// Update that ends it, or of the next one when it was killed between frames. Storage is a pool
// of fixed slots reused after their tweens end, so a frame of running tweens allocates nothing.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::tween {

class TweenManager {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  /// Kills every tween without callbacks; handles still held elsewhere read inactive.
  ~TweenManager();

  /// Advances every tween and sequence by `gameDeltaSeconds`, in creation order.
  void Update(double gameDeltaSeconds);

  /// Kills every tween and sequence alive now; with `complete` each jumps to its end and runs
  /// its OnComplete (tweens started by those callbacks keep running).
  void KillAll(bool complete = false);
  /// Kills the tweens whose target is `target` or, for a scene object, one of its components.
  /// Tweens inside sequences are left to their sequence.
  void KillTweensOf(const Object& target, bool complete = false);

  /// Tweens and sequences alive (a sequence counts once, with whatever it holds). Linear time.
  [[nodiscard]] std::size_t ActiveCount() const noexcept;

  /// Stores a new tween described by `def` (see tweening.cpp); the handle is how callers reach it.
  [[nodiscard]] Tween Create(detail::TweenState&& def);
  [[nodiscard]] TweenSequence CreateSequence();

 private:
  void Sweep() noexcept;

  std::shared_ptr<detail::TweenPool> pool_;
  // Every tween the manager drives itself, in creation order; the manager holds one reference
  // on each. Dead entries and tweens adopted by a sequence leave at the end of Update.
  std::vector<detail::TweenState*> order_;
  bool updating_ = false;
};

}  // namespace engine::tween
