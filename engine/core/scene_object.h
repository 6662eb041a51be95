#pragma once
// SceneObject: a node of the scene. It owns its components (the transform first) and its
// children, in sibling order. It has its own active flag and is active in the hierarchy when it
// and every ancestor are active.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  [[nodiscard]] Scene& GetScene() const noexcept { return *scene_; }
  [[nodiscard]] Transform& GetTransform() const noexcept { return *static_cast<Transform*>(components_.front().get()); }

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // --- activation -----------------------------------------------------------------------
  [[nodiscard]] bool ActiveSelf() const noexcept { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const noexcept { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- components -----------------------------------------------------------------------
  /// Adds a component; on an active object of a loaded scene it is loaded and enabled at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->cloner_ = &CloneAs<T>;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const noexcept {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) out.push_back(t);
    }
    return out;
  }
  /// First component of type T on this object or a descendant, depth first.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Calls `call` with each component of this object that implements the interface T and is
  /// active and enabled, in component order. A component an earlier call destroyed or disabled
  /// is passed over, so a handler may change the object under the loop.
  template <class T, class Call>
  void ForEachHandler(Call&& call) const {
    if (!activeInHierarchy_) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : components_) {
      if (c->IsAlive() && dynamic_cast<T*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
      Component* component = ref.Get();
      if (component != nullptr && component->IsActiveAndEnabled()) call(*dynamic_cast<T*>(component));
    }
  }
  /// First component of type T on this object or an ancestor.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components_; }
  /// Destroys one component at once (not the transform).
  void DestroyComponent(Component& component);

  // --- hierarchy ------------------------------------------------------------------------
  [[nodiscard]] SceneObject* Parent() const noexcept { return parent_; }
  [[nodiscard]] std::size_t ChildCount() const noexcept { return children_.size(); }
  [[nodiscard]] SceneObject& Child(std::size_t index) const {
    assert(index < children_.size() && "Child(index) out of range: check ChildCount() first");
    return *children_[index];
  }
  /// Moves this object under `parent` (nullptr: the scene root), as its last child. With
  /// `worldPositionStays` the object keeps its world position, rotation and scale.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  [[nodiscard]] std::size_t SiblingIndex() const noexcept;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
  /// A descendant by a path of child names separated by '/', or nullptr.
  [[nodiscard]] SceneObject* Find(std::string_view path) const;
  [[nodiscard]] bool IsChildOf(const SceneObject& ancestor) const noexcept;
  /// The names from the root down to this object, joined by '/'.
  [[nodiscard]] std::string Path() const;

 private:
  friend class Scene;
  SceneObject(Scene& scene, std::string objectName);

  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(original));
    } else {
      assert(false && "cloning a component that cannot be copied: give it a copy constructor");
      return nullptr;
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  [[nodiscard]] std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;

  Scene* scene_;
  SceneObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine
