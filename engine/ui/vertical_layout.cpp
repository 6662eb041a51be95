/*
 * Lays out a column of child rectangles in two steps that pick children through the same filter,
 * Stacked. The first sets widths before the children are laid out; the second reads their finished
 * heights and moves a cursor, y, down the column. Both set a child's anchors first, because its
 * size delta and anchored position are measured from them.
 */
#include "engine/ui/vertical_layout.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

/// The child's RectTransform when the layout should place it, else nullptr.
[[nodiscard]] RectTransform* Stacked(const SceneObject& child) {
  if (!child.ActiveSelf() || IgnoresLayout(child)) return nullptr;
  return dynamic_cast<RectTransform*>(&child.GetTransform());
}

}  // namespace

void VerticalLayout::BeforeChildren(TextMeasurer& /*measurer*/) {
  if (!childForceExpandWidth) return;
  const SceneObject& owner = Owner();
  for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
    RectTransform* rect = Stacked(owner.Child(i));
    if (rect == nullptr) continue;
    const Vec2 anchorMin = rect->AnchorMin();
    const Vec2 anchorMax = rect->AnchorMax();
    const Vec2 sizeDelta = rect->SizeDelta();
    const Vec2 anchored = rect->AnchoredPosition();
    rect->SetAnchors({0, anchorMin.y}, {1, anchorMax.y});
    // In a layout 400 wide with padding 10 left and 30 right, the child is 400 - 40 = 360 wide;
    // with pivot x 0.5 its anchored x is 10 - 0.5 × 40 = -10.
    rect->SetSizeDelta({-padding.Horizontal(), sizeDelta.y});
    // Stretched in x, the pivot sits at the layout's pivot fraction: this puts the child's left
    // edge at padding.left.
    rect->SetAnchoredPosition({padding.left - rect->Pivot().x * padding.Horizontal(), anchored.y});
  }
}

void VerticalLayout::AfterChildren(TextMeasurer& /*measurer*/) {
  const SceneObject& owner = Owner();
  float y = padding.top;
  int placed = 0;
  for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
    RectTransform* rect = Stacked(owner.Child(i));
    if (rect == nullptr) continue;
    // Counting placed children instead of using i keeps skipped ones from adding a gap.
    if (placed > 0) y += spacing;
    // Read before the anchors change: once both y anchors are 1 the size delta is the height
    // itself, so a vertically stretched child keeps its size.
    const float height = AxisSize(*rect, 1);
    rect->SetAnchors({rect->AnchorMin().x, 1}, {rect->AnchorMax().x, 1});
    rect->SetPivot({rect->Pivot().x, 1});
    rect->SetSizeDelta({rect->SizeDelta().x, height});
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, -y});
    y += height;
    ++placed;
  }
  preferredHeight_ = y + padding.bottom;
  if (fitHeight) SetAxisSize(OwnRect(), 1, preferredHeight_);
}

}  // namespace engine::ui
