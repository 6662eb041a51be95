#pragma once
// Private to the tween module: the state behind a handle, the pool that stores it, and the rules
// that play it. Game code includes tween.h, tween_manager.h and tweening.h instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine::tween::detail {

/// Slack for comparisons of accumulated frame time, in seconds: sixty frames of 1/60 s do not
/// add up to exactly 1 in floating point.
inline constexpr double kTimeEpsilon = 1e-6;

/// What a state drives. Values are kept as Vec4 whatever their arity.
enum class Property : std::uint8_t {
  Sequence,
  Position,
  LocalPosition,
  LocalPositionX,
  LocalPositionY,
  EulerAngles,
  LocalEulerAngles,
  LocalScale,
  GraphicAlpha,
  GraphicColor,
  GroupAlpha,
  AnchoredPosition,
  AnchoredPositionX,
  AnchoredPositionY,
  Custom,
};

/// Number of meaningful channels of a property's value.
[[nodiscard]] int Arity(Property property) noexcept;

struct TweenState;

/// One entry of a sequence's timeline: a tween, or a callback when `tween` is null.
struct SequenceItem {
  double start = 0;             // seconds into one loop of the sequence
  TweenState* tween = nullptr;  // the sequence holds a reference on it
  std::function<void()> callback;
  bool done = false;  // finished in the loop being played
};

struct TweenState {
  Property property = Property::Custom;
  // The component (or, for Custom, the optional owner) the tween drives; when it reads empty
  // while `hasTarget` is set, the tween is lost.
  Ref<Object> target;
  bool hasTarget = false;
  Vec4 start{0.0f};
  Vec4 end{0.0f};
  std::function<float()> getter;  // Custom only
  std::function<void(float)> setter;

  double delay = 0;
  double duration = 0;  // one loop; for a sequence, the end of its last item
  double position = 0;  // seconds into its own timeline, delay included
  int loops = 1;        // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;

  bool started = false;  // the delay is over and the start value captured
  bool fromSet = false;  // From() fixed the start value
  bool alive = true;
  bool complete = false;
  std::function<void()> onComplete;

  TweenState* parent = nullptr;  // the sequence that drives it, if any
  // Sequences only: the timeline sorted by start, where the last item added starts (for
  // Join), and the index of the loop being played.
  std::vector<SequenceItem> items;
  double lastStart = 0;
  int loop = 0;

  // Pool bookkeeping: references from handles, the manager and enclosing sequences.
  std::uint32_t refs = 0;
  bool inUse = false;
};

/// Fixed-address slots for tween states, in chunks. A slot returns to the pool when its tween is
/// no longer alive and nothing references it, so a handle never sees its slot reused.
class TweenPool {
 public:
  TweenPool() = default;
  TweenPool(const TweenPool&) = delete;
  TweenPool& operator=(const TweenPool&) = delete;
  ~TweenPool() = default;

  /// A fresh slot holding `def`, with no references yet.
  [[nodiscard]] TweenState& Acquire(TweenState&& def);
  static void Retain(TweenState& state) noexcept { ++state.refs; }
  /// Drops one reference; the last one of a dead tween returns its slot (and releases what a
  /// sequence held).
  void Release(TweenState& state) noexcept;
  /// Destroys the callbacks of a tween that has ended (and of what it holds), so that what they
  /// captured, handles to tweens included, is let go now rather than when the slot is recycled.
  void DropCallbacks(TweenState& state) noexcept;
  /// The manager is going away: every tween dies and every callback is dropped, which also breaks
  /// cycles of handles captured in callbacks.
  void Shutdown() noexcept;

 private:
  void Recycle(TweenState& state) noexcept;

  static constexpr std::size_t kChunkSize = 128;
  std::vector<std::unique_ptr<TweenState[]>> chunks_;
  std::vector<TweenState*> free_;  // capacity covers every slot, so returning one never allocates
};

/// Result of playing a state for one step.
enum class Step : std::uint8_t { Running, Completed, TargetLost };

/// Plays `state` (a tween or a sequence) to `position` seconds into its own timeline. Completing
/// is reported, not acted on: the caller marks it and runs its callback.
[[nodiscard]] Step Advance(TweenState& state, double position);
/// Marks it complete, ends it (and what it holds) and runs its OnComplete once.
void Complete(TweenState& state);
/// Kill(complete) of a handle, of KillAll and of KillTweensOf.
void Kill(TweenState& state, bool complete);
/// Span of a tween in a sequence's timeline: delay plus its loops.
[[nodiscard]] double Span(const TweenState& state) noexcept;

/// The property's current value, and writing one; the target must be alive.
[[nodiscard]] Vec4 ReadProperty(const TweenState& state);
void WriteProperty(TweenState& state, const Vec4& value);
[[nodiscard]] bool IsRotation(Property property) noexcept;
/// `angle` moved by whole turns to within half a turn of `given` (its whole turns aside).
[[nodiscard]] float NearestTurn(float angle, float given) noexcept;

}  // namespace engine::tween::detail
