#pragma once
// ScrollRect: a vertical scroll view. It sits on the viewport object (which also wants a
// RectMask, and a raycast-target Graphic so that drags anywhere over it are caught) and moves
// `content`, a RectTransform hung from the viewport's top (y anchors and y pivot at 1).
//
// The content's anchored y is the scroll offset: 0 shows its top, contentHeight − viewportHeight
// its bottom. It is kept within
//
//   [0, max(0, contentHeight − viewportHeight)]
//
// after every drag event and on the way up of every layout pass (after the content has its
// size), so content shorter than the viewport sits at the top and content that shrinks snaps
// back. Code may set the offset directly (a chat shows its newest message with ScrollToBottom
// or by setting it itself); the next pass keeps it in range.
//
//   event        effect
//   begin drag   nothing yet (moves that stayed within the drag threshold are not scrolled)
//   drag         offset += the pointer's vertical move since its previous event, converted to
//                the units of the content's parent; the first drag comes with the begin
//   end drag     nothing: the content stays where it was let go (no inertia)
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect : public LayoutController, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& other) : LayoutController(other), content(other.content) {}
  ~ScrollRect() override = default;

  Ref<RectTransform> content;

  /// How far the content can move: max(0, contentHeight − viewportHeight), canvas units.
  [[nodiscard]] float ScrollRange() const;
  /// The content's anchored y (0 when there is no content).
  [[nodiscard]] float Offset() const;
  /// Sets the offset, kept within [0, ScrollRange()].
  void SetOffset(float offset);
  void ScrollToTop() { SetOffset(0); }
  void ScrollToBottom() { SetOffset(ScrollRange()); }
  [[nodiscard]] bool IsDragging() const noexcept { return dragging_; }

  void AfterChildren(TextMeasurer& measurer) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { dragging_ = false; }
  void RemapRefs(const CloneMap& map) override { map.Remap(content); }

 private:
  /// A screen point in the space the content's anchored position is measured in.
  [[nodiscard]] Vec2 ContentParentPoint(Vec2 screen) const;

  bool dragging_ = false;
};

}  // namespace engine::ui
