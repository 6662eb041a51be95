// The slicer's scene side: the two piece objects a cut makes (names, placement, size, look,
// settings, collider and body), and what it leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/device/log.h"
#include "engine/mesh/generators.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/slicing/sliceable.h"
#include "game/slicing/slicer.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using game::slicing::Plane;
using game::slicing::Sliceable;
using game::slicing::Slicer;

/// Log lines while it lives.
class LogLines {
 public:
  LogLines() {
    engine::device::SetLogSink([this](engine::device::Level, std::string_view m) { lines.emplace_back(m); });
  }
  // The sink's lambda holds this object's address, so it must not stay installed once the object
  // is gone, or the next log line would go into a destroyed vector.
  ~LogLines() { engine::device::SetLogSink(nullptr); }
  // A copy would have no sink of its own, yet its destructor would take away the first object's;
  // deleting the copies also keeps the class from being moved.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  std::vector<std::string> lines;
};

/// A bare scene with a cuttable 1 × 2 × 0.5 box called Phone.
class SlicerTest : public ::testing::Test {
 protected:
  SlicerTest() { scene.Load(); }

  // Builds a new phone at each call. Passing false for sliceable leaves out that one component
  // while mesh and material stay, so a refusal to cut can be traced to it alone.
  SceneObject& Phone(SceneObject* parent = nullptr, bool sliceable = true) {
    SceneObject& phone = scene.CreateObject({.name = "Phone", .parent = parent});
    phone.tag = "Cuttable";
    phone.AddComponent<engine::render::MeshFilter>().SetMesh(engine::mesh::Box({.size = {1, 2, 0.5f}}));
    phone.AddComponent<engine::render::MeshRenderer>().material = {
        .color = engine::Color::FromBytes(10, 20, 30), .texture = "skin", .shading = engine::render::Shading::Flat};
    if (sliceable) {
      auto& s = phone.AddComponent<Sliceable>();
      // All four settings are switched on so that the pieces can show which are carried over
      // (gravity and reversed wire triangles) and which come out off (shared and smooth vertices).
      s.SetUseGravity(true);
      s.SetReverseWireTriangles(true);
      s.SetShareVertices(true);
      s.SetSmoothVertices(true);
    }
    return phone;
  }
  // Counts objects at any depth, so pieces placed under another object would be noticed too. A
  // lone phone at the root gives 1 + 0 = 1.
  [[nodiscard]] std::size_t ObjectCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) count += 1 + CountBelow(scene.Root(i));
    return count;
  }
  // Leaves out o itself, which is why both callers add 1 per object; an object without children
  // ends the recursion with 0.
  static std::size_t CountBelow(const SceneObject& o) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) count += 1 + CountBelow(o.Child(i));
    return count;
  }

  engine::Scene scene;
  /// Across the box's height, at y = 0.5 of its own frame.
  const Plane kAcross = Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.5f, 0});
};

// The phone is moved and turned before the cut, so pieces left at the origin or unrotated would
// fail. The meshes are then checked against the plane in the phone's own frame, since the
// transform carries the placement.
TEST_F(SlicerTest, TheTwoPiecesCopyTheCutObjectAndCarryTheirSide) {
  SceneObject& phone = Phone();
  phone.GetTransform().SetPosition({3, 4, 5});
  phone.GetTransform().SetEulerAngles({0, 30, 10});
  const auto pieces = Slicer::Slice(kAcross, phone);
  ASSERT_TRUE(pieces.has_value());
  SceneObject* sides[] = {pieces->positive, pieces->negative};
  EXPECT_EQ(sides[0]->name, "Phone_positive");
  EXPECT_EQ(sides[1]->name, "Phone_negative");
  for (SceneObject* piece : sides) {
    SCOPED_TRACE(piece->name);
    EXPECT_EQ(piece->Parent(), nullptr) << "at the scene's root when no parent is given";
    EXPECT_EQ(piece->tag, "Cuttable");
    EXPECT_NEAR(glm::distance(piece->GetTransform().Position(), Vec3(3, 4, 5)), 0, 1e-5f);
    EXPECT_NEAR(glm::dot(piece->GetTransform().Rotation(), phone.GetTransform().Rotation()), 1, 1e-5f);
    const auto* renderer = piece->GetComponent<engine::render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material.texture, "skin");
    EXPECT_EQ(renderer->material.color, engine::Color::FromBytes(10, 20, 30));
    // A piece is cut again with sharing and smoothing off, the rest as the phone had it.
    const auto* sliceable = piece->GetComponent<Sliceable>();
    ASSERT_NE(sliceable, nullptr);
    EXPECT_TRUE(sliceable->IsSolid());
    EXPECT_TRUE(sliceable->ReverseWireTriangles());
    EXPECT_TRUE(sliceable->UseGravity());
    EXPECT_FALSE(sliceable->ShareVertices());
    EXPECT_FALSE(sliceable->SmoothVertices());
    const auto* collider = piece->GetComponent<engine::physics3d::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->convex);
    const auto* body = piece->GetComponent<engine::physics3d::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, engine::physics3d::BodyType::Dynamic);
    EXPECT_TRUE(body->useGravity);
    const auto& mesh = *piece->GetComponent<engine::render::MeshFilter>()->SharedMesh();
    EXPECT_EQ(collider->mesh.positions, mesh.positions) << "the collider's shape is the piece's mesh";
  }
  // Each side's mesh lies on its side of the plane, in the phone's frame.
  for (const Vec3& p : sides[0]->GetComponent<engine::render::MeshFilter>()->SharedMesh()->positions) {
    // y is the raw mesh coordinate, so the bound is the plane's 0.5 although the phone stands at y
    // = 4. The slack covers rounding in vertices that lie on the cut itself.
    EXPECT_GE(p.y, 0.5f - 1e-5f);
  }
  for (const Vec3& p : sides[1]->GetComponent<engine::render::MeshFilter>()->SharedMesh()->positions) {
    EXPECT_LE(p.y, 0.5f + 1e-5f);
  }
  EXPECT_TRUE(phone.ActiveSelf()) << "the caller destroys the cut object, not the slicer";
}

