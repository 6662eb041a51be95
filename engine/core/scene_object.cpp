/*
 * Implements the hierarchy side of a scene object: its place among siblings, its parent, its
 * active flag and lookup by path. Changes that concern the whole scene go through the owning
 * Scene, which holds the root list, works out activation and runs component hooks. Moves hand over
 * the owning pointer between child lists, so the object keeps its address.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
  activeInHierarchy_ = false;  // the scene works it out once the object is in place
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->MarkLayoutChanged();
  scene_->RefreshActivation(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) { scene_->AttachComponent(*this, std::move(component)); }

void SceneObject::DestroyComponent(Component& component) {
  // GetTransform takes the first component to be the transform, so that one has to stay in front.
  assert(&component != components_.front().get() && "the transform cannot be destroyed: destroy the object");
  scene_->DestroyComponent(*this, component);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const { return scene_->ChildList(parent_); }

std::size_t SceneObject::SiblingIndex() const noexcept {
  const auto& list = SiblingList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  auto& list = SiblingList();
  const std::size_t from = SiblingIndex();
  // Clamped to the last place: in a list of four, SIZE_MAX becomes 3.
  const std::size_t to = std::min(index, list.size() - 1);
  if (from == to) return;
  scene_->MarkLayoutChanged();
  auto self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // `to` is the final position: moving A to 2 in [A, B, C, D] leaves [B, C, D] after the erase and
  // [B, C, A, D] after the insert.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const noexcept {
  // Starts at the parent, so an object is not its own child.
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  assert(parent != this && (parent == nullptr || !parent->IsChildOf(*this)) &&
         "SetParent would make an object its own ancestor");
  assert((parent == nullptr || parent->scene_ == scene_) && "SetParent across scenes");
  Transform& t = GetTransform();
  // World values are read before the move, as they depend on the old parent chain.
  const Vec3 worldPosition = t.Position();
  const Quat worldRotation = t.Rotation();
  const Vec3 worldScale = t.LossyScale();

  auto& from = SiblingList();
  const auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Takes ownership first; erasing an entry that still owned the object would delete it.
  auto self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  scene_->MarkLayoutChanged();
  scene_->ChildList(parent).push_back(std::move(self));

  if (worldPositionStays) {
    t.SetRotation(worldRotation);
    const Vec3 parentScale = parent != nullptr ? parent->GetTransform().LossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. Where the parent's scale is
    // 0, the world value is kept as the local one.
    auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    t.SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                     safeDivide(worldScale.z, parentScale.z)});
    t.SetPosition(worldPosition);
  }
  // The new parent may differ in activity, so hooks may run here, after the object is fully in
  // place.
  scene_->RefreshActivation(*this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name == part) {
        // The first child with the name is followed; later siblings of the same name are not
        // tried.
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives nullptr.
  return const_cast<SceneObject*>(current == this ? nullptr : current);
}

std::string SceneObject::Path() const {
  std::string path = name;
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) path = o->name + "/" + path;
  return path;
}

}  // namespace engine
