// Every property a tween can drive: start, middle and end values on a fresh object, and the way
// rotations pick their direction.
#include <string>

#include "tests/engine/tween/tween_world.h"

namespace tweentest {
namespace {

namespace tween = engine::tween;

/// The objects a property case works on, in a fresh scene. The body sits under a parent that is
/// moved, turned and scaled, so world and local values differ.
struct Targets {
  explicit Targets(TweenWorld& w)
      : world(w), parent(w.Body("parent", {10, -4, 0})), body(w.Body("body", {0, 0, 0}, &parent)), widget(w.Widget()) {
    // With the parent at (10, -4), turned by 30° and doubled in size, a tween that mixed up world
    // and local values would miss its expected numbers.
    parent.GetTransform().SetLocalEulerAngles({0, 0, 30});
    parent.GetTransform().SetLocalScale({2, 2, 2});
  }
  Transform& T() const { return body.GetTransform(); }

  TweenWorld& world;
  // Members are initialized in the order of declaration, and the body is created under the parent,
  // so the parent has to stay above it.
  SceneObject& parent;
  SceneObject& body;
  SceneObject& widget;
  float value = 0;  // driven by the To() case
};

// Every kind of value is widened to four numbers so that one table and one comparison serve them
// all. Unused places are zero in both start and end, so they always agree.
Vec4 Of(Vec3 v) { return {v, 0}; }
Vec4 Of(Vec2 v) { return {v, 0, 0}; }
Vec4 Of(Color c) { return {c.r, c.g, c.b, c.a}; }
Color AsColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

struct PropertyCase {
  const char* name;
  // For a property that changes one axis, the end repeats the start on the others. LocalMoveX goes
  // from (1, 2, 3) to (7, 2, 3), so the test also shows that y and z are left alone.
  Vec4 start;
  Vec4 end;
  // Sets the start value directly on the object, without a tween.
  void (*put)(Targets&, const Vec4&);
  // Reads the property back from the object rather than from the tween, so it shows what was
  // really written.
  Vec4 (*read)(Targets&);
  // Starts the tween under test and returns its handle; it takes from the four numbers only what
  // that property needs.
  Tween (*play)(Targets&, const Vec4& end, double duration);
};

const PropertyCase kPropertyCases[] = {
    {"Move",
     {12, -3, 1, 0},
     {20, 4, -2, 0},
     [](Targets& t, const Vec4& v) { t.T().SetPosition(Vec3(v)); },
     [](Targets& t) { return Of(t.T().Position()); },
     [](Targets& t, const Vec4& e, double d) { return tween::Move(t.T(), Vec3(e), d); }},
    {"LocalMove",
     {1, 2, 3, 0},
     {-5, 6, 0, 0},
     [](Targets& t, const Vec4& v) { t.T().SetLocalPosition(Vec3(v)); },
     [](Targets& t) { return Of(t.T().LocalPosition()); },
     [](Targets& t, const Vec4& e, double d) { return tween::LocalMove(t.T(), Vec3(e), d); }},
    {"LocalMoveX",
     {1, 2, 3, 0},
     {7, 2, 3, 0},
     [](Targets& t, const Vec4& v) { t.T().SetLocalPosition(Vec3(v)); },
     [](Targets& t) { return Of(t.T().LocalPosition()); },
     [](Targets& t, const Vec4& e, double d) { return tween::LocalMoveX(t.T(), e.x, d); }},
    {"LocalMoveY",
     {1, 2, 3, 0},
     {1, -8, 3, 0},
     [](Targets& t, const Vec4& v) { t.T().SetLocalPosition(Vec3(v)); },
     [](Targets& t) { return Of(t.T().LocalPosition()); },
     [](Targets& t, const Vec4& e, double d) { return tween::LocalMoveY(t.T(), e.y, d); }},
    {"Rotate",
     {0, 0, 40, 0},
     {0, 0, 100, 0},
     [](Targets& t, const Vec4& v) { t.T().SetEulerAngles(Vec3(v)); },
     [](Targets& t) { return Of(t.T().EulerAngles()); },
     [](Targets& t, const Vec4& e, double d) { return tween::Rotate(t.T(), Vec3(e), d); }},
    {"LocalRotate",
     {20, 0, 10, 0},
     {50, 0, 70, 0},
     [](Targets& t, const Vec4& v) { t.T().SetLocalEulerAngles(Vec3(v)); },
     [](Targets& t) { return Of(t.T().LocalEulerAngles()); },
     [](Targets& t, const Vec4& e, double d) { return tween::LocalRotate(t.T(), Vec3(e), d); }},
    {"Scale",
     {1, 1, 1, 0},
     {2, 0.5f, 3, 0},
     [](Targets& t, const Vec4& v) { t.T().SetLocalScale(Vec3(v)); },
     [](Targets& t) { return Of(t.T().LocalScale()); },
     [](Targets& t, const Vec4& e, double d) { return tween::Scale(t.T(), Vec3(e), d); }},
    {"ScaleUniform",
     {1, 2, 3, 0},
     {4, 4, 4, 0},
     [](Targets& t, const Vec4& v) { t.T().SetLocalScale(Vec3(v)); },
     [](Targets& t) { return Of(t.T().LocalScale()); },
     [](Targets& t, const Vec4& e, double d) { return tween::Scale(t.T(), e.x, d); }},
    {"FadeGraphic",
     {0.2f, 0.4f, 0.6f, 1},
     {0.2f, 0.4f, 0.6f, 0},
     [](Targets& t, const Vec4& v) { TweenWorld::Img(t.widget).color = AsColor(v); },
     [](Targets& t) { return Of(TweenWorld::Img(t.widget).color); },
     [](Targets& t, const Vec4& e, double d) { return tween::Fade(TweenWorld::Img(t.widget), e.w, d); }},
    {"FadeCanvasGroup",
     {1, 0, 0, 0},
     {0.25f, 0, 0, 0},
     [](Targets& t, const Vec4& v) { TweenWorld::Group(t.widget).alpha = v.x; },
     [](Targets& t) { return Vec4(TweenWorld::Group(t.widget).alpha, 0, 0, 0); },
     [](Targets& t, const Vec4& e, double d) { return tween::Fade(TweenWorld::Group(t.widget), e.x, d); }},
    {"ColorTo",
     {1, 1, 1, 1},
     {0, 0.5f, 0.25f, 0.5f},
     [](Targets& t, const Vec4& v) { TweenWorld::Img(t.widget).color = AsColor(v); },
     [](Targets& t) { return Of(TweenWorld::Img(t.widget).color); },
     [](Targets& t, const Vec4& e, double d) { return tween::ColorTo(TweenWorld::Img(t.widget), AsColor(e), d); }},
    {"AnchorPos",
     {10, 20, 0, 0},
     {-30, 60, 0, 0},
     [](Targets& t, const Vec4& v) { TweenWorld::Rt(t.widget).SetAnchoredPosition(Vec2(v)); },
     [](Targets& t) { return Of(TweenWorld::Rt(t.widget).AnchoredPosition()); },
     [](Targets& t, const Vec4& e, double d) { return tween::AnchorPos(TweenWorld::Rt(t.widget), Vec2(e), d); }},
    {"AnchorPosX",
     {10, 20, 0, 0},
     {50, 20, 0, 0},
     [](Targets& t, const Vec4& v) { TweenWorld::Rt(t.widget).SetAnchoredPosition(Vec2(v)); },
     [](Targets& t) { return Of(TweenWorld::Rt(t.widget).AnchoredPosition()); },
     [](Targets& t, const Vec4& e, double d) { return tween::AnchorPosX(TweenWorld::Rt(t.widget), e.x, d); }},
    {"AnchorPosY",
     {10, 20, 0, 0},
     {10, -40, 0, 0},
     [](Targets& t, const Vec4& v) { TweenWorld::Rt(t.widget).SetAnchoredPosition(Vec2(v)); },
     [](Targets& t) { return Of(TweenWorld::Rt(t.widget).AnchoredPosition()); },
     [](Targets& t, const Vec4& e, double d) { return tween::AnchorPosY(TweenWorld::Rt(t.widget), e.y, d); }},
    {"ToGetterSetter",
     {2, 0, 0, 0},
     {10, 0, 0, 0},
     [](Targets& t, const Vec4& v) { t.value = v.x; },
     [](Targets& t) { return Vec4(t.value, 0, 0, 0); },
     [](Targets& t, const Vec4& e, double d) {
       // No owner is passed, so nothing would stop this tween if the targets went away. The
       // references hold because the test finishes the tween while its Targets object is still in
       // scope.
       return tween::To(
           t.world.tweens, [&t] { return t.value; }, [&t](float v) { t.value = v; }, e.x, d);
     }},
};

class PropertyTween : public TweenTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyTween, RunsFromItsCurrentValueToTheEndInOneSecond) {
  const PropertyCase& c = GetParam();
  Targets targets(*this);
  c.put(targets, c.start);
  Tween t = c.play(targets, c.end, 1.0);
  // Creating the tween must not move the property; the first write belongs to the first update.
  ExpectNear(c.read(targets), c.start, 1e-4f, "before the first update");

