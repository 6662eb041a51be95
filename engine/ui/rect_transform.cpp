/*
 * Works out a UI object's rectangle and local position from the parent's rectangle on every query,
 * with nothing cached here. SetSize and StoreLocalPosition solve the same equations backwards for
 * sizeDelta_ and anchored_. Those writes go through Store, so an unchanged value reports no layout
 * change.
 */
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Rect RectTransform::ParentRect() const {
  const Transform* parent = Parent();
  const auto* rect = dynamic_cast<const RectTransform*>(parent);
  return rect != nullptr ? rect->GetRect() : Rect{};
}

Vec2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  const Vec2 min = parent.Min() + parent.Size() * anchorMin_;
  const Vec2 max = parent.Min() + parent.Size() * anchorMax_;
  // For a parent spanning x -200 to 200 and anchors 0.25 to 0.75, min is -100 and max 100; pivot
  // 0.5 gives 0.
  return min + (max - min) * pivot_;
}

Rect RectTransform::GetRect() const {
  const Rect parent = ParentRect();
  const Vec2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // A parent width of 400, anchors 0.25 to 0.75 and sizeDelta -20 give 180; pivot 0.5 puts x at
  // -90.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
  const Rect parent = ParentRect();
  Store(sizeDelta_, size - parent.Size() * (anchorMax_ - anchorMin_));
}

Vec3 RectTransform::ComputeLocalPosition() const {
  const Vec2 reference = AnchorReference();
  return {reference.x + anchored_.x, reference.y + anchored_.y, anchored_.z};
}

void RectTransform::StoreLocalPosition(const Vec3& position) {
  const Vec2 reference = AnchorReference();
  Store(anchored_, Vec3{position.x - reference.x, position.y - reference.y, position.z});
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = GetRect();
  const Mat4 m = LocalToWorld();
  auto world = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
  return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height), world(r.x + r.width, r.y)};
}

bool RectTransform::ContainsWorldPoint(const Vec2& world) const {
  const Vec3 local = InverseTransformPoint({world.x, world.y, 0});
  return GetRect().Contains({local.x, local.y});
}

}  // namespace engine::ui
