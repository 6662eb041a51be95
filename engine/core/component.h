#pragma once
// Component: a piece of behaviour or data on a scene object. The scene calls its lifecycle
// hooks in this order:
//
//   OnLoad     once, when its object is first active in the hierarchy (at scene load, or at a
//              later first activation); at scene load every OnLoad runs before any OnStart
//   OnEnable   each time it becomes active and enabled
//   OnStart    once, before its first OnUpdate
//   OnUpdate   every frame while active and enabled, in creation order
//   OnDisable  each time it stops being active and enabled (its routines are stopped first)
//   OnDestroy  once, when it or its object is destroyed (only if it was loaded)
//
// Cloning copies a component with its copy constructor, then calls RemapRefs on the copy with
// the map from the template's objects and components to theirs: a component that holds Refs
// into its own object tree re-points them there. One that does not override it keeps every
// Ref's target, inside the template or not.
#include <cstdint>
#include <memory>

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  // A copy (for cloning) takes the settings, never the identity or the lifecycle state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_), cloner_(other.cloner_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  [[nodiscard]] SceneObject& Owner() const noexcept;
  [[nodiscard]] Transform& GetTransform() const noexcept;
  [[nodiscard]] Scene& GetScene() const noexcept;

  [[nodiscard]] bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  /// True while its object is active in the hierarchy and it is enabled.
  [[nodiscard]] bool IsActiveAndEnabled() const noexcept;

  /// Starts `routine` hosted by this component; it runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id) noexcept;
  /// Stops every routine hosted here; none of them is resumed again.
  void StopAllRoutines() noexcept;

 protected:
  virtual void OnLoad() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  /// A component that does not override it is called once, then left out of the frame's updates.
  virtual void OnUpdate() { noUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Called on a fresh copy made by Scene::Instantiate, before it is loaded.
  virtual void RemapRefs(const CloneMap& /*map*/) {}
  /// Tells the layout pass that something it reads has changed (Scene::LayoutVersion).
  void NoteLayoutChange() const noexcept;

 private:
  friend class Scene;
  friend class SceneObject;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool loaded_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool noUpdate_ = false;         // its OnUpdate is the empty one: the scene stops calling it
  static constexpr std::size_t kNotUpdating = static_cast<std::size_t>(-1);
  std::size_t updatingIndex_ = kNotUpdating;  // slot in the scene's list of those that may update
  Cloner cloner_ = nullptr;
  std::size_t sceneIndex_ = 0;  // slot in the scene's creation-order list
};

}  // namespace engine
