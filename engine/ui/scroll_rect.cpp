/*
 * Scrolls by writing the content's anchored y, which is the only place the offset is kept. Drags,
 * code and the layout pass all go through SetOffset, which clamps against sizes read at that
 * moment. Drag events count only between a begin that found content and the matching end or
 * disable.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

/// The outermost canvas above `object`: the one that fills the screen.
[[nodiscard]] const Canvas* RootCanvas(const SceneObject& object) {
  // Overwritten at each canvas met on the way up, so the last one found is the outermost.
  const Canvas* root = nullptr;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

}  // namespace

float ScrollRect::ScrollRange() const {
  const RectTransform* rect = content.Get();
  if (rect == nullptr) return 0;
  // Content 900 in a viewport of 600 gives 300; content 400 gives 0, not -200, which also keeps
  // std::clamp's bounds in order in SetOffset.
  return std::max(0.0f, AxisSize(*rect, 1) - AxisSize(OwnRect(), 1));
}

float ScrollRect::Offset() const {
  const RectTransform* rect = content.Get();
  return rect != nullptr ? rect->AnchoredPosition().y : 0.0f;
}

void ScrollRect::SetOffset(float offset) {
  RectTransform* rect = content.Get();
  if (rect == nullptr) return;
  const float clamped = std::clamp(offset, 0.0f, ScrollRange());
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, clamped});
}

void ScrollRect::AfterChildren(TextMeasurer& /*measurer*/) { SetOffset(Offset()); }

Vec2 ScrollRect::ContentParentPoint(Vec2 screen) const {
  const auto* events = GetScene().FindService<EventSystem>();
  const Canvas* canvas = RootCanvas(Owner());
  if (events == nullptr || canvas == nullptr) return screen;
  const Vec2 world = events->ScreenToCanvasPoint(*canvas, screen);
  // Needs content to be set; OnDrag checks that before calling.
  const Transform* parent = content->Parent();
  if (parent == nullptr) return world;
  const Vec3 local = parent->InverseTransformPoint({world.x, world.y, 0});
  return {local.x, local.y};
}

void ScrollRect::OnBeginDrag(PointerEventData& /*eventData*/) { dragging_ = content.Get() != nullptr; }

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || content.Get() == nullptr) return;
  const Vec2 now = ContentParentPoint(eventData.position);
  const Vec2 before = ContentParentPoint(eventData.position - eventData.delta);
  SetOffset(Offset() + (now.y - before.y));
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

}  // namespace engine::ui
