// The knife of Cut the phone: the plane a sweep of the blade cuts along, and what a cut does with
// the object, its pieces and the knife's records, driven through the knife's trigger handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/device/log.h"
#include "engine/mesh/generators.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/minigames/cutphone/knife_cut.h"
#include "game/slicing/sliceable.h"
#include "game/slicing/slicer.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using game::minigames::KnifeCut;

bool Near(Vec3 a, Vec3 b, float tolerance = 1e-5f) { return glm::distance(a, b) <= tolerance; }

TEST(KnifeCutPlane, TheSweepSpansThePlaneInTheObjectsFrame) {
  struct Case {
    const char* name;
    Vec3 euler;  // the object's rotation
    Vec3 scale;
    Vec3 enterTip, enterBase, exitTip;
    Vec3 worldNormal;
    Vec3 localNormal;  // the plane's, after any flip
  };
  const float s = 1 / std::sqrt(5.0f);
  const float r = 1 / std::sqrt(2.0f);
  const Case cases[] = {
      // Blade along +z, moved right to left at y = 0.5: (T − E) × (T − B) points up.
      {"flat sweep", {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 2}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 2}, {0, 1, 0}, {0, 1, 0}},
      // The other way round the cross product points down, and the plane is flipped back up.
      {"sweep the other way",
       {0, 0, 0},
       {1, 1, 1},
       {-0.5f, 0.5f, 2},
       {-0.5f, 0.5f, 0},
       {0.5f, 0.5f, 2},
       {0, -1, 0},
       {0, 1, 0}},
      // Upside down, the world's up is the object's −Y: flipped, so its local +Y side is positive.
      {"object upside down",
       {0, 0, 180},
       {1, 1, 1},
       {0.5f, 0.5f, 2},
       {0.5f, 0.5f, 0},
       {-0.5f, 0.5f, 2},
       {0, 1, 0},
       {0, 1, 0}},
      // A downward chop in the plane x = 0.2; turned a quarter about y, the object's +z is the
      // world's +x, so the world's −x is its −z (sideways: no flip).
      {"chop, object turned", {0, 90, 0}, {1, 1, 1}, {0.2f, 1, 2}, {0.2f, 1, 0}, {0.2f, -1, 2}, {-1, 0, 0}, {0, 0, -1}},
      // Normals go through the transpose: a stretched object tilts the plane's normal.
      {"stretched object", {0, 0, 0}, {2, 1, 1}, {0, 0, 1}, {0, 0, 0}, {1, -1, 1}, {-r, -r, 0}, {2 * s, s, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Scene scene;
    SceneObject& object = scene.CreateObject({.name = "Phone"});
    object.GetTransform().SetLocalEulerAngles(c.euler);
    object.GetTransform().SetLocalScale(c.scale);
    const KnifeCut::CutPlane cut = KnifeCut::PlaneOfSweep(c.enterTip, c.enterBase, c.exitTip, object);
    EXPECT_TRUE(Near(cut.worldNormal, c.worldNormal)) << glm::to_string(cut.worldNormal);
    EXPECT_TRUE(Near(cut.local.normal, c.localNormal)) << glm::to_string(cut.local.normal);
    // The three points of the sweep lie on the plane, in the object's frame.
    const engine::Mat4 toLocal = glm::inverse(object.GetTransform().LocalToWorld());
    for (const Vec3 p : {c.enterTip, c.enterBase, c.exitTip}) {
      EXPECT_NEAR(cut.local.GetDistanceToPoint(Vec3(toLocal * engine::Vec4(p, 1))), 0, 1e-4f);
    }
  }
}

TEST(KnifeCutPlane, ABladeMovedAlongItsOwnLineSpansNoPlane) {
  engine::Scene scene;
  SceneObject& object = scene.CreateObject({.name = "Phone"});
  const KnifeCut::CutPlane cut = KnifeCut::PlaneOfSweep({0, 0, 2}, {0, 0, 0}, {0, 0, 3}, object);
  EXPECT_EQ(cut.worldNormal, Vec3(0, 0, 0));
  EXPECT_EQ(cut.local.normal, Vec3(0, 0, 0));
  EXPECT_EQ(cut.local.distance, 0.0f);
}

/// A knife with its tip and base, and boxes to cut (1 × 2 × 0.5, centred on their origin), in a
/// bare scene. A sweep is told to the knife as the physics world would: an enter, then an exit.
class KnifeCutTest : public ::testing::Test {
 protected:
  KnifeCutTest() {
    scene.Load();
    SceneObject& knifeObject = scene.CreateObject({.name = "Knife"});
    knife = &knifeObject.AddComponent<KnifeCut>();
    knife->_tip = &scene.CreateObject({.name = "Tip", .parent = &knifeObject});
    knife->_base = &scene.CreateObject({.name = "Base", .parent = &knifeObject});
    knife->_forceAppliedToCut = 3;
    holder = &scene.CreateObject({.name = "Pieces"});
    knife->piecesParent = holder;
  }

  engine::physics3d::Collider& Box(const std::string& name, Vec3 at, bool sliceable = true) {
    SceneObject& box = scene.CreateObject({.name = name, .parent = holder});
    box.GetTransform().SetLocalPosition(at);
    box.AddComponent<engine::render::MeshFilter>().SetMesh(engine::mesh::Box({.size = {1, 2, 0.5f}}));
    box.AddComponent<engine::render::MeshRenderer>();
    auto& collider = box.AddComponent<engine::physics3d::BoxCollider>();
    collider.size = {1, 2, 0.5f};
    if (sliceable) box.AddComponent<game::slicing::Sliceable>();
    return collider;
  }
  void Blade(Vec3 tip, Vec3 base) {
    knife->_tip->GetTransform().SetPosition(tip);
    knife->_base->GetTransform().SetPosition(base);
  }
  /// Enter with the blade along +z at height y, from x = 1 (base at z = −1, tip at z = 1).
  void Enter(engine::physics3d::Collider& collider, float y = 0) {
    Blade({1, y, 1}, {1, y, -1});
    knife->OnTriggerEnter(collider);
  }
  /// Exit with the tip moved to x = −1 at height y.
  void Exit(engine::physics3d::Collider& collider, float y = 0) {
    Blade({-1, y, 1}, {-1, y, -1});
    knife->OnTriggerExit(collider);
  }
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) names.push_back(holder->Child(i).name);
    return names;
  }
  [[nodiscard]] const engine::mesh::Mesh& MeshOf(const std::string& name) const {
    return *holder->Find(name)->GetComponent<engine::render::MeshFilter>()->SharedMesh();
  }

  engine::Scene scene;
  KnifeCut* knife = nullptr;
  SceneObject* holder = nullptr;
};

