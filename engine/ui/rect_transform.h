#pragma once
// RectTransform: the transform of a UI object. Its anchors are fractions of the parent's
// rectangle; the pivot is a fraction of its own. The local position is derived:
//
//   anchor rect   = parent rect min + parent size × [anchorMin, anchorMax]
//   pivot (local) = anchor rect min + anchor rect size × pivot + anchoredPosition
//   own size      = anchor rect size + sizeDelta
//
// so a child keeps its anchored position when its parent is resized or it is re-parented.
#include <array>

#include "engine/core/transform.h"

namespace engine::ui {

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;
  ~RectTransform() override = default;

  [[nodiscard]] Vec2 AnchorMin() const noexcept { return anchorMin_; }
  [[nodiscard]] Vec2 AnchorMax() const noexcept { return anchorMax_; }
  void SetAnchorMin(Vec2 anchor) noexcept { Store(anchorMin_, anchor); }
  void SetAnchorMax(Vec2 anchor) noexcept { Store(anchorMax_, anchor); }
  void SetAnchors(Vec2 min, Vec2 max) noexcept {
    Store(anchorMin_, min);
    Store(anchorMax_, max);
  }
  [[nodiscard]] Vec2 Pivot() const noexcept { return pivot_; }
  void SetPivot(Vec2 pivot) noexcept { Store(pivot_, pivot); }

  [[nodiscard]] Vec2 AnchoredPosition() const noexcept { return {anchored_.x, anchored_.y}; }
  void SetAnchoredPosition(Vec2 position) noexcept { Store(anchored_, Vec3(position, anchored_.z)); }
  [[nodiscard]] Vec3 AnchoredPosition3D() const noexcept { return anchored_; }
  void SetAnchoredPosition3D(const Vec3& position) noexcept { Store(anchored_, position); }
  [[nodiscard]] Vec2 SizeDelta() const noexcept { return sizeDelta_; }
  void SetSizeDelta(Vec2 size) noexcept { Store(sizeDelta_, size); }

  /// Its own rectangle in local space: the pivot is at (0, 0).
  [[nodiscard]] Rect GetRect() const;
  [[nodiscard]] Vec2 Size() const { return GetRect().Size(); }
  /// Sets sizeDelta so that the rectangle is `size` wide and high under the current anchors.
  void SetSize(Vec2 size);
  /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vec3, 4> WorldCorners() const;
  /// Whether a world-space point (z ignored) lies inside the rectangle.
  [[nodiscard]] bool ContainsWorldPoint(const Vec2& world) const;

 protected:
  Vec3 ComputeLocalPosition() const override;
  void StoreLocalPosition(const Vec3& position) override;

 private:
  /// Every change goes through here, so that the layout pass learns of it (Scene::LayoutVersion).
  template <class T>
  void Store(T& field, const T& value) noexcept {
    if (field == value) return;
    field = value;
    NoteLayoutChange();
  }
  [[nodiscard]] Rect ParentRect() const;
  [[nodiscard]] Vec2 AnchorReference() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec3 anchored_{0, 0, 0};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
