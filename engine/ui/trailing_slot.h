#pragma once
// TrailingSlot: keeps one object right under the last child of a scrolled VerticalLayout, as if
// it were the next child, without being one (the list's children stay what its owner put there).
// It sits on the ScrollRect's viewport, after the ScrollRect; the object is a child of the
// viewport, drawn and clipped with the list. While the object is active:
//
//   way down   the list's bottom padding grows by the object's height + gap, so the list makes
//              room for it and the scroll range covers it
//   way up     after the ScrollRect has clamped the offset: a list that was scrolled to its end
//              before this pass is kept at its end (the object shows the frame it appears); then
//              the object is hung from the viewport's top, gap under the last child
//
// While it is inactive the list has its own padding back and nothing is moved.
#include "engine/core/component.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout.h"

namespace engine::ui {

class TrailingSlot : public LayoutController {
 public:
  TrailingSlot() = default;
  TrailingSlot(const TrailingSlot& other)
      : LayoutController(other), scroll(other.scroll), list(other.list), item(other.item), gap(other.gap) {}
  ~TrailingSlot() override = default;

  /// The scroll view whose content holds `list`.
  Ref<ScrollRect> scroll;
  Ref<VerticalLayout> list;
  /// A child of the viewport, placed under the list's last child while it is active.
  Ref<RectTransform> item;
  /// Canvas units between the last child and the item (the list's spacing, usually).
  float gap = 0;

  void BeforeChildren(TextMeasurer& measurer) override;
  void AfterChildren(TextMeasurer& measurer) override;

 protected:
  void RemapRefs(const CloneMap& map) override {
    map.Remap(scroll);
    map.Remap(list);
    map.Remap(item);
  }

 private:
  [[nodiscard]] bool ItemShown() const;

  float listPadding_ = 0;  // the list's own bottom padding
  bool captured_ = false;
  bool wasAtEnd_ = false;
};

}  // namespace engine::ui
