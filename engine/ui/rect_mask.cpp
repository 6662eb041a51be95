/*
 * Lets a pointer hit count only inside the object's rectangle; without a RectTransform nothing is
 * filtered.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool RectMask::IsRaycastLocationValid(Vec2 worldPoint) const {
  const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
  return rect == nullptr || rect->ContainsWorldPoint(worldPoint);
}

}  // namespace engine::ui
