#pragma once
// Mail: one row of the Delete spam inbox. The row's body slides sideways under the finger, in
// either direction, over a red delete strip; slid past half the row's width it is deleted,
// otherwise it eases back. The row's height follows the share of the width the body still
// covers, so the list closes up under a leaving row.
//
//   event / frame   what happens
//   drag begin      isDrag on, easing back stops
//   drag move       while isDrag: body x += the pointer's horizontal movement, turned from
//                   screen px into main-canvas units (so a swipe is as long on every screen)
//   drag end        isDrag off; k = 1 − min(1, |x ÷ width|): k < 0.5 hides the row and asks the
//                   inbox to decide (k = 0.5 exactly keeps it); otherwise the body eases back
//   every frame     easing back: x moves towards 0 by a factor of dt × 15, clamped to [0, 1];
//                   then, unless the row has no width, its height = h × (1 − min(1, |x ÷ width|))
#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game::minigames {

class Mail : public engine::Component,
             public engine::ui::BeginDragHandler,
             public engine::ui::DragHandler,
             public engine::ui::EndDragHandler {
 public:
  /// The row's visible body; its local x is the swipe offset (0: in place).
  engine::Ref<engine::ui::RectTransform> content;
  /// The row's own rectangle: its width is the full swipe distance, its height shrinks as the
  /// body slides away.
  engine::Ref<engine::ui::RectTransform> rect;
  /// Spam, which must be deleted (the scene's `delete` flag; `delete` is a C++ keyword).
  bool delete_ = false;

  /// Puts the body back in place, at the row's full height, and shows the row.
  void Reset();

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  /// The body's swipe offset, main-canvas units.
  [[nodiscard]] float Offset() const;
  /// The share of the row's width the body still covers: 1 in place, 0 slid a full width away.
  [[nodiscard]] float Covered() const;
  [[nodiscard]] bool EasingBack() const noexcept { return moveToCenter; }
  /// The share covered by a body at `offset` on a row `width` wide.
  [[nodiscard]] static float CoveredAt(float offset, float width) noexcept;

  /// The row's full height, canvas units.
  static constexpr float kFullHeight = 150;
  /// How fast the body eases back, per second of game time.
  static constexpr float kEaseRate = 15;
  /// A release covering less than this share of the row deletes it.
  static constexpr float kDeleteBelow = 0.5f;

 protected:
  void OnUpdate() override;

 private:
  /// Main-canvas units per screen pixel across.
  [[nodiscard]] float CanvasUnitsPerPixel() const;

  bool isDrag = true;
  bool moveToCenter = false;
  float h = kFullHeight;
};

}  // namespace game::minigames
