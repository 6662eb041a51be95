#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine::tween::detail {

// --- pool ---------------------------------------------------------------------------------

TweenState& TweenPool::Acquire(TweenState&& def) {
  if (free_.empty()) {
    chunks_.push_back(std::make_unique<TweenState[]>(kChunkSize));
    free_.reserve(chunks_.size() * kChunkSize);
    TweenState* chunk = chunks_.back().get();
    // Reversed, so that slots are handed out in address order.
    for (std::size_t i = kChunkSize; i-- > 0;) free_.push_back(&chunk[i]);
  }
  TweenState& state = *free_.back();
  free_.pop_back();
  state = std::move(def);
  state.refs = 0;
  state.inUse = true;
  return state;
}

void TweenPool::Release(TweenState& state) noexcept {
  assert(state.refs > 0 && "tween reference count underflow");
  if (--state.refs == 0 && state.inUse) Recycle(state);
}

void TweenPool::Recycle(TweenState& state) noexcept {
  // A state nobody references is never played again, so it is dead whatever its flags said.
  std::vector<SequenceItem> items = std::move(state.items);
  state = TweenState{};  // drops targets and callbacks (whose captures may release other tweens)
  free_.push_back(&state);
  for (SequenceItem& item : items) {
    if (item.tween == nullptr) continue;
    item.tween->parent = nullptr;
    item.tween->alive = false;
    Release(*item.tween);
  }
}

namespace {

// Empties `callback` before its captures are destroyed: those may release the last reference to
// the very state that holds it, and then it must already read empty.
template <class F>
void DropCallback(F& callback) noexcept {
  F dropped = std::move(callback);
  callback = nullptr;
}

}  // namespace

void TweenPool::DropCallbacks(TweenState& state) noexcept {
  // Held for the call, so that the state and its timeline stay put while captures go.
  Retain(state);
  DropCallback(state.onComplete);
  DropCallback(state.getter);
  DropCallback(state.setter);
  for (SequenceItem& item : state.items) {
    DropCallback(item.callback);
    if (item.tween != nullptr) DropCallbacks(*item.tween);
  }
  Release(state);
}

void TweenPool::Shutdown() noexcept {
  for (const auto& chunk : chunks_) {
    for (std::size_t i = 0; i < kChunkSize; ++i) {
      if (chunk[i].inUse) chunk[i].alive = false;
    }
  }
  for (const auto& chunk : chunks_) {
    for (std::size_t i = 0; i < kChunkSize; ++i) {
      if (chunk[i].inUse) DropCallbacks(chunk[i]);
    }
  }
}

// --- properties ---------------------------------------------------------------------------

int Arity(Property property) noexcept {
  switch (property) {
    case Property::Position:
    case Property::LocalPosition:
    case Property::EulerAngles:
    case Property::LocalEulerAngles:
    case Property::LocalScale:
      return 3;
    case Property::AnchoredPosition:
      return 2;
    case Property::GraphicColor:
      return 4;
    case Property::Sequence:
      return 0;
    default:
      return 1;
  }
}

bool IsRotation(Property property) noexcept {
  return property == Property::EulerAngles || property == Property::LocalEulerAngles;
}

float NearestTurn(float angle, float given) noexcept {
  const float base = given - 360.0f * std::trunc(given / 360.0f);
  float offset = std::fmod(angle - base + 180.0f, 360.0f);
  if (offset < 0) offset += 360.0f;
  return base - 180.0f + offset;
}

double Span(const TweenState& state) noexcept { return state.delay + state.duration * std::max(state.loops, 1); }

// --- playing ------------------------------------------------------------------------------

