#pragma once
// Checking the scene references a component cannot work without, once, when it is loaded:
//
//   void OnLoad() override {
//     if (!engine::CheckRequiredRefs(*this, "Minigame_SortApp",
//                                    {engine::Required("groupParent", groupParent),
//                                     engine::Required("movingIcon", movingIcon)})) {
//       SetEnabled(false);  // a broken scene is logged and left out, not crashed on later
//     }
//   }
//
// Each missing one is logged as an error with the object's path, the component and the field:
//   Canvas/SortApp (Minigame_SortApp): required reference 'movingIcon' is not set
#include <initializer_list>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

/// One field a component needs, by name, and whether the scene filled it.
struct RequiredRef {
  std::string_view field;
  bool set = false;
};

template <class T>
[[nodiscard]] RequiredRef Required(std::string_view field, const Ref<T>& ref) noexcept {
  return {field, static_cast<bool>(ref)};
}
/// For a field that is not a single Ref (a list that must not be empty, say).
[[nodiscard]] inline RequiredRef Required(std::string_view field, bool set) noexcept { return {field, set}; }

/// Logs every unset field of `component` (its kind named by `type`); true when all are set.
[[nodiscard]] bool CheckRequiredRefs(const Component& component, std::string_view type,
                                     std::initializer_list<RequiredRef> refs);

}  // namespace engine