TEST_F(KnifeCutTest, ACutReplacesTheObjectByItsPiecesAndThrowsTheUpperOneUp) {
  auto& phone = Box("Phone", {0, 0.25f, 0});
  Enter(phone, 0.5f);
  Exit(phone, 0.5f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Phone_positive", "Phone_negative"}));
  EXPECT_EQ(knife->CutCount(), 1);
  for (const Vec3& p : MeshOf("Phone_positive").positions) EXPECT_GE(p.y, 0.25f - 1e-5f);
  const auto* positive = holder->Find("Phone_positive")->GetComponent<engine::physics3d::Rigidbody>();
  const auto* negative = holder->Find("Phone_negative")->GetComponent<engine::physics3d::Rigidbody>();
  // Mass 1: the impulse is the velocity, the world normal (up) plus 3 up.
  EXPECT_TRUE(Near(positive->Velocity(), {0, 4, 0}, 1e-4f)) << glm::to_string(positive->Velocity());
  EXPECT_TRUE(Near(negative->Velocity(), {0, 0, 0}));
  EXPECT_TRUE(Near(knife->_triggerEnterTipPosition, {1, 0.5f, 1}));
  EXPECT_TRUE(Near(knife->_triggerEnterBasePosition, {1, 0.5f, -1}));
  EXPECT_TRUE(Near(knife->_triggerExitTipPosition, {-1, 0.5f, 1}));
}

TEST_F(KnifeCutTest, TheImpulseFollowsTheCutInTheWorldWhateverWayTheObjectIsTurned) {
  // On its side: the object's +x is the world's up, so the cut's normal in its frame is +x.
  auto& phone = Box("Phone", {0, 0, 0});
  phone.GetTransform().SetLocalEulerAngles({0, 0, 90});
  Enter(phone, 0.2f);
  Exit(phone, 0.2f);
  ASSERT_EQ(knife->CutCount(), 1);
  const Vec3 v = holder->Find("Phone_positive")->GetComponent<engine::physics3d::Rigidbody>()->Velocity();
  EXPECT_TRUE(Near(v, {0, 4, 0}, 1e-4f)) << glm::to_string(v);
}

TEST_F(KnifeCutTest, EachColliderIsCutAlongTheSweepFromItsOwnEntry) {
  auto& low = Box("Low", {0, 0, 0});
  auto& high = Box("High", {0, 5, 0});
  Enter(low, 0.1f);
  Enter(high, 5.1f);  // the knife's last entry is now this one's
  Exit(low, 0.1f);
  ASSERT_EQ(knife->CutCount(), 1);
  for (const Vec3& p : MeshOf("Low_positive").positions) EXPECT_GE(p.y, 0.1f - 1e-5f);
  for (const Vec3& p : MeshOf("Low_negative").positions) EXPECT_LE(p.y, 0.1f + 1e-5f);
  Exit(high, 5.1f);
  EXPECT_EQ(knife->CutCount(), 2);
  EXPECT_NE(holder->Find("High_positive"), nullptr);
}

TEST_F(KnifeCutTest, SweepsThatCutNothingLeaveTheObjectWhole) {
  struct Case {
    const char* name;
    bool sliceable;
    bool enters;
    float enterY, exitY;
    Vec3 exitBase;  // where the base is at the exit (it does not count; only the tip does)
    bool logs;
  };
  const Case cases[] = {
      {"an exit without an entry", true, false, 0, 0, {-1, 0, -1}, false},
      {"a plane above the object", true, true, 3, 3, {-1, 3, -1}, false},
      {"a blade moved along its own line", true, true, 0, 0, {1, 0, -1}, false},
      {"not sliceable", false, true, 0, 0, {-1, 0, -1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnifeCutTest::SetUp();
    auto& phone = Box(std::string("Phone ") + c.name, {0, 0, 0}, c.sliceable);
    const std::string name = phone.Owner().name;
    std::vector<std::string> lines;
    engine::device::SetLogSink([&](engine::device::Level, std::string_view m) { lines.emplace_back(m); });
    if (c.enters) Enter(phone, c.enterY);
    if (std::string(c.name) == "a blade moved along its own line") {
      Blade({1, 0, 3}, c.exitBase);  // pushed further along +z: T, E and B on one line
      knife->OnTriggerExit(phone);
    } else {
      Exit(phone, c.exitY);
    }
    engine::device::SetLogSink(nullptr);
    EXPECT_EQ(knife->CutCount(), 0);
    EXPECT_NE(holder->Find(name), nullptr) << "the object stays";
    EXPECT_EQ(holder->Find(name + "_positive"), nullptr);
    if (c.logs) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], game::slicing::Slicer::kNotSliceable);
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(KnifeCutTest, PiecesAreCutAgainUpToTheLimitUntilTheCutsAreReset) {
  knife->maxCuts = 2;
  auto& phone = Box("Phone", {0, 0, 0});
  Enter(phone, 0.5f);
  Exit(phone, 0.5f);
  auto& lower = *holder->Find("Phone_negative")->GetComponent<engine::physics3d::Collider>();
  Enter(lower, -0.5f);
  Exit(lower, -0.5f);
  EXPECT_EQ(knife->CutCount(), 2);
  EXPECT_NE(holder->Find("Phone_negative_positive"), nullptr) << "a piece is cut again";
  auto& bottom = *holder->Find("Phone_negative_negative")->GetComponent<engine::physics3d::Collider>();
  Enter(bottom, -0.8f);
  Exit(bottom, -0.8f);
  EXPECT_EQ(knife->CutCount(), 2) << "past the limit nothing is cut";
  EXPECT_EQ(holder->Find("Phone_negative_negative_positive"), nullptr);
  knife->ResetCuts();
  Enter(bottom, -0.8f);
  Exit(bottom, -0.8f);
  EXPECT_EQ(knife->CutCount(), 1);
}

}  // namespace
