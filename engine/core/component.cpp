/*
 * Passes a component's requests through its owner to the scene, which holds the routines and is
 * told of enabling and layout changes. Until the component has an owner, Owner asserts, while
 * SetEnabled, NoteLayoutChange and the stop calls tolerate the null.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace engine {

SceneObject& Component::Owner() const noexcept {
  assert(owner_ != nullptr && "component used before it was added to an object: use AddComponent");
  return *owner_;
}

Transform& Component::GetTransform() const noexcept { return Owner().GetTransform(); }

Scene& Component::GetScene() const noexcept { return Owner().GetScene(); }

void Component::NoteLayoutChange() const noexcept {
  if (owner_ != nullptr) owner_->GetScene().MarkLayoutChanged();
}

bool Component::IsActiveAndEnabled() const noexcept {
  // A destroyed component can stay in memory until the frame ends, hence IsAlive.
  return owner_ != nullptr && enabled_ && owner_->ActiveInHierarchy() && IsAlive();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the scene is told, so IsActiveAndEnabled already sees the new value during
  // Enable or Disable.
  enabled_ = enabled;
  if (owner_ != nullptr) GetScene().MarkLayoutChanged();
  if (owner_ == nullptr || !GetScene().Loaded() || !owner_->ActiveInHierarchy()) return;
  if (enabled) {
    GetScene().Enable(*this);
  } else {
    GetScene().Disable(*this);
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  assert(owner_ != nullptr && "StartRoutine on a component that is not on an object yet");
  if (!owner_->ActiveInHierarchy() || !IsAlive()) return 0;  // an inactive host runs nothing
  return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) noexcept {
  if (owner_ != nullptr) GetScene().Routines().Stop(id);
}

void Component::StopAllRoutines() noexcept {
  if (owner_ != nullptr) GetScene().Routines().StopAll(this);
}

}  // namespace engine
