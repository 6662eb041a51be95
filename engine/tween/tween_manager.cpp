#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_state.h"

namespace engine::tween {

using detail::Step;
using detail::TweenState;

TweenManager::TweenManager() : pool_(std::make_shared<detail::TweenPool>()) { order_.reserve(64); }

TweenManager::~TweenManager() {
  pool_->Shutdown();
  for (TweenState* state : order_) pool_->Release(*state);
  order_.clear();
}

Tween TweenManager::Create(detail::TweenState&& def) {
  TweenState& state = pool_->Acquire(std::move(def));
  detail::TweenPool::Retain(state);
  order_.push_back(&state);
  return Tween(pool_, state);
}

TweenSequence TweenManager::CreateSequence() {
  TweenState def;
  def.property = detail::Property::Sequence;
  def.ease = Ease::Linear;
  return TweenSequence(Create(std::move(def)));
}

void TweenManager::Update(double gameDeltaSeconds) {
  assert(!updating_ && "TweenManager::Update called from a tween callback: tweens advance once per frame");
  if (updating_) return;
  updating_ = true;
  const double delta = std::max(gameDeltaSeconds, 0.0);
  // Tweens started by callbacks land past `count` and first move in the next Update. Entries are
  // read by index because those starts may grow the list; the states themselves never move.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenState& state = *order_[i];
    if (!state.alive || state.parent != nullptr) continue;
    const Step step = detail::Advance(state, state.position + delta);
    if (!state.alive) continue;  // ended by a callback or a setter on the way
    if (step == Step::TargetLost) {
      detail::Kill(state, false);
    } else if (step == Step::Completed) {
      detail::Complete(state);
    }
  }
  updating_ = false;
  Sweep();
}

void TweenManager::Sweep() noexcept {
  std::erase_if(order_, [this](TweenState* state) {
    if (state->alive && state->parent == nullptr) return false;
    // An ended tween never calls back again; a tween adopted by a sequence lives on through the
    // sequence's reference.
    if (!state->alive) pool_->DropCallbacks(*state);
    pool_->Release(*state);
    return true;
  });
}

void TweenManager::KillAll(bool complete) {
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenState& state = *order_[i];
    if (state.parent == nullptr) detail::Kill(state, complete);
  }
}

void TweenManager::KillTweensOf(const Object& target, bool complete) {
  const auto* object = dynamic_cast<const SceneObject*>(&target);
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenState& state = *order_[i];
    if (!state.alive || state.parent != nullptr || !state.hasTarget) continue;
    const Object* driven = state.target.Get();
    if (driven == nullptr) continue;
    bool match = driven == &target;
    if (!match && object != nullptr) {
      const auto* component = dynamic_cast<const Component*>(driven);
      match = component != nullptr && &component->Owner() == object;
    }
    if (match) detail::Kill(state, complete);
  }
}

std::size_t TweenManager::ActiveCount() const noexcept {
  return static_cast<std::size_t>(std::count_if(
      order_.begin(), order_.end(), [](const TweenState* state) { return state->alive && state->parent == nullptr; }));
}

}  // namespace engine::tween
