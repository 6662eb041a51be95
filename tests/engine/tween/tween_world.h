#pragma once
// A small scene with a TweenManager for the tween tests. Frames run as the runtime runs them
// (clock, component updates, routines, tweens with the clock's game delta, end-of-frame
// destroys), so a destroyed object's memory is really gone before the next frame's tweens; or a
// test calls tweens.Update directly with the delta it wants.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tweentest {

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tween;
using engine::tween::TweenManager;
using engine::tween::TweenSequence;

inline constexpr double kFrame = 1.0 / 60;

using Log = std::vector<std::string>;

class TweenWorld {
 public:
  TweenWorld() : tweens(scene.AddService(std::make_unique<TweenManager>())) { scene.Load(); }

  /// One whole frame of `realDelta` seconds (scaled by the clock's time scale for tweens).
  void Frame(double realDelta = kFrame) {
    ++frame;
    scene.GetClock().BeginFrame(realDelta);
    scene.UpdateComponents();
    scene.RunRoutines();
    tweens.Update(scene.GetClock().DeltaTime());
    scene.EndFrame();
  }
  void Frames(int count, double realDelta = kFrame) {
    for (int i = 0; i < count; ++i) Frame(realDelta);
  }

  /// A plain object at local position `at`.
  SceneObject& Body(std::string name = "body", Vec3 at = {0, 0, 0}, SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject({.name = std::move(name), .parent = parent});
    o.GetTransform().SetLocalPosition(at);
    return o;
  }
  /// A UI object with an Image and a CanvasGroup.
  SceneObject& Widget(std::string name = "widget", SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject<engine::ui::RectTransform>({.name = std::move(name), .parent = parent});
    o.AddComponent<engine::ui::Image>();
    o.AddComponent<engine::ui::CanvasGroup>();
    return o;
  }
  static engine::ui::RectTransform& Rt(SceneObject& o) {
    return static_cast<engine::ui::RectTransform&>(o.GetTransform());
  }
  static engine::ui::Image& Img(SceneObject& o) { return *o.GetComponent<engine::ui::Image>(); }
  static engine::ui::CanvasGroup& Group(SceneObject& o) { return *o.GetComponent<engine::ui::CanvasGroup>(); }
  static float X(SceneObject& o) { return o.GetTransform().LocalPosition().x; }
  static float Y(SceneObject& o) { return o.GetTransform().LocalPosition().y; }

  /// A callback that writes "name@frame" into the log.
  auto Note(std::string name) {
    return [this, name = std::move(name)] { log.push_back(name + "@" + std::to_string(frame)); };
  }

  Log log;
  int frame = 0;  // the frame Frame() is running or ran last, from 1
  engine::Scene scene;
  TweenManager& tweens;
};

class TweenTest : public ::testing::Test, public TweenWorld {};

/// Names a parameterised test after its case's `name`.
struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& test) const {
    return test.param.name;
  }
};

/// Whether two rotations are the same (q and -q are).
inline bool SameRotation(const engine::Quat& a, const engine::Quat& b, float tolerance = 1e-4f) {
  return std::abs(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.0f) < tolerance;
}

inline void ExpectNear(const Vec4& actual, const Vec4& expected, float tolerance, const std::string& what) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", channel " << i;
  }
}

}  // namespace tweentest