// Big's scale 2, 2, 2 times the phone's 1, 1.5, 1 makes a world scale of 2, 3, 2. Under a holder
// scaled 0.5, 1, 4 a piece needs a local scale of 4, 3, 0.5 to keep it.
TEST_F(SlicerTest, PiecesUnderAnotherParentKeepTheCutObjectsWorldSize) {
  SceneObject& big = scene.CreateObject({.name = "Big"});
  big.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& phone = Phone(&big);
  phone.GetTransform().SetLocalScale({1, 1.5f, 1});
  SceneObject& holder = scene.CreateObject({.name = "Holder"});
  holder.GetTransform().SetLocalScale({0.5f, 1, 4});
  const auto pieces = Slicer::Slice(kAcross, phone, &holder);
  ASSERT_TRUE(pieces.has_value());
  for (SceneObject* piece : {pieces->positive, pieces->negative}) {
    EXPECT_EQ(piece->Parent(), &holder);
    const Vec3 scale = piece->GetTransform().LossyScale();
    EXPECT_NEAR(scale.x, 2, 1e-5f);
    EXPECT_NEAR(scale.y, 3, 1e-5f);
    EXPECT_NEAR(scale.z, 2, 1e-5f);
  }
  // The bodies are made at the world's next step; the pieces' shapes have the world size.
  engine::physics3d::World::Of(scene).Flush();
  EXPECT_TRUE(pieces->positive->GetComponent<engine::physics3d::MeshCollider>()->InWorld());
}

TEST_F(SlicerTest, ObjectsThatCannotBeCutAreLeftAsTheyAre) {
  struct Case {
    const char* name;
    bool sliceable;
    Plane plane;
    const char* logged;  // the start of the one line logged, or nullptr
  };
  // The first plane would cut the box, so only the missing component can refuse it. The planes at
  // 5 and -5 miss the box, which is an ordinary outcome and logs nothing, while a zero normal
  // gives no direction to split along and is reported.
  const Case cases[] = {
      {"not sliceable", false, Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.5f, 0}), Slicer::kNotSliceable},
      {"a plane above the mesh", true, Plane::FromNormalAndPoint({0, 1, 0}, {0, 5, 0}), nullptr},
      {"a plane below the mesh", true, Plane::FromNormalAndPoint({0, 1, 0}, {0, -5, 0}), nullptr},
      {"a zero normal", true, Plane{.normal = {0, 0, 0}, .distance = 0}, "slicer: Phone: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scene for each case keeps the root count at 1 unless that case made a piece.
    engine::Scene own;
    own.Load();
    SceneObject& phone = own.CreateObject({.name = "Phone"});
    phone.AddComponent<engine::render::MeshFilter>().SetMesh(engine::mesh::Box({.size = {1, 2, 0.5f}}));
    phone.AddComponent<engine::render::MeshRenderer>();
    if (c.sliceable) phone.AddComponent<Sliceable>();
    LogLines log;
    EXPECT_FALSE(Slicer::Slice(c.plane, phone).has_value());
    EXPECT_EQ(own.RootCount(), 1u) << "no piece made";
    // Six faces of two triangles each: the mesh is still the whole box.
    EXPECT_EQ(phone.GetComponent<engine::render::MeshFilter>()->SharedMesh()->TriangleCount(), 12u);
    if (c.logged == nullptr) {
      EXPECT_TRUE(log.lines.empty());
    } else {
      ASSERT_EQ(log.lines.size(), 1u);
      // rfind from position 0 can match only at the very start, so this is a prefix test and the
      // rest of the message may vary.
      EXPECT_EQ(log.lines[0].rfind(c.logged, 0), 0u) << log.lines[0];
    }
  }
}

TEST_F(SlicerTest, TheErrorForAnObjectThatIsNotSliceableIsTheGamesOwnSentence) {
  SceneObject& phone = Phone(nullptr, false);
  LogLines log;
  EXPECT_FALSE(Slicer::Slice(kAcross, phone).has_value());
  ASSERT_EQ(log.lines.size(), 1u);
  // Spelled out instead of using Slicer::kNotSliceable, so a change to the constant's wording
  // fails here.
  EXPECT_EQ(log.lines[0],
            "Cannot slice non sliceable object, add the sliceable script to the object or inherit from sliceable to "
            "support slicing");
  EXPECT_EQ(ObjectCount(), 1u);
}

}  // namespace
