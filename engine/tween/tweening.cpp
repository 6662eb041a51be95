/*
 * Turns each request for a tween into a filled-in TweenState and hands it to a TweenManager, whose
 * handle is returned. The functions that drive a component property differ only in the Property
 * tag and in how they pack the end value, and all go through Start. To() fills its state itself,
 * because it carries callbacks and an optional owner. No start value is set here: `started` and
 * `fromSet` keep their false defaults, so the value is captured later unless From() fixes it.
 */
#include "engine/tween/tweening.h"

#include <cassert>

#include "engine/core/scene.h"
#include "engine/tween/tween_state.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

using detail::Property;
using detail::TweenState;

namespace {

// The manager comes from the target's own scene, not the active one. Fields not set here keep the
// TweenState defaults: no delay, one loop, OutQuad. A negative duration becomes 0.
Tween Start(Component& target, Property property, Vec4 end, double duration) {
  TweenState def;
  def.property = property;
  def.target = Ref<Object>(&target);
  def.hasTarget = true;
  def.end = end;
  def.duration = std::max(duration, 0.0);
  return target.GetScene().GetService<TweenManager>().Create(std::move(def));
}

// Pack a value into the first channels and zero the rest; Arity() tells how many of them count for
// a property.
Vec4 Of(float v) noexcept { return {v, 0, 0, 0}; }
Vec4 Of(Vec2 v) noexcept { return {v.x, v.y, 0, 0}; }
Vec4 Of(Vec3 v) noexcept { return {v.x, v.y, v.z, 0}; }

}  // namespace

Tween Move(Transform& target, Vec3 world, double duration) {
  return Start(target, Property::Position, Of(world), duration);
}
Tween LocalMove(Transform& target, Vec3 local, double duration) {
  return Start(target, Property::LocalPosition, Of(local), duration);
}
Tween LocalMoveX(Transform& target, float x, double duration) {
  return Start(target, Property::LocalPositionX, Of(x), duration);
}
// The single value sits in the first channel even for Y: a `y` of 40 is stored as {40, 0, 0, 0},
// and the property tag alone selects the axis.
Tween LocalMoveY(Transform& target, float y, double duration) {
  return Start(target, Property::LocalPositionY, Of(y), duration);
}

Tween Rotate(Transform& target, Vec3 eulerDegrees, double duration) {
  return Start(target, Property::EulerAngles, Of(eulerDegrees), duration);
}
Tween LocalRotate(Transform& target, Vec3 eulerDegrees, double duration) {
  return Start(target, Property::LocalEulerAngles, Of(eulerDegrees), duration);
}

Tween Scale(Transform& target, Vec3 scale, double duration) {
  return Start(target, Property::LocalScale, Of(scale), duration);
}
// Spreads the factor over three axes: 1.2 becomes {1.2, 1.2, 1.2, 0}.
Tween Scale(Transform& target, float uniform, double duration) {
  return Start(target, Property::LocalScale, Of(Vec3(uniform)), duration);
}

// Alpha travels in the first channel here, but in the fourth for ColorTo.
Tween Fade(ui::Graphic& target, float alpha, double duration) {
  return Start(target, Property::GraphicAlpha, Of(alpha), duration);
}
Tween Fade(ui::CanvasGroup& target, float alpha, double duration) {
  return Start(target, Property::GroupAlpha, Of(alpha), duration);
}
Tween ColorTo(ui::Graphic& target, Color color, double duration) {
  return Start(target, Property::GraphicColor, {color.r, color.g, color.b, color.a}, duration);
}

Tween AnchorPos(ui::RectTransform& target, Vec2 anchoredPosition, double duration) {
  return Start(target, Property::AnchoredPosition, Of(anchoredPosition), duration);
}
Tween AnchorPosX(ui::RectTransform& target, float x, double duration) {
  return Start(target, Property::AnchoredPositionX, Of(x), duration);
}
Tween AnchorPosY(ui::RectTransform& target, float y, double duration) {
  return Start(target, Property::AnchoredPositionY, Of(y), duration);
}

Tween To(TweenManager& manager, std::function<float()> getter, std::function<void(float)> setter, float end,
         double duration, Ref<Object> owner) {
  assert(getter && setter && "To() needs both a getter and a setter");
  TweenState def;
  def.property = Property::Custom;
  // An owner given but already destroyed still counts: the tween is then dropped at once.
  def.hasTarget = owner.LifeBlock() != nullptr;
  // Must follow the LifeBlock() test above, since the move may leave `owner` empty.
  def.target = std::move(owner);
  def.getter = std::move(getter);
  def.setter = std::move(setter);
  def.end = Of(end);
  def.duration = std::max(duration, 0.0);
  return manager.Create(std::move(def));
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration,
         Ref<Object> owner) {
  // Looked up once, at the call; the tween stays with that scene's manager if another scene
  // becomes active.
  Scene* scene = Scene::Active();
  assert(scene != nullptr && "To() without an active scene: pass the TweenManager explicitly");
  return To(scene->GetService<TweenManager>(), std::move(getter), std::move(setter), end, duration, std::move(owner));
}

TweenSequence Sequence(TweenManager& manager) { return manager.CreateSequence(); }

TweenSequence Sequence(Scene& scene) { return scene.GetService<TweenManager>().CreateSequence(); }

}  // namespace engine::tween
