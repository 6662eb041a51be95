#pragma once
// RectMask: clips its object's subtree to the object's rectangle. What lies outside is neither
// drawn (the UI renderer clips to the rectangle's screen bounds, nested masks intersecting) nor
// hit by the pointer (it is a RaycastFilter), so the hidden rows of a scrolled list cannot be
// tapped. The clip is axis-aligned: a rotated mask clips to its screen bounding box.
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

class RectMask : public Component, public RaycastFilter {
 public:
  RectMask() = default;
  RectMask(const RectMask&) = default;
  ~RectMask() override = default;

  [[nodiscard]] bool IsRaycastLocationValid(Vec2 worldPoint) const override;
};

}  // namespace engine::ui