  Frames(30);  // half way; OutQuad has covered three quarters of the way
  // For LocalMove this gives 1 - 6 × 0.75 = -3.5, 2 + 4 × 0.75 = 5 and 3 - 3 × 0.75 = 0.75.
  ExpectNear(c.read(targets), c.start + (c.end - c.start) * 0.75f, 1e-3f, "at 0.5 s");
  EXPECT_TRUE(t.IsActive());

  Frames(30);
  ExpectNear(c.read(targets), c.end, 1e-4f, "at 1 s");
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Tween, PropertyTween, ::testing::ValuesIn(kPropertyCases), CaseName());

// --- rotations ---------------------------------------------------------------------------

struct RotationCase {
  const char* name;
  bool world;  // Rotate under a parent turned 30°, instead of LocalRotate
  float from;  // degrees about z
  float to;
  // From 350 to 10 the short way is +20, so a quarter shows 355 and the half shows 360, written as
  // 0. From 0 to 360 the difference is a full turn and is kept as it stands, giving 90 and 180.
  float atQuarter;  // the angle a linear tween shows a quarter and half of the way
  float atHalf;
};

// Differences short of a full turn go the short way round, even when the plain numbers are 340
// apart, while 360 and 720 spin as written. For whole turns the start and end look alike, so the
// quarter mark carries the proof: 90 against -90 tells the direction, and 180 tells two turns from
// one.
const RotationCase kRotationCases[] = {
    {"ShortWayThroughZero", false, 45, -45, 22.5f, 0}, {"BackTheSameWay", false, -45, 45, -22.5f, 0},
    {"AcrossTheWrap", false, 350, 10, 355, 0},         {"BackAcrossTheWrap", false, 10, 350, 5, 0},
    {"FullTurnSpins", false, 0, 360, 90, 180},         {"FullTurnBackwards", false, 0, -360, -90, -180},
    {"TwoTurnsSpinTwice", false, 0, 720, 180, 360},    {"WorldUnderTurnedParent", true, 40, -40, 20, 0},
};

class RotationTween : public TweenTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTween, TurnsTheWayTheEndAngleSays) {
  const RotationCase& c = GetParam();
  Targets targets(*this);
  Transform& t = targets.T();
  // Reads the same space the tween writes. Under the turned parent the world and local angles
  // differ by 30°, so reading the other one would fail.
  auto rotation = [&] { return c.world ? t.Rotation() : t.LocalRotation(); };
  auto expect = [&](float degrees, const char* when) {
    // Compares rotations instead of angle values because one orientation has many names: 355 may
    // read back as -5, and 720 as 0.
    EXPECT_TRUE(SameRotation(rotation(), engine::QuatFromEulerDegrees({0, 0, degrees})))
        << when << ": expected " << degrees << "°, shows " << (c.world ? t.EulerAngles() : t.LocalEulerAngles()).z;
  };
  if (c.world) {
    t.SetEulerAngles({0, 0, c.from});
    // Linear easing makes the share of the turn equal the share of the time; OutQuad would already
    // be past the quarter mark after 0.25 s.
    tween::Rotate(t, {0, 0, c.to}, 1.0).SetEase(Ease::Linear);
  } else {
    t.SetLocalEulerAngles({0, 0, c.from});
    tween::LocalRotate(t, {0, 0, c.to}, 1.0).SetEase(Ease::Linear);
  }
  // Steps the manager directly instead of by frames. The steps 0.25, 0.25 and 0.5 are exact in
  // binary and add up to the duration of 1.0, so no rounding shifts the checks or leaves the end
  // unreached.
  tweens.Update(0.25);
  expect(c.atQuarter, "a quarter of the way");
  tweens.Update(0.25);
  expect(c.atHalf, "half way");
  tweens.Update(0.5);
  expect(c.to, "at the end");
}

INSTANTIATE_TEST_SUITE_P(Tween, RotationTween, ::testing::ValuesIn(kRotationCases), CaseName());

}  // namespace
}  // namespace tweentest
