/*
 * Finds a graphic's rectangle by downcasting its object's transform, and its opacity by walking up
 * the parents afresh on each call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform& Graphic::Rect() const {
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  assert(rect != nullptr && "a UI graphic needs a RectTransform: create its object with CreateObject<RectTransform>");
  return *rect;
}

float Graphic::EffectiveAlpha() const {
  float alpha = color.a;
  // Starts at the graphic's own object, so a group there counts too; disabled groups are skipped.
  // Alpha 0.5 under enabled groups of 0.5 and 0.8 gives 0.2.
  for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
    if (const auto* group = o->GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) alpha *= group->alpha;
  }
  return alpha;
}

}  // namespace engine::ui
