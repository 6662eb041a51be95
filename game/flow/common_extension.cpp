/*
 * Sets single components of values that the engine reads and writes whole. Each setter takes a
 * copy, changes one component and hands the copy back, so the others return as they were read. The
 * helpers hold no state of their own. DestroyAllChildren stands apart: it empties an object
 * through its scene.
 */
#include "game/flow/common_extension.h"

#include "engine/core/scene.h"

namespace game::flow {

// The local setters work relative to the parent; the SetPosition ones further down use the
// transform's Position instead.
void CommonExtension::SetLocalPositionX(engine::Transform& transform, float x) {
  engine::Vec3 p = transform.LocalPosition();
  p.x = x;
  transform.SetLocalPosition(p);
}

void CommonExtension::SetLocalPositionY(engine::Transform& transform, float y) {
  engine::Vec3 p = transform.LocalPosition();
  p.y = y;
  transform.SetLocalPosition(p);
}

void CommonExtension::SetLocalPositionZ(engine::Transform& transform, float z) {
  engine::Vec3 p = transform.LocalPosition();
  p.z = z;
  transform.SetLocalPosition(p);
}

// Reads and writes Position, so the value is not relative to the parent as in SetLocalPositionX.
void CommonExtension::SetPositionX(engine::Transform& transform, float x) {
  engine::Vec3 p = transform.Position();
  p.x = x;
  transform.SetPosition(p);
}

void CommonExtension::SetPositionY(engine::Transform& transform, float y) {
  engine::Vec3 p = transform.Position();
  p.y = y;
  transform.SetPosition(p);
}

void CommonExtension::SetPositionZ(engine::Transform& transform, float z) {
  engine::Vec3 p = transform.Position();
  p.z = z;
  transform.SetPosition(p);
}

// The angles are read as a triple and set as a triple; y and z go back just as LocalEulerAngles
// reported them.
void CommonExtension::SetLocalRotationX(engine::Transform& transform, float x) {
  engine::Vec3 e = transform.LocalEulerAngles();
  e.x = x;
  transform.SetLocalEulerAngles(e);
}

void CommonExtension::SetLocalRotationY(engine::Transform& transform, float y) {
  engine::Vec3 e = transform.LocalEulerAngles();
  e.y = y;
  transform.SetLocalEulerAngles(e);
}

void CommonExtension::SetLocalRotationZ(engine::Transform& transform, float z) {
  engine::Vec3 e = transform.LocalEulerAngles();
  e.z = z;
  transform.SetLocalEulerAngles(e);
}

// Takes child 0 again and again because the rest move up as each one goes. The loop ends only
// because the destruction is immediate: with a deferred one the count would not fall.
void CommonExtension::DestroyAllChildren(engine::Transform& transform) {
  engine::SceneObject& owner = transform.Owner();
  while (owner.ChildCount() > 0) owner.GetScene().DestroyImmediate(owner.Child(0));
}

void CommonExtension::SetAnchorPosX(engine::ui::RectTransform& rectTransform, float x) {
  engine::Vec2 p = rectTransform.AnchoredPosition();
  p.x = x;
  rectTransform.SetAnchoredPosition(p);
}

void CommonExtension::SetAnchorPosY(engine::ui::RectTransform& rectTransform, float y) {
  engine::Vec2 p = rectTransform.AnchoredPosition();
  p.y = y;
  rectTransform.SetAnchoredPosition(p);
}

// The two-component anchored position has no z, so this goes through the 3D form, which carries x
// and y along unchanged.
void CommonExtension::SetAnchorPosZ(engine::ui::RectTransform& rectTransform, float z) {
  engine::Vec3 p = rectTransform.AnchoredPosition3D();
  p.z = z;
  rectTransform.SetAnchoredPosition3D(p);
}

// Changes the size delta and leaves the anchored position alone.
void CommonExtension::SetSizeX(engine::ui::RectTransform& rectTransform, float x) {
  engine::Vec2 s = rectTransform.SizeDelta();
  s.x = x;
  rectTransform.SetSizeDelta(s);
}

void CommonExtension::SetSizeY(engine::ui::RectTransform& rectTransform, float y) {
  engine::Vec2 s = rectTransform.SizeDelta();
  s.y = y;
  rectTransform.SetSizeDelta(s);
}

// Red, green and blue are kept. The alpha is stored as given, with no clamping here.
void CommonExtension::SetAlpha(engine::ui::Image& image, float alpha) {
  engine::Color c = image.color;
  c.a = alpha;
  image.color = c;
}

}  // namespace game::flow
