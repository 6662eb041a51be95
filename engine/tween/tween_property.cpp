// Reading and writing the property a tween drives. The target's type follows from the property,
// so the cast is checked once, where the tween is created (tweening.cpp).
#include <cassert>

#include "engine/core/transform.h"
#include "engine/tween/tween_state.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween::detail {
namespace {

// The cast is unchecked, so T must be the type that the state's property implies. A destroyed
// target has to be ruled out beforehand, as AdvanceTween, Rewind and JumpToEnd do through
// TargetLost, because the assert disappears in NDEBUG builds.
template <class T>
T& TargetAs(const TweenState& state) {
  Object* target = state.target.Get();
  assert(target != nullptr && "tween property read or written after its target was destroyed");
  return *static_cast<T*>(target);
}

Vec4 FromColor(const Color& c) noexcept { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Packs the value from x upwards and fills unused lanes with 0, so AdvanceTween can interpolate
// all four lanes with one formula whatever the property's arity. Single values sit in x, even for
// the Y properties; end values must use the same layout.
Vec4 ReadProperty(const TweenState& state) {
  switch (state.property) {
    case Property::Position:
      return Vec4(TargetAs<Transform>(state).Position(), 0);
    case Property::LocalPosition:
      return Vec4(TargetAs<Transform>(state).LocalPosition(), 0);
    case Property::LocalPositionX:
      return {TargetAs<Transform>(state).LocalPosition().x, 0, 0, 0};
    case Property::LocalPositionY:
      return {TargetAs<Transform>(state).LocalPosition().y, 0, 0, 0};
    case Property::EulerAngles:
      // Angles are returned as the transform reports them; CaptureStart then shifts them by whole
      // turns. A reading of 350 with an end of 10 becomes -10, so the tween swings 20 degrees.
      return Vec4(TargetAs<Transform>(state).EulerAngles(), 0);
    case Property::LocalEulerAngles:
      return Vec4(TargetAs<Transform>(state).LocalEulerAngles(), 0);
    case Property::LocalScale:
      return Vec4(TargetAs<Transform>(state).LocalScale(), 0);
    case Property::GraphicAlpha:
      return {TargetAs<ui::Graphic>(state).color.a, 0, 0, 0};
    case Property::GraphicColor:
      return FromColor(TargetAs<ui::Graphic>(state).color);
    case Property::GroupAlpha:
      return {TargetAs<ui::CanvasGroup>(state).alpha, 0, 0, 0};
    case Property::AnchoredPosition:
      return Vec4(TargetAs<ui::RectTransform>(state).AnchoredPosition(), 0, 0);
    case Property::AnchoredPositionX:
      return {TargetAs<ui::RectTransform>(state).AnchoredPosition().x, 0, 0, 0};
    case Property::AnchoredPositionY:
      return {TargetAs<ui::RectTransform>(state).AnchoredPosition().y, 0, 0, 0};
    case Property::Custom:
      // The getter must be set: calling an empty std::function throws std::bad_function_call.
      return {state.getter(), 0, 0, 0};
    case Property::Sequence:
      break;
  }
  return Vec4(0.0f);
}

// Mirrors ReadProperty lane for lane, which lets Rewind put a captured start value back unchanged.
void WriteProperty(TweenState& state, const Vec4& v) {
  switch (state.property) {
    case Property::Position:
      TargetAs<Transform>(state).SetPosition(Vec3(v));
      return;
    case Property::LocalPosition:
      TargetAs<Transform>(state).SetLocalPosition(Vec3(v));
      return;
    case Property::LocalPositionX: {
      auto& t = TargetAs<Transform>(state);
      // The position is read afresh on each write and only one axis replaced, so an X and a Y
      // tween can drive the same transform in one frame without undoing each other.
      Vec3 p = t.LocalPosition();
      p.x = v.x;
      t.SetLocalPosition(p);
      return;
    }
    case Property::LocalPositionY: {
      auto& t = TargetAs<Transform>(state);
      Vec3 p = t.LocalPosition();
      p.y = v.x;
      t.SetLocalPosition(p);
      return;
    }
    case Property::EulerAngles:
      TargetAs<Transform>(state).SetEulerAngles(Vec3(v));
      return;
    case Property::LocalEulerAngles:
      TargetAs<Transform>(state).SetLocalEulerAngles(Vec3(v));
      return;
    case Property::LocalScale:
      TargetAs<Transform>(state).SetLocalScale(Vec3(v));
      return;
    case Property::GraphicAlpha:
      TargetAs<ui::Graphic>(state).color.a = v.x;
      return;
    case Property::GraphicColor:
      TargetAs<ui::Graphic>(state).color = {v.x, v.y, v.z, v.w};
      return;
    case Property::GroupAlpha:
      TargetAs<ui::CanvasGroup>(state).alpha = v.x;
      return;
    case Property::AnchoredPosition:
      TargetAs<ui::RectTransform>(state).SetAnchoredPosition({v.x, v.y});
      return;
    case Property::AnchoredPositionX: {
      auto& rect = TargetAs<ui::RectTransform>(state);
      // Keeps the current y, for the same reason as the single-axis position cases above.
      rect.SetAnchoredPosition({v.x, rect.AnchoredPosition().y});
      return;
    }
    case Property::AnchoredPositionY: {
      auto& rect = TargetAs<ui::RectTransform>(state);
      rect.SetAnchoredPosition({rect.AnchoredPosition().x, v.x});
      return;
    }
    case Property::Custom:
      // The setter can run any code, including a kill of this very tween, so Update and Kill test
      // `alive` again afterwards.
      state.setter(v.x);
      return;
    // A sequence has no value of its own; PlayItems advances its tweens, and each writes its own
    // property.
    case Property::Sequence:
      return;
  }
}

}  // namespace engine::tween::detail
