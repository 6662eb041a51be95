/*
 * Plays named animation clips on the owning object. Play picks a state, rewinds it and poses the
 * object at once; OnUpdate then advances the time and applies the clip again. The current state is
 * kept as an index, negative for none, because adding states can move the vector's storage.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/device/log.h"

namespace engine::animation {

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop) {
  for (State& state : states_) {
    if (state.name == name) {
      state.clip = std::move(clip);
      state.loop = loop;
      return;
    }
  }
  states_.push_back({std::move(name), std::move(clip), loop});
}

const Animator::State* Animator::FindState(std::string_view name) const noexcept {
  for (const State& state : states_) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

std::string_view Animator::CurrentState() const noexcept {
  return current_ < 0 ? std::string_view{} : std::string_view{states_[static_cast<std::size_t>(current_)].name};
}

double Animator::NormalizedTime() const noexcept {
  if (current_ < 0) return 0;
  const State& state = states_[static_cast<std::size_t>(current_)];
  const double length = state.clip ? state.clip->Length() : 0.0;
  if (length <= 0) return 1;
  return time_ / length;
}

void Animator::Play(std::string_view name) {
  const State* state = FindState(name);
  // A failed Play returns before changing anything, so the current animation carries on.
  if (state == nullptr || !state->clip) {
    device::LogError("Animator on '" + Owner().Path() + "': no state named '" + std::string(name) + "'" +
                     (state != nullptr ? " with a clip" : ""));
    return;
  }
  current_ = static_cast<int>(state - states_.data());
  time_ = 0;
  // A clip of zero length that does not loop is posed once and never updated.
  playing_ = state->clip->Length() > 0 || state->loop;
  playFrame_ = GetScene().GetClock().FrameCount();
  for (const Track& track : state->clip->Tracks()) {
    if (!track.path.empty() && Owner().Find(track.path) == nullptr) {
      device::LogWarning("Animator on '" + Owner().Path() + "': clip '" + state->clip->Name() + "' animates '" +
                         track.path + "', which is not below it");
    }
  }
  ApplyPose();
}

void Animator::OnUpdate() {
  // Skips the frame of Play itself, so the clip's start is not cut by that frame's delta.
  if (!playing_ || playFrame_ == GetScene().GetClock().FrameCount()) return;
  const State& state = states_[static_cast<std::size_t>(current_)];
  const double length = state.clip->Length();
  time_ += GetScene().GetClock().DeltaTime();
  if (state.loop) {
    // Keeps the overshoot: at length 2, a time of 2.3 wraps to 0.3. Zero length is split off
    // because fmod by zero gives NaN.
    time_ = length > 0 ? std::fmod(time_, length) : 0.0;
  } else if (time_ >= length) {
    // Clamped so that the final pose lands exactly on the clip's end.
    time_ = length;
    playing_ = false;
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  const State& state = states_[static_cast<std::size_t>(current_)];
  state.clip->Apply(Owner(), static_cast<float>(time_));
}

}  // namespace engine::animation
