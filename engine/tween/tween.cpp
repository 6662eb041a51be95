/*
 * Implements the handles that configure, query and stop a tween, and the sequences that lay tweens
 * out on a timeline. A handle counts as one reference on a shared state record and also holds the
 * pool that record belongs to. Configuration writes straight into the record, and delay, loops,
 * start values and sequence items are accepted only until the tween has started. Sequence building
 * funnels through Add, which links the child to its parent and takes a reference of its own.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "engine/tween/tween_state.h"

namespace engine::tween {

using detail::Property;
using detail::TweenState;

// --- handle lifetime ----------------------------------------------------------------------

Tween::Tween(std::shared_ptr<detail::TweenPool> pool, TweenState& state) noexcept
    : pool_(std::move(pool)), state_(&state) {
  detail::TweenPool::Retain(state);
}

Tween::Tween(const Tween& other) noexcept : pool_(other.pool_), state_(other.state_) {
  if (state_ != nullptr) detail::TweenPool::Retain(*state_);
}

Tween::Tween(Tween&& other) noexcept : pool_(std::move(other.pool_)), state_(std::exchange(other.state_, nullptr)) {}

Tween& Tween::operator=(const Tween& other) noexcept {
  // The temporary copy retains the new state before the old one is released, so the count cannot
  // touch zero in between when both handles share a record.
  if (this != &other) *this = Tween(other);
  return *this;
}

Tween& Tween::operator=(Tween&& other) noexcept {
  // Without this check a self-move would empty the handle: `old` would take the state and release
  // it on return.
  if (this == &other) return *this;
  // Released last: dropping the old state may run destructors of its callbacks' captures.
  Tween old(std::move(*this));
  pool_ = std::move(other.pool_);
  state_ = std::exchange(other.state_, nullptr);
  return *this;
}

Tween::~Tween() {
  // Members are destroyed after this body, so the pool is still held while the reference is given
  // back.
  if (state_ != nullptr) pool_->Release(*state_);
}

// A handle can outlast its tween, so a non-null pointer is not enough. IsComplete, Elapsed and
// Duration read `state_` directly and still answer for an ended tween.
TweenState* Tween::LiveState() const noexcept { return state_ != nullptr && state_->alive ? state_ : nullptr; }

// --- configuration ------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (TweenState* s = LiveState()) {
    assert(s->property != Property::Sequence && "SetEase on a sequence: ease the tweens inside it instead");
    s->ease = ease;
  }
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  TweenState* s = LiveState();
  if (s == nullptr) return *this;
  assert(!s->started && s->parent == nullptr &&
         "SetDelay after the tween started or joined a sequence: set it right after creating the tween");
  // Repeats the asserted condition, so a late call is ignored where asserts are compiled out. Add
  // measures a child once, and the parent's duration would not follow a later change.
  if (!s->started && s->parent == nullptr) s->delay = std::max(seconds, 0.0);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  TweenState* s = LiveState();
  if (s == nullptr) return *this;
  assert(!s->started && s->parent == nullptr &&
         "SetLoops after the tween started or joined a sequence: set it right after creating the tween");
  assert((s->property != Property::Sequence || type == LoopType::Restart) && "a sequence only restarts its loops");
  if (s->started || s->parent != nullptr) return *this;
  // Any negative count is stored as -1, meaning endless, and 0 becomes 1: -5 gives -1, 0 gives 1,
  // 3 stays 3.
  s->loops = count < 0 ? -1 : std::max(count, 1);
  s->loopType = s->property == Property::Sequence ? LoopType::Restart : type;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // Replaces any earlier callback, since the state holds just one.
  if (TweenState* s = LiveState()) s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::From() {
  if (TweenState* s = LiveState()) {
    // Reverses the tween: the configured end becomes the start. A position at 2 with a tween to 5
    // jumps to 5 and plays back to 2.
    const Vec4 end = s->end;
    StartFrom(&end.x, detail::Arity(s->property));
  }
  return *this;
}

Tween& Tween::From(float value) {
  // One number sets all three scale axes, so 2 becomes (2, 2, 2). Other properties must have a
  // single component.
  if (TweenState* s = LiveState(); s != nullptr && s->property == Property::LocalScale) {
    const Vec3 uniform(value);
    StartFrom(&uniform.x, 3);
  } else {
    StartFrom(&value, 1);
  }
  return *this;
}

Tween& Tween::From(Vec2 value) {
  StartFrom(&value.x, 2);
  return *this;
}

Tween& Tween::From(Vec3 value) {
  StartFrom(&value.x, 3);
  return *this;
}

Tween& Tween::From(Color value) {
  const float channels[4] = {value.r, value.g, value.b, value.a};
  StartFrom(channels, 4);
  return *this;
}

void Tween::StartFrom(const float* values, int count) {
  TweenState* s = LiveState();
  if (s == nullptr) return;
  assert(count == detail::Arity(s->property) && "From() with a value of another type than the tween's property");
  assert(!s->started && "From() after the tween started: call it right after creating the tween");
  if (count != detail::Arity(s->property) || s->started) return;
  if (s->hasTarget && !s->target) return;  // destroyed already: the next Update drops the tween
  Vec4 from(0.0f);
  for (int i = 0; i < count; ++i) from[i] = values[i];
  // Read before the write below, which overwrites the value that becomes the end.
  Vec4 current = detail::ReadProperty(*s);
  if (detail::IsRotation(s->property)) {
    for (int axis = 0; axis < 3; ++axis) current[axis] = detail::NearestTurn(current[axis], from[axis]);
  }
  s->start = from;
  s->end = current;
  s->fromSet = true;
  // Written at once, so the target takes the start value during this call rather than when the
  // tween starts.
  detail::WriteProperty(*s, from);
}

// --- control and queries ------------------------------------------------------------------

void Tween::Kill(bool complete) {
  if (state_ == nullptr) return;
  // Held for the call: a completion callback may drop the very handle this was called on.
  const Tween keep(*this);
  detail::Kill(*keep.state_, complete);
}

bool Tween::IsActive() const noexcept { return LiveState() != nullptr; }

bool Tween::IsComplete() const noexcept { return state_ != nullptr && state_->complete; }

double Tween::Elapsed() const noexcept {
  if (state_ == nullptr) return 0;
  // The position includes the delay: with a delay of 1, position 0.5 gives 0 and position 3 gives
  // 2. A finite tween is then capped at all its loops, so duration 2 with 3 loops stops at 6.
  const double played = std::max(state_->position - state_->delay, 0.0);
  if (state_->loops < 0) return played;
  return std::min(played, state_->duration * state_->loops);
}

double Tween::Duration() const noexcept { return state_ != nullptr ? state_->duration : 0; }

// --- sequences ----------------------------------------------------------------------------

void TweenSequence::Add(double start, const Tween& tween) {
  TweenState* sequence = LiveState();
  if (sequence == nullptr) return;
  assert(!sequence->started && "adding to a sequence that already plays: build it in the frame it is created");
  assert(tween.state_ != nullptr && "adding an empty tween handle to a sequence");
  if (sequence->started || tween.state_ == nullptr) return;
  TweenState& child = *tween.state_;
  if (!child.alive) return;
  assert(tween.pool_ == pool_ && "a sequence takes tweens of its own scene only");
  assert(child.parent == nullptr && "the tween is in a sequence already");
  assert(!child.started && "the tween already plays: add it to the sequence in the frame it is created");
  assert(child.loops >= 0 && "an endless tween inside a sequence: loop the sequence instead");
  // Walks up the parents as well: if A already holds B, adding A to B finds A above B and is
  // refused.
  bool cycle = &child == sequence;
  for (const TweenState* p = sequence->parent; p != nullptr && !cycle; p = p->parent) cycle = p == &child;
  assert(!cycle && "a sequence cannot hold itself");
  if (tween.pool_ != pool_ || child.parent != nullptr || child.started || cycle) return;
  // Where asserts are compiled out, an endless child plays once, so the sequence has an end to
  // measure.
  if (child.loops < 0) child.loops = 1;

  child.parent = sequence;
  // The item stores a plain pointer, so this reference keeps the child's record when the caller
  // drops its handle.
  detail::TweenPool::Retain(child);
  start = std::max(start, 0.0);
  // Kept sorted by start (ties in the order added) so that playing can stop at the first item
  // not yet due, and an item that starts where another ends reads the value that one left.
  const auto at = std::upper_bound(sequence->items.begin(), sequence->items.end(), start,
                                   [](double s, const detail::SequenceItem& item) { return s < item.start; });
  sequence->items.insert(at, detail::SequenceItem{.start = start, .tween = &child, .callback = {}});
  // Only ever grows: at duration 3, a child of span 1 placed at 1 leaves 3, while one placed at
  // 2.5 makes it 3.5.
  sequence->duration = std::max(sequence->duration, start + detail::Span(child));
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
  if (TweenState* s = LiveState()) {
    // Saved first because Add extends the duration. Appending a span of 3 at duration 2 leaves
    // `lastStart` at 2 and the duration at 5, so a following Join starts at 2.
    const double end = s->duration;
    Add(end, tween);
    s->lastStart = end;
  }
  return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
  // Leaves `lastStart` alone, so several joins in a row start together.
  if (TweenState* s = LiveState()) Add(s->lastStart, tween);
  return *this;
}

TweenSequence& TweenSequence::Insert(double atSeconds, const Tween& tween) {
  if (TweenState* s = LiveState()) {
    Add(atSeconds, tween);
    // Clamped as Add clamps it, so a later Join lines up with the inserted tween.
    s->lastStart = std::max(atSeconds, 0.0);
  }
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(double seconds) {
  TweenState* s = LiveState();
  if (s == nullptr) return *this;
  assert(!s->started && "adding to a sequence that already plays: build it in the frame it is created");
  if (s->started) return *this;
  // A gap adds no item. After an interval of 1 at duration 2, Join starts at 2 and Append at 3.
  s->lastStart = s->duration;
  s->duration += std::max(seconds, 0.0);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  TweenState* s = LiveState();
  if (s == nullptr) return *this;
  assert(!s->started && "adding to a sequence that already plays: build it in the frame it is created");
  if (s->started) return *this;
  // A callback adds no length, so the next Append starts at the same time as the callback and is
  // placed after it.
  s->lastStart = s->duration;
  // At the end, so after any item already starting there.
  s->items.push_back(detail::SequenceItem{.start = s->duration, .callback = std::move(callback)});
  return *this;
}

}  // namespace engine::tween
