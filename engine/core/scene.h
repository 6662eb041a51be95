#pragma once
// Scene: owns every scene object, the clock, the random source, the routines of its components
// and the engine services (tweens, UI events, input, renderer...) that modules register on it.
//
// One frame, as the runtime drives it:
//   executor actions → input and UI events → fixed physics steps → UpdateComponents (starts,
//   then updates in creation order) → RunRoutines → tweens → EndFrame (due destroys) → render
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"

namespace engine {

/// How to create a scene object.
struct ObjectDef {
  std::string name = "Object";
  SceneObject* parent = nullptr;
  bool active = true;
};

class Scene {
 public:
  explicit Scene(std::uint64_t seed = 0x5eed);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  /// The scene most recently created and still alive; for the game's static helpers.
  [[nodiscard]] static Scene* Active() noexcept;

  /// Creates an object with a transform of type TTransform (Transform, or RectTransform for UI).
  template <class TTransform = Transform>
  SceneObject& CreateObject(ObjectDef def = {}) {
    SceneObject& object = NewObject(std::move(def.name), def.parent);
    object.AddComponent<TTransform>();
    object.activeSelf_ = def.active;
    RefreshActivation(object);
    return object;
  }
  /// A deep copy of `original` placed under `parent` with the same local transform. Each copied
  /// component's RemapRefs then re-points what it holds inside the original to the copies.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  /// Destroys at the end of the current frame.
  void Destroy(SceneObject& object);
  /// Destroys after `seconds` of game time, at the end of that frame.
  void Destroy(SceneObject& object, double seconds);
  /// Destroys at once: Refs read empty and it leaves its parent's children now. Its memory is
  /// kept until the end of the frame, so the code that called this may go on safely.
  void DestroyImmediate(SceneObject& object);

  /// Loads the scene: every OnLoad of the active objects, then their OnEnable. Starts follow
  /// before the first update.
  void Load();
  [[nodiscard]] bool Loaded() const noexcept { return loaded_; }
  /// Grows whenever something the UI layout reads may have changed: a rectangle's anchors,
  /// pivot, position or size, an object made, destroyed, moved in the hierarchy or shown or
  /// hidden, a component added, destroyed, enabled or disabled. The layout pass skips its walk
  /// while it stays where the last pass that changed nothing left it (ui/layout.h).
  [[nodiscard]] std::uint64_t LayoutVersion() const noexcept { return layoutVersion_; }
  void MarkLayoutChanged() noexcept { ++layoutVersion_; }

  [[nodiscard]] std::size_t RootCount() const noexcept { return roots_.size(); }
  [[nodiscard]] SceneObject& Root(std::size_t index) const { return *roots_[index]; }
  /// An object by a '/'-separated path of names from a root, or nullptr.
  [[nodiscard]] SceneObject* Find(std::string_view path) const;
  /// Every live component of type T, in creation order; active ones only unless asked.
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_) {
      // The activity test first: it is a flag, the cast a walk of the type's bases, and scenes
      // hold many inactive components (templates, hidden screens, data objects).
      if (c == nullptr || (!includeInactive && !c->Owner().ActiveInHierarchy())) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }

  [[nodiscard]] Clock& GetClock() noexcept { return clock_; }
  [[nodiscard]] const Clock& GetClock() const noexcept { return clock_; }
  [[nodiscard]] Random& GetRandom() noexcept { return random_; }
  [[nodiscard]] RoutineScheduler& Routines() noexcept { return routines_; }

  // --- services ---------------------------------------------------------------------------
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service))});
    return ref;
  }
  template <class T>
  [[nodiscard]] T* FindService() const noexcept {
    for (const auto& [type, ptr] : services_) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr.get());
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] T& GetService() const noexcept {
    T* service = FindService<T>();
    assert(service != nullptr && "scene service missing: the runtime (or test harness) adds it at start-up");
    return *service;
  }

  // --- frame phases (the runtime calls these in order) ----------------------------------
  void UpdateComponents();
  void RunRoutines() { routines_.Run(); }
  /// Carries out due destroys and frees what was destroyed during the frame.
  void EndFrame();

 private:
  friend class SceneObject;
  friend class Component;

  SceneObject& NewObject(std::string name, SceneObject* parent);
  std::vector<std::unique_ptr<SceneObject>>& ChildList(SceneObject* parent) noexcept;
  void AttachComponent(SceneObject& object, std::unique_ptr<Component> component);
  void RefreshActivation(SceneObject& root);
  void Activated(SceneObject& object);
  void Deactivated(SceneObject& object);
  void Enable(Component& component);
  void Disable(Component& component);
  void DestroyComponent(SceneObject& object, Component& component);
  void Retire(Component& component);
  /// Adds a new component to the end of `updating_`, unless it is known not to update.
  void StartUpdating(Component& component);
  std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map);
  static void CollectSubtree(SceneObject& root, std::vector<Ref<SceneObject>>& out);

  Clock clock_;
  Random random_;
  RoutineScheduler routines_{clock_};
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  // Every component in creation order; a destroyed one leaves nullptr until EndFrame compacts.
  std::vector<Component*> components_;
  // Those that may update, in creation order: one whose OnUpdate turns out to be the empty one
  // leaves after its first call, so a frame costs nothing for the many that never update.
  std::vector<Component*> updating_;
  std::size_t retiredUpdating_ = 0;
  std::size_t deadComponents_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<SceneObject>> destroyAtEndOfFrame_;
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double time;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  bool loaded_ = false;
  std::uint64_t layoutVersion_ = 1;
};

}  // namespace engine
