/*
 * Builds, copies, activates, updates and destroys a scene's objects and calls their components'
 * lifecycle hooks in order. A component goes from attachment through OnLoad, OnEnable and OnStart
 * to OnUpdate, and leaves through OnDisable and OnDestroy; flags on it record how far it has come.
 * Hooks may change the scene under the running code, so loading, activation and destruction walk
 * snapshots of Refs. Destroying parks an object's memory in a graveyard, and EndFrame frees it and
 * closes the gaps left in the component list.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

namespace {
Scene* gActiveScene = nullptr;

// A snapshot to loop over while hooks run: they may add or destroy components, which would
// invalidate iterators into the live vector.
std::vector<Ref<Component>> RefsTo(const std::vector<std::unique_ptr<Component>>& components) {
  std::vector<Ref<Component>> refs;
  refs.reserve(components.size());
  for (const auto& c : components) refs.emplace_back(c.get());
  return refs;
}
}  // namespace

Scene::Scene(std::uint64_t seed) : random_(seed) { gActiveScene = this; }

Scene::~Scene() {
  // Objects go first, with their OnDestroy, while the services they may unregister from live.
  while (!roots_.empty()) DestroyImmediate(*roots_.back());
  graveyard_.clear();
  componentGraveyard_.clear();
  services_.clear();
  // An older scene that dies leaves a newer one's claim alone.
  if (gActiveScene == this) gActiveScene = nullptr;
}

Scene* Scene::Active() noexcept { return gActiveScene; }

std::vector<std::unique_ptr<SceneObject>>& Scene::ChildList(SceneObject* parent) noexcept {
  return parent != nullptr ? parent->children_ : roots_;
}

SceneObject& Scene::NewObject(std::string name, SceneObject* parent) {
  // Plain new, as the constructor is private and make_unique cannot reach it.
  auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  object->parent_ = parent;
  MarkLayoutChanged();
  SceneObject& ref = *object;
  ChildList(parent).push_back(std::move(object));
  return ref;
}

void Scene::AttachComponent(SceneObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  MarkLayoutChanged();
  c.owner_ = &object;
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  StartUpdating(c);
  object.components_.push_back(std::move(component));
  // Before Load, or on an inactive object, the component is only stored; Load or Activated runs
  // its OnLoad later.
  if (loaded_ && object.activeInHierarchy_) {
    c.loaded_ = true;
    c.OnLoad();
    // OnLoad may have destroyed the component or hidden its object, so both are tested again.
    if (c.IsAlive() && object.activeInHierarchy_) Enable(c);
  }
}

// Parents come before their children in the result; RefreshActivation needs that order and
// DestroyImmediate walks it backwards.
void Scene::CollectSubtree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
  out.emplace_back(&root);
  for (const auto& child : root.children_) CollectSubtree(*child, out);
}

void Scene::RefreshActivation(SceneObject& root) {
  std::vector<Ref<SceneObject>> subtree;
  CollectSubtree(root, subtree);
  for (const Ref<SceneObject>& ref : subtree) {
    SceneObject* o = ref.Get();
    if (o == nullptr) continue;
    // The parent's flag is already up to date here, as parents are visited first. An object with
    // its own flag on under an inactive parent comes out inactive.
    const bool now = o->activeSelf_ && (o->parent_ == nullptr || o->parent_->activeInHierarchy_);
    if (now == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = now;
    MarkLayoutChanged();
    if (!loaded_) continue;
    if (now) {
      Activated(*o);
    } else {
      Deactivated(*o);
    }
  }
}

void Scene::Activated(SceneObject& object) {
  const std::vector<Ref<Component>> components = RefsTo(object.components_);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr || c->loaded_ || !object.activeInHierarchy_) continue;
    c->loaded_ = true;
    c->OnLoad();
  }
  // A second pass, so every component of the object has had its OnLoad before the first OnEnable.
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (c != nullptr && object.activeInHierarchy_) Enable(*c);
  }
}

void Scene::Deactivated(SceneObject& object) {
  const std::vector<Ref<Component>> components = RefsTo(object.components_);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    // Routines stop even for a component that was not enabled.
    routines_.StopAll(c);
    if (c->enabledNotified_) Disable(*c);
  }
}

void Scene::Enable(Component& c) {
  if (!c.enabled_ || c.enabledNotified_ || !c.loaded_) return;
  // Set before the hook, so a nested Enable of the same component returns at once.
  c.enabledNotified_ = true;
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.OnEnable();
}

void Scene::Disable(Component& c) {
  if (!c.enabledNotified_) return;
  c.enabledNotified_ = false;
  c.OnDisable();
}

void Scene::Load() {
  assert(!loaded_ && "Load() called twice: a scene is loaded once");
  // Set before the hooks run: what an OnLoad creates is not in the lists below, and
  // AttachComponent loads it at once only when this is true.
  loaded_ = true;
  std::vector<Ref<SceneObject>> all;
  for (const auto& root : roots_) CollectSubtree(*root, all);
  std::vector<Ref<Component>> components;
  for (const Ref<SceneObject>& o : all) {
    if (!o || !o->activeInHierarchy_) continue;
    for (const auto& c : o->components_) components.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr || c->loaded_ || !c->owner_->activeInHierarchy_) continue;
    c->loaded_ = true;
    c->OnLoad();
  }
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (c != nullptr && c->owner_->activeInHierarchy_) Enable(*c);
  }
}

void Scene::StartUpdating(Component& c) {
  c.updatingIndex_ = Component::kNotUpdating;
  if (c.noUpdate_) return;
  c.updatingIndex_ = updating_.size();
  updating_.push_back(&c);
}

void Scene::UpdateComponents() {
  // Starts first: everything enabled since the last frame starts before anything updates.
  std::vector<Ref<Component>> starting;
  // The swap leaves an empty queue, so whatever an OnStart enables waits for the next frame's
  // starts.
  starting.swap(pendingStart_);
  for (const Ref<Component>& ref : starting) {
    Component* c = ref.Get();
    if (c == nullptr || c->started_) continue;
    if (!c->IsActiveAndEnabled()) {
      // Still marked as enabled but not able to run now, so it stays queued. One that was disabled
      // is dropped, and Enable queues it again.
      if (c->enabledNotified_) pendingStart_.push_back(ref);
      continue;
    }
    c->started_ = true;
    c->OnStart();
  }
  // The count is fixed and the loop goes by index, as an OnUpdate may append to the vector and
  // move its storage.
  const std::size_t count = updating_.size();
  bool leaving = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updating_[i];
    if (c == nullptr || !c->started_ || !c->enabledNotified_) continue;
    c->OnUpdate();
    // Reading `c` is valid even if it destroyed itself in OnUpdate, because the graveyards hold
    // its memory until EndFrame.
    leaving = leaving || c->noUpdate_;
  }
  if (leaving || retiredUpdating_ > 0) {
    // Closes gaps in place and keeps the order: [A, null, B, C] with C's noUpdate_ set becomes [A,
    // B], with indices 0 and 1.
    std::size_t kept = 0;
    for (Component* c : updating_) {
      if (c == nullptr) continue;
      if (c->noUpdate_) {
        c->updatingIndex_ = Component::kNotUpdating;
        continue;
      }
      c->updatingIndex_ = kept;
      updating_[kept++] = c;
    }
    updating_.resize(kept);
    retiredUpdating_ = 0;
  }
}

void Scene::Retire(Component& c) {
  MarkLayoutChanged();
  routines_.StopAll(&c);
  if (c.enabledNotified_) Disable(c);
  if (c.loaded_) c.OnDestroy();
  // The slot is emptied, not erased, so the other components' sceneIndex_ values stay right and a
  // running loop meets a null.
  components_[c.sceneIndex_] = nullptr;
  ++deadComponents_;
  if (c.updatingIndex_ != Component::kNotUpdating) {
    updating_[c.updatingIndex_] = nullptr;
    c.updatingIndex_ = Component::kNotUpdating;
    ++retiredUpdating_;
  }
  // Killed last, so the component still counts as alive during its OnDisable and OnDestroy.
  c.Kill();
}

void Scene::DestroyComponent(SceneObject& object, Component& component) {
  if (!component.IsAlive()) return;
  Retire(component);
  auto& list = object.components_;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  componentGraveyard_.push_back(std::move(*it));
  list.erase(it);
}

void Scene::DestroyImmediate(SceneObject& object) {
  if (!object.IsAlive()) return;
  std::vector<Ref<SceneObject>> subtree;
  CollectSubtree(object, subtree);
  // Children go before their parents, as a parent's OnDestroy may still look at its own state.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = it->Get();
    if (o == nullptr) continue;
    const std::vector<Ref<Component>> components = RefsTo(o->components_);
    for (const Ref<Component>& ref : components) {
      if (Component* c = ref.Get()) Retire(*c);
    }
    o->activeInHierarchy_ = false;
    o->Kill();
  }
  auto& list = ChildList(object.parent_);
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != list.end()) {
    // Only the top object moves to the graveyard; its descendants stay owned by it and are freed
    // with it.
    graveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

void Scene::Destroy(SceneObject& object) { destroyAtEndOfFrame_.emplace_back(&object); }

void Scene::Destroy(SceneObject& object, double seconds) {
  if (seconds <= 0) {
    Destroy(object);
    return;
  }
  // A call at time 2 with 1.5 seconds comes due at 3.5.
  delayedDestroys_.push_back({Ref<SceneObject>(&object), clock_.Time() + seconds});
}

void Scene::EndFrame() {
  std::vector<Ref<SceneObject>> due;
  // A Destroy called by a hook during this pass lands in the emptied list and waits for the next
  // frame.
  due.swap(destroyAtEndOfFrame_);
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->object) {
      it = delayedDestroys_.erase(it);
    } else if (clock_.Time() + 1e-9 >= it->time) {
      due.push_back(it->object);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Ref<SceneObject>& ref : due) {
    // An object queued twice is destroyed by its first entry; the second Ref then reads empty.
    if (SceneObject* o = ref.Get()) DestroyImmediate(*o);
  }
  graveyard_.clear();
  componentGraveyard_.clear();
  if (deadComponents_ > 0) {
    std::erase(components_, nullptr);
    // Erasing the nulls shifted the rest, and Retire relies on sceneIndex_ to find its slot.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    deadComponents_ = 0;
  }
}

SceneObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // A failed search goes on to the next root, so several roots may share a name. For
    // "Canvas/Panel/Icon" the root must be "Canvas" and "Panel/Icon" is looked up below it.
    if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Copies the tree without registering it or calling hooks, and records each original with its copy
// in `map`. Instantiate does the rest once the whole tree exists.
std::unique_ptr<SceneObject> Scene::CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map) {
  auto copy = std::unique_ptr<SceneObject>(new SceneObject(*this, original.name));
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->activeSelf_ = original.activeSelf_;
  copy->parent_ = parent;
  map.Add(const_cast<SceneObject*>(&original), copy.get());
  for (const auto& component : original.components_) {
    assert(component->cloner_ != nullptr && "component without a cloner: add it with AddComponent");
    std::unique_ptr<Component> c = component->cloner_(*component);
    c->owner_ = copy.get();
    map.Add(component.get(), c.get());
    copy->components_.push_back(std::move(c));
  }
  for (const auto& child : original.children_) copy->children_.push_back(CloneTree(*child, copy.get(), map));
  return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  CloneMap map;
  std::unique_ptr<SceneObject> copy = CloneTree(original, parent, map);
  SceneObject& root = *copy;
  MarkLayoutChanged();
  ChildList(parent).push_back(std::move(copy));
  std::vector<Ref<SceneObject>> subtree;
  CollectSubtree(root, subtree);
  for (const Ref<SceneObject>& o : subtree) {
    for (const auto& c : o->components_) {
      // Every copy exists by now, so each component can re-point what it holds into the template.
      c->RemapRefs(map);
      c->sceneIndex_ = components_.size();
      components_.push_back(c.get());
      StartUpdating(*c);
    }
  }
  // Comes after all remapping and registration, so the first OnLoad already sees a complete copy.
  // Before Load this only sets the flags.
  RefreshActivation(root);
  return root;
}

}  // namespace engine