namespace {

[[nodiscard]] bool TargetLost(const TweenState& state) noexcept { return state.hasTarget && !state.target; }

void CaptureStart(TweenState& state) {
  state.start = ReadProperty(state);
  if (IsRotation(state.property)) {
    for (int axis = 0; axis < 3; ++axis) state.start[axis] = NearestTurn(state.start[axis], state.end[axis]);
  }
}

// Whether the state plays an endless number of loops; an endless loop of no length plays once.
[[nodiscard]] bool Endless(const TweenState& state) noexcept {
  return state.loops < 0 && state.duration > kTimeEpsilon;
}

[[nodiscard]] Vec4 FinalValue(const TweenState& state) noexcept {
  const int loops = std::max(state.loops, 1);
  return state.loopType == LoopType::Yoyo && loops % 2 == 0 ? state.start : state.end;
}

// Runs a callback that may run again later (a sequence's item or a tween inside a sequence):
// the callback may replace itself while it runs, and then the new one is kept.
void RunRepeatable(std::function<void()>& callback) {
  if (!callback) return;
  std::function<void()> running = std::move(callback);
  callback = nullptr;
  running();
  if (!callback) callback = std::move(running);
}

void MarkDead(TweenState& state) noexcept {
  state.alive = false;
  for (SequenceItem& item : state.items) {
    if (item.tween != nullptr) MarkDead(*item.tween);
  }
}

Step AdvanceTween(TweenState& state, double position) {
  state.position = position;
  if (TargetLost(state)) return Step::TargetLost;
  const double local = position - state.delay;
  if (local + kTimeEpsilon < 0) return Step::Running;
  if (!state.started) {
    state.started = true;
    if (!state.fromSet) CaptureStart(state);
  }
  const bool endless = Endless(state);
  if (!endless && local + kTimeEpsilon >= state.duration * std::max(state.loops, 1)) {
    WriteProperty(state, FinalValue(state));
    return Step::Completed;
  }
  // A time within the slack of a loop's end already belongs to the next loop.
  const double loop = std::floor((local + kTimeEpsilon) / state.duration);
  const double phase = std::clamp(local - loop * state.duration, 0.0, state.duration);
  float t = static_cast<float>(phase / state.duration);
  if (state.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) t = 1.0f - t;
  const float share = Evaluate(state.ease, t);
  WriteProperty(state, state.start + (state.end - state.start) * share);
  return Step::Running;
}

// Plays the items of the sequence's current loop up to `phase` seconds into it.
Step PlayItems(TweenState& sequence, double phase) {
  // The items never change once the sequence has started (Add refuses), so this reference into
  // them holds across the callbacks below.
  for (SequenceItem& item : sequence.items) {
    if (item.done) continue;
    if (phase + kTimeEpsilon < item.start) break;  // sorted by start
    if (item.tween == nullptr) {
      item.done = true;
      RunRepeatable(item.callback);
    } else {
      TweenState& child = *item.tween;
      if (!child.alive) {
        item.done = true;  // killed through its own handle: the sequence plays on without it
        continue;
      }
      const Step step = Advance(child, std::max(0.0, phase - item.start));
      if (step == Step::TargetLost) return step;
      if (step == Step::Completed && child.alive) {
        item.done = true;
        child.complete = true;
        RunRepeatable(child.onComplete);
      }
    }
    if (!sequence.alive) break;  // a callback killed the sequence
  }
  return Step::Running;
}

// Puts back the start values of everything that has played, the earliest item last, and makes
// every item due again.
Step Rewind(TweenState& sequence) {
  for (auto it = sequence.items.rbegin(); it != sequence.items.rend(); ++it) {
    if (it->tween == nullptr) continue;
    TweenState& child = *it->tween;
    if (!child.alive || !child.started) continue;
    if (child.property == Property::Sequence) {
      if (Rewind(child) == Step::TargetLost) return Step::TargetLost;
      child.loop = 0;
    } else {
      if (TargetLost(child)) return Step::TargetLost;
      WriteProperty(child, child.start);
    }
    child.position = 0;
    child.complete = false;
    if (!sequence.alive) return Step::Running;
  }
  for (SequenceItem& item : sequence.items) item.done = false;
  return Step::Running;
}

Step AdvanceSequence(TweenState& sequence, double position) {
  sequence.position = position;
  const double local = position - sequence.delay;
  if (local + kTimeEpsilon < 0) return Step::Running;
  sequence.started = true;
  const double length = sequence.duration;
  const bool endless = Endless(sequence);
  const int loops = std::max(sequence.loops, 1);
  int targetLoop = 0;
  double phase = 0;
  const bool ends = !endless && local + kTimeEpsilon >= length * loops;
  if (ends) {
    targetLoop = loops - 1;
    phase = length;
  } else {
    const double loop = std::floor((local + kTimeEpsilon) / length);
    targetLoop = loop < std::numeric_limits<int>::max() ? static_cast<int>(loop) : std::numeric_limits<int>::max();
    phase = std::max(0.0, local - loop * length);
  }
  while (sequence.loop < targetLoop) {
    if (PlayItems(sequence, length) == Step::TargetLost) return Step::TargetLost;
    if (!sequence.alive) return Step::Running;
    if (Rewind(sequence) == Step::TargetLost) return Step::TargetLost;
    if (!sequence.alive) return Step::Running;
    ++sequence.loop;
  }
  if (PlayItems(sequence, phase) == Step::TargetLost) return Step::TargetLost;
  return ends ? Step::Completed : Step::Running;
}

// Applies the end of the current loop (for a sequence: plays its remaining items to the end).
Step JumpToEnd(TweenState& state) {
  if (state.property == Property::Sequence) {
    state.started = true;
    return PlayItems(state, state.duration);
  }
  if (TargetLost(state)) return Step::TargetLost;
  if (!state.started) {
    state.started = true;
    if (!state.fromSet) CaptureStart(state);
  }
  WriteProperty(state, FinalValue(state));
  return Step::Running;
}

}  // namespace

Step Advance(TweenState& state, double position) {
  return state.property == Property::Sequence ? AdvanceSequence(state, position) : AdvanceTween(state, position);
}

void Complete(TweenState& state) {
  state.complete = true;
  MarkDead(state);
  std::function<void()> callback = std::move(state.onComplete);
  state.onComplete = nullptr;
  if (callback) callback();
}

void Kill(TweenState& state, bool complete) {
  if (!state.alive) return;
  if (complete) {
    const Step step = JumpToEnd(state);
    if (!state.alive) return;  // a callback on the way ended it
    if (step != Step::TargetLost) {
      Complete(state);
      return;
    }
  }
  MarkDead(state);
}

}  // namespace engine::tween::detail
