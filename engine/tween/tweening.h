#pragma once
// The functions that start tweens. Each takes its target by reference, finds the TweenManager of
// the target's scene, and returns a handle that may be configured right away (ease, delay, loops,
// From, OnComplete) or dropped. Durations are seconds of game time. Each call starts a new tween;
// one already running on the same property is not stopped, and the newer one is applied after it.
//
//   tween::LocalMoveX(bar, x, 0.5).From(x + 2 * width);
//   tween::Sequence(scene).Append(tween::Scale(clock, 1.2f, 1)).Append(tween::Scale(clock, 0.8f, 1)).SetLoops(-1);
#include <functional>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {
class Scene;
namespace ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace engine::tween {

/// Moves to a world position.
Tween Move(Transform& target, Vec3 world, double duration);
Tween LocalMove(Transform& target, Vec3 local, double duration);
/// Moves along local X only; the other axes stay free for other code or tweens.
Tween LocalMoveX(Transform& target, float x, double duration);
Tween LocalMoveY(Transform& target, float y, double duration);

/// Turns to world Euler angles in degrees (see tween.h for how angles are interpolated).
Tween Rotate(Transform& target, Vec3 eulerDegrees, double duration);
Tween LocalRotate(Transform& target, Vec3 eulerDegrees, double duration);

/// Tweens the local scale.
Tween Scale(Transform& target, Vec3 scale, double duration);
Tween Scale(Transform& target, float uniform, double duration);

/// Tweens the alpha of an image's or a text's colour.
Tween Fade(ui::Graphic& target, float alpha, double duration);
Tween Fade(ui::CanvasGroup& target, float alpha, double duration);
/// Tweens all four channels of the colour, alpha included.
Tween ColorTo(ui::Graphic& target, Color color, double duration);

Tween AnchorPos(ui::RectTransform& target, Vec2 anchoredPosition, double duration);
Tween AnchorPosX(ui::RectTransform& target, float x, double duration);
Tween AnchorPosY(ui::RectTransform& target, float y, double duration);

/// A float tween through a getter and a setter. With an `owner`, it is killed like any tween
/// once the owner is destroyed; without one, the callbacks must stay valid while it runs.
Tween To(TweenManager& manager, std::function<float()> getter, std::function<void(float)> setter, float end,
         double duration, Ref<Object> owner = {});
/// The same on the tween manager of the active scene (Scene::Active()).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration,
         Ref<Object> owner = {});

/// An empty sequence, driven by `manager`, to be filled at once.
TweenSequence Sequence(TweenManager& manager);
TweenSequence Sequence(Scene& scene);

}  // namespace engine::tween
