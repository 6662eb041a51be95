#pragma once
// CommonExtension: change one component of a position, rotation, anchored position, size or
// alpha and write the whole value back; and empty a transform of its children.
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game::flow {

class CommonExtension {
 public:
  static void SetLocalPositionX(engine::Transform& transform, float x);
  static void SetLocalPositionY(engine::Transform& transform, float y);
  static void SetLocalPositionZ(engine::Transform& transform, float z);
  static void SetPositionX(engine::Transform& transform, float x);
  static void SetPositionY(engine::Transform& transform, float y);
  static void SetPositionZ(engine::Transform& transform, float z);
  static void SetLocalRotationX(engine::Transform& transform, float x);
  static void SetLocalRotationY(engine::Transform& transform, float y);
  static void SetLocalRotationZ(engine::Transform& transform, float z);
  /// Destroys every child at once, so the child count is 0 when it returns.
  static void DestroyAllChildren(engine::Transform& transform);
  static void SetAnchorPosX(engine::ui::RectTransform& rectTransform, float x);
  static void SetAnchorPosY(engine::ui::RectTransform& rectTransform, float y);
  static void SetAnchorPosZ(engine::ui::RectTransform& rectTransform, float z);
  static void SetSizeX(engine::ui::RectTransform& rectTransform, float x);
  static void SetSizeY(engine::ui::RectTransform& rectTransform, float y);
  static void SetAlpha(engine::ui::Image& image, float alpha);
};

}  // namespace game::flow
