#pragma once
// VerticalLayout: stacks its active children from its top edge down, in sibling order, in the
// layout pass (layout.h). Each child is hung from the top (its y anchors and y pivot set to 1,
// its height kept) at
//
//   anchored y = -(padding.top + heights of the children before it + spacing × its index)
//
// and keeps its x anchors, x pivot and anchored x, unless childForceExpandWidth stretches it
// over the layout's width less the horizontal padding. Children with a LayoutIgnore, and
// inactive ones, are left alone and take no room.
//
//   way down   widths of the children (childForceExpandWidth), so their fitters see them
//   way up     positions after the children have their sizes; then its own height (fitHeight):
//              padding.top + the heights + spacing × (n − 1) + padding.bottom
#include "engine/ui/layout.h"

namespace engine::ui {

class VerticalLayout : public LayoutController {
 public:
  VerticalLayout() = default;
  VerticalLayout(const VerticalLayout&) = default;
  ~VerticalLayout() override = default;

  Padding padding;
  /// Gap between two neighbours, canvas units.
  float spacing = 0;
  /// Grow or shrink to the stacked height (a chat's content grows with its bubbles).
  bool fitHeight = false;
  /// Stretch every stacked child to the layout's width less the horizontal padding.
  bool childForceExpandWidth = false;

  void BeforeChildren(TextMeasurer& measurer) override;
  void AfterChildren(TextMeasurer& measurer) override;

  /// The height the stacked children take with the padding, as of the last layout pass.
  [[nodiscard]] float PreferredHeight() const noexcept { return preferredHeight_; }

 private:
  float preferredHeight_ = 0;
};

}  // namespace engine::ui
