/*
 * Reports unset scene references, logging one error for each and returning whether the component
 * has all it needs.
 */
#include "engine/core/required_refs.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/device/log.h"

namespace engine {

bool CheckRequiredRefs(const Component& component, std::string_view type, std::initializer_list<RequiredRef> refs) {
  bool complete = true;
  for (const RequiredRef& ref : refs) {
    if (ref.set) continue;
    // No early return, so one load reports every gap.
    complete = false;
    device::LogError(component.Owner().Path() + " (" + std::string(type) + "): required reference '" +
                     std::string(ref.field) + "' is not set");
  }
  return complete;
}

}  // namespace engine
