#include "engine/ui/trailing_slot.h"

#include "engine/core/scene_object.h"

namespace engine::ui {
namespace {
constexpr float kAtEndTolerance = 0.5f;  // canvas units
}

bool TrailingSlot::ItemShown() const {
  const RectTransform* rect = item.Get();
  return rect != nullptr && rect->Owner().ActiveSelf();
}

void TrailingSlot::BeforeChildren(TextMeasurer& /*measurer*/) {
  VerticalLayout* layout = list.Get();
  if (layout == nullptr) return;
  if (!captured_) {
    listPadding_ = layout->padding.bottom;
    captured_ = true;
  }
  const bool shown = ItemShown();
  layout->padding.bottom = listPadding_ + (shown ? AxisSize(*item, 1) + gap : 0.0f);
  const ScrollRect* view = scroll.Get();
  wasAtEnd_ = view != nullptr && view->Offset() >= view->ScrollRange() - kAtEndTolerance;
}

void TrailingSlot::AfterChildren(TextMeasurer& /*measurer*/) {
  ScrollRect* view = scroll.Get();
  RectTransform* rect = item.Get();
  if (view == nullptr || rect == nullptr || list.Get() == nullptr || !ItemShown()) return;
  if (wasAtEnd_) view->ScrollToBottom();
  // The list hangs from the viewport's top at its offset: its bottom edge is offset − height
  // from that top, and the item's bottom rests on the list's own padding above it.
  const auto* listRect = dynamic_cast<const RectTransform*>(&list->Owner().GetTransform());
  if (listRect == nullptr) return;
  const float listHeight = AxisSize(*listRect, 1);
  const float height = AxisSize(*rect, 1);
  rect->SetAnchors({rect->AnchorMin().x, 1}, {rect->AnchorMax().x, 1});
  rect->SetPivot({rect->Pivot().x, 1});
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, view->Offset() - listHeight + listPadding_ + height});
}

}  // namespace engine::ui
