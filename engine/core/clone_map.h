#pragma once
// CloneMap: what Scene::Instantiate hands every component of a fresh copy, once the whole copy
// exists, so that the component can re-point the references it holds (Component::RemapRefs).
// A reference to something inside the cloned template is turned into one to its copy; a
// reference to anything outside the template keeps its target.
//
//   void RemapRefs(const engine::CloneMap& map) override {
//     map.Remap(icon);     // Ref<Image> icon, a child of the template: now the copy's child
//     map.Remap(slots);    // std::vector<Ref<...>>: each entry
//   }
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class CloneMap {
 public:
  /// The copy of `original` when it lies inside the cloned template, `original` otherwise.
  [[nodiscard]] Object* CopyOf(Object* original) const {
    const auto it = copies_.find(original);
    return it != copies_.end() ? it->second : original;
  }
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* target = ref.Get()) ref = static_cast<T*>(CopyOf(target));
  }
  template <class T>
  void Remap(std::vector<Ref<T>>& refs) const {
    for (Ref<T>& ref : refs) Remap(ref);
  }
  [[nodiscard]] std::size_t Size() const noexcept { return copies_.size(); }

 private:
  friend class Scene;
  void Add(Object* original, Object* copy) { copies_[original] = copy; }
  std::unordered_map<Object*, Object*> copies_;
};

}  // namespace engine
