// The 3D physics world: bodies following their objects through the fixed step, gravity, forces
// and impulses, convex hulls from meshes, trigger enters and exits delivered after the step, and
// ids of destroyed bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/device/log.h"
#include "engine/mesh/generators.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/handlers.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/world.h"
#include "engine/time/clock.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using namespace engine::physics3d;

/// The lines, sorted: for events both sides hear, in whichever order the sides are told.
std::vector<std::string> Sorted(std::vector<std::string>::const_iterator begin,
                                std::vector<std::string>::const_iterator end) {
  // Taking iterators lets a caller sort just part of a log: the tests pass begin() + 2 to look at
  // the exits after the two enters.
  std::vector<std::string> out(begin, end);
  std::sort(out.begin(), out.end());
  return out;
}

constexpr double kStep = engine::Clock::kFixedDeltaTime;

/// A bare scene with its 3D world, stepped by hand.
class PhysicsScene {
 public:
  // The scene is loaded before a helper can add objects to it.
  PhysicsScene() { scene.Load(); }

  SceneObject& Object(const std::string& name, Vec3 position) {
    SceneObject& o = scene.CreateObject({.name = name, .parent = nullptr, .active = true});
    // The object has no parent, so its local position is also its world position.
    o.GetTransform().SetLocalPosition(position);
    return o;
  }
  /// A static table: a 10 × 1 × 10 box whose top is at y = 0.
  SceneObject& Table() {
    SceneObject& table = Object("Table", {0, -0.5f, 0});
    table.AddComponent<BoxCollider>().size = {10, 1, 10};
    return table;
  }
  SceneObject& Crate(const std::string& name, Vec3 position, float mass = 1) {
    SceneObject& crate = Object(name, position);
    // Mass is a plain field written before the first step. The impulse test relies on this, as it
    // divides by the mass before any step has run.
    crate.AddComponent<Rigidbody>().mass = mass;
    // The collider keeps its default size. The tests count on a cube 1 unit wide, whose centre
    // rests 0.5 above the table.
    crate.AddComponent<BoxCollider>();
    return crate;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      World().Step(kStep);
      // The count goes up after Step returns, so a handler called during the step still reads the
      // previous number.
      ++steps;
    }
  }
  // The return type is spelled in full because this method's own name hides the type World inside
  // the class.
  engine::physics3d::World& World() { return World::Of(scene); }

  engine::Scene scene;
  // Recorders hold a pointer to this counter, so it has to live as long as they can be called.
  int steps = 0;
};

/// Records the trigger events its object hears, with the step they came after and where its
/// object stood then.
class Recorder : public engine::Component, public TriggerHandler3D {
 public:
  // Both pointers must be set before the first trigger event, since Add dereferences them without
  // a check.
  std::vector<std::string>* log = nullptr;
  const int* steps = nullptr;
  // One height for each line this recorder adds. The log may be shared with other recorders, so
  // indexes into the two need not match.
  std::vector<float> heardAtY;
  void OnTriggerEnter(Collider& other) override { Add("enter " + other.Owner().name); }
  void OnTriggerExit(Collider& other) override { Add("exit " + other.Owner().name); }

 private:
  void Add(const std::string& what) {
    // Events arrive inside World::Step, before PhysicsScene::Steps counts that step, hence the +
    // 1: during the first step the counter is 0 and the line says step 1.
    log->push_back(Owner().name + ": " + what + " after step " + std::to_string(*steps + 1));
    heardAtY.push_back(GetTransform().Position().y);
  }
};

TEST(Physics3DWorld, AFallingBoxLandsOnATableAndItsObjectFollowsAfterEveryStep) {
  PhysicsScene p;
  p.Table();
  SceneObject& crate = p.Crate("Crate", {1, 3, 2});
  p.Steps(1);
  EXPECT_LT(crate.GetTransform().Position().y, 3.0f) << "the object took the body's pose after the step";
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, crate.GetComponent<Rigidbody>()->Position().y);
  // 150 steps are 3 s. The 2.5 units down to the resting height take about 0.7 s, which leaves the
  // rest for the box to settle.
  p.Steps(150);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f) << "resting on the table's top";
  EXPECT_NEAR(crate.GetTransform().Position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(crate.GetTransform().Position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(crate.GetComponent<Rigidbody>()->Velocity().y, 0.0f, 1e-3f);
}

TEST(Physics3DWorld, OneStepIsOneBulletStepOfTheFixedTime) {
  // From rest, one semi-implicit Euler step of dt under g moves by g·dt² (a sub-stepped or
  // interpolated step would not).
  PhysicsScene p;
  // With dt = 0.02 the speed after one step is 0.1962 and the drop 0.003924. The exact path,
  // g·dt²/2, would give 0.001962, far enough off for the 1e-5 tolerance to tell them apart.
  SceneObject& crate = p.Crate("Crate", {0, 10, 0});
  p.Steps(1);
  const float g = 9.81f;
  const auto dt = static_cast<float>(kStep);
  EXPECT_NEAR(crate.GetComponent<Rigidbody>()->Velocity().y, -g * dt, 1e-5f);
  EXPECT_NEAR(crate.GetTransform().Position().y, 10 - g * dt * dt, 1e-5f);
}

TEST(Physics3DWorld, GravityActsOnlyOnBodiesThatUseIt) {
  struct Case {
    const char* name;
    bool useGravity;
    bool turnOffAfterFirstStep;
    bool falls;
  };
  for (const Case c : {Case{"on", true, false, true}, Case{"off", false, false, false},
                       Case{"switched off, keeps the speed it had", true, true, true}}) {
    SCOPED_TRACE(c.name);
    PhysicsScene p;
    SceneObject& crate = p.Crate("Crate", {0, 5, 0});
    auto& body = *crate.GetComponent<Rigidbody>();
    // The field is written before the first step; once the body is being stepped, the test goes
    // through SetUseGravity instead.
    body.useGravity = c.useGravity;
    p.Steps(1);
    if (c.turnOffAfterFirstStep) body.SetUseGravity(false);
    // In the switched-off case this is one step's worth of gravity, about -0.196. The body then
    // drifts down at that speed for 20 steps, about 0.08 units, so it still counts as falling.
    const float speed = body.Velocity().y;
    p.Steps(20);
    if (c.falls) {
      EXPECT_LT(crate.GetTransform().Position().y, 5.0f);
    } else {
      EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 5.0f) << "stays";
    }
    if (c.turnOffAfterFirstStep) {
      EXPECT_FLOAT_EQ(body.Velocity().y, speed) << "no more acceleration";
    }
  }
}

TEST(Physics3DWorld, AnImpulseChangesVelocityByJOverMAtOnceAndAForceOverOneStep) {
  for (const float mass : {0.5f, 1.0f, 4.0f}) {
    SCOPED_TRACE(mass);
    PhysicsScene p;
    SceneObject& crate = p.Crate("Crate", {0, 5, 0}, mass);
    auto& body = *crate.GetComponent<Rigidbody>();
    body.useGravity = false;
    // For a mass of 0.5 this gives a velocity of 4 in x and -2 in z, for a mass of 4 it gives 0.5
    // and -0.25.
    body.AddImpulse({2, 0, -1});
    EXPECT_NEAR(body.Velocity().x, 2 / mass, 1e-5f) << "at once, before any step";
    EXPECT_NEAR(body.Velocity().z, -1 / mass, 1e-5f);
    // The force acts for one step: 10 / 0.5 · 0.02 = 0.4 for the lightest body and 0.05 for the
    // heaviest.
    body.AddForce({0, 10, 0});
    EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f) << "a force waits for the step";
    p.Steps(1);
    EXPECT_NEAR(body.Velocity().y, 10 / mass * static_cast<float>(kStep), 1e-5f);
    // No force is added before this second step. If the first one were kept, the speed would
    // double.
    p.Steps(1);
    EXPECT_NEAR(body.Velocity().y, 10 / mass * static_cast<float>(kStep), 1e-5f) << "forces are cleared";
  }
}

TEST(Physics3DWorld, DragSlowsABody) {
  PhysicsScene p;
  SceneObject& crate = p.Crate("Crate", {0, 5, 0});
  auto& body = *crate.GetComponent<Rigidbody>();
  body.useGravity = false;
  body.drag = 0.5f;
  body.SetVelocity({4, 0, 0});
  p.Steps(10);
  // The test fixes the direction of the change and no exact damping formula: the body must be
  // slower, yet neither stopped nor reversed.
  EXPECT_LT(body.Velocity().x, 4.0f);
  EXPECT_GT(body.Velocity().x, 0.0f);
}

TEST(Physics3DWorld, StaticAndKinematicBodiesStayWhereTheirObjectsPutThem) {
  for (const BodyType type : {BodyType::Static, BodyType::Kinematic}) {
    PhysicsScene p;
    SceneObject& block = p.Crate("Block", {0, 2, 0});
    // The type is changed before the first step and gravity stays on, so it is the type alone that
    // holds the block at y = 2.
    block.GetComponent<Rigidbody>()->bodyType = type;
    p.Steps(10);
    EXPECT_FLOAT_EQ(block.GetTransform().Position().y, 2.0f);
    block.GetTransform().SetPosition({3, 1, 0});
    p.Steps(1);
    EXPECT_FLOAT_EQ(block.GetComponent<Rigidbody>()->Position().x, 3.0f) << "the body followed its object";
    EXPECT_FLOAT_EQ(block.GetComponent<Rigidbody>()->Position().y, 1.0f);
  }
}

TEST(Physics3DWorld, CodeThatMovesAnObjectMovesItsBodyAndTheObjectTakesTheBodysRotation) {
  PhysicsScene p;
  p.Table();
  SceneObject& crate = p.Crate("Crate", {0, 0.5f, 0});
  // The crate starts at its resting height, so it is already lying on the table when code moves
  // it.
  p.Steps(5);
  crate.GetTransform().SetPosition({0, 4, 0});
  crate.GetTransform().SetEulerAngles({0, 0, 30});
  p.Steps(1);
  // One step of fall from rest is about 0.004 units, so 3.9 leaves ample room while still ruling
  // out a body left behind at 0.5.
  EXPECT_GT(crate.GetComponent<Rigidbody>()->Position().y, 3.9f) << "teleported, then one step of fall";
  p.Steps(150);
  // A box dropped on its edge tips over and lands on a face: its object turned with it.
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
  // When the box lies on a face after tipping about z, its own up axis points along world x or y
  // and one component is close to 1. At the starting tilt of 30 degrees the largest is 0.866,
  // which would fail.
  const Vec3 up = crate.GetTransform().Rotation() * Vec3{0, 1, 0};
  EXPECT_NEAR(std::max({std::abs(up.x), std::abs(up.y), std::abs(up.z)}), 1.0f, 0.01f) << "lies on a face";
}

TEST(Physics3DWorld, BodiesDieWithTheirObjectsAndClonesGetTheirOwn) {
  PhysicsScene p;
  p.Table();
  SceneObject& crate = p.Crate("Crate", {0, 3, 0});
  p.Steps(1);
  // The table has a collider and no Rigidbody, yet it counts as a body too.
  ASSERT_EQ(p.World().BodyCount(), 2u);
  // The crate has been stepped and owns a live body by now, so a clone that merely kept the
  // original's id would show up in the checks below.
  SceneObject& copy = p.scene.Instantiate(crate);
  copy.GetTransform().SetPosition({2, 3, 0});
  p.Steps(1);
  EXPECT_EQ(p.World().BodyCount(), 3u);
  EXPECT_NE(copy.GetComponent<Rigidbody>()->Id(), crate.GetComponent<Rigidbody>()->Id());
  EXPECT_NEAR(copy.GetComponent<Rigidbody>()->Position().x, 2.0f, 1e-4f) << "its own body, at its own place";
  // The id is copied out first because the component goes away with its object; after
  // DestroyImmediate the crate reference must not be used.
  const BodyId gone = crate.GetComponent<Rigidbody>()->Id();
  p.scene.DestroyImmediate(crate);
  // No step runs between the destruction and this check: the body is gone at once.
  EXPECT_FALSE(p.World().Exists(gone));
  EXPECT_EQ(p.World().BodyCount(), 2u);
  p.Steps(100);
  EXPECT_NEAR(copy.GetTransform().Position().y, 0.5f, 0.02f) << "the clone still lands";
}

TEST(Physics3DWorld, IdsOfDestroyedBodiesAndShapesAreIgnored) {
  PhysicsScene p;
  World& world = p.World();
  const BodyId old = world.CreateBody({.position = {0, 1, 0}});
  const ColliderId oldShape = world.AddShape(old, {.shape = BoxShape{}});
  world.DestroyBody(old);
  EXPECT_FALSE(world.Exists(oldShape)) << "a body's shapes go with it";
  const BodyId reused = world.CreateBody({.position = {0, 7, 0}, .useGravity = false});
  // The rest of the test depends on this. An old id is only a hazard when its index points at a
  // living body, so the test stops here if the slot was not reused.
  ASSERT_EQ(reused.index, old.index) << "the slot is reused";
  // The indexes are equal, so an id must carry something more that tells the two bodies apart.
  EXPECT_NE(reused, old);
  // Each call through an old id uses values that would be visible on the new body: a speed of 5, a
  // position of 9, or its disappearance.
  world.AddImpulse(old, {5, 0, 0});
  world.SetVelocity(old, {5, 0, 0});
  world.SetPose(old, {9, 9, 9}, {1, 0, 0, 0});
  world.DestroyBody(old);
  world.RemoveShape(oldShape);
  EXPECT_FALSE(world.Exists(old));
  EXPECT_TRUE(world.Exists(reused));
  EXPECT_EQ(world.Velocity(reused), Vec3(0, 0, 0));
  EXPECT_EQ(world.Position(reused), Vec3(0, 7, 0));
  // An old id reads as the origin, the same as a real body standing there, so callers who need to
  // know the difference have to ask Exists.
  EXPECT_EQ(world.Position(old), Vec3(0, 0, 0)) << "reads as nothing";
  EXPECT_FALSE(world.AddShape(old, {.shape = BoxShape{}}).Valid());
}

TEST(Physics3DWorld, ConvexHullsFromMeshesCollide) {
  struct Case {
    const char* name;
    engine::mesh::Mesh mesh;
    float restingHeight;  // of the object's origin over the table
  };
  const std::vector<Case> cases = {
      {"box", engine::mesh::Box({.size = {1, 0.4f, 1}}), 0.2f},
      {"sphere", engine::mesh::UvSphere({.radius = 0.5f, .segments = 24, .rings = 12}), 0.5f},
      {"phone slab (on its back)", engine::mesh::PhoneSlab({}), 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene p;
    p.Table();
    SceneObject& piece = p.Object("Piece", {0, 2, 0});
    // The slab is turned to lie flat, because its expected height of 0.04 holds for that pose.
    if (std::string(c.name).starts_with("phone")) piece.GetTransform().SetEulerAngles({90, 0, 0});
    piece.AddComponent<Rigidbody>();
    // The mesh is assigned after the component is added and before the first step; InWorld below
    // confirms that a shape was made from it.
    piece.AddComponent<MeshCollider>().mesh = c.mesh;
    p.Steps(200);
    EXPECT_TRUE(piece.GetComponent<MeshCollider>()->InWorld());
    // The hull is rounded outward by Bullet's small margin (a centimetre).
    EXPECT_NEAR(piece.GetTransform().Position().y, c.restingHeight, 0.025f) << "rests on the table, not through it";
  }
}

TEST(Physics3DWorld, AMeshWithNoVolumeIsRefusedWithALogLineAndNoShape) {
  engine::mesh::Mesh triangle;
  triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  triangle.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  triangle.uvs = {{0, 0}, {1, 0}, {0, 1}};
  triangle.triangles = {0, 1, 2};
  engine::mesh::Mesh pointsOnly = engine::mesh::Box({});
  // The box keeps its positions here, yet the expected message is about too few points: a hull
  // counts the points its triangles use.
  pointsOnly.triangles.clear();
  engine::mesh::Mesh broken = engine::mesh::Box({});
  // Three indices are added so that the list still divides into triangles, and the out-of-range
  // 999 is what makes the mesh invalid.
  broken.triangles.push_back(999);
  broken.triangles.push_back(0);
  broken.triangles.push_back(1);
  struct Case {
    const char* name;
    engine::mesh::Mesh mesh;
    bool convex;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"empty", {}, true, "at least 4 points"},
      {"positions but no triangles", pointsOnly, true, "at least 4 points"},
      {"one triangle", triangle, true, "at least 4 points"},
      {"a flat box", engine::mesh::Box({.size = {1, 0, 1}}), true, "one plane"},
      {"a flat sphere", engine::mesh::UvSphere({.radius = 0, .segments = 8, .rings = 4}), true, "one line"},
      {"an invalid mesh", broken, true, "refused"},
      {"not convex", engine::mesh::Box({}), false, "only convex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    // The sink is in place before the scene exists, so it catches every line logged from setup to
    // the last step.
    engine::device::SetLogSink([&](engine::device::Level, std::string_view m) { lines.emplace_back(m); });
    PhysicsScene p;
    p.Table();
    SceneObject& piece = p.Object("Piece", {0, 2, 0});
    piece.AddComponent<Rigidbody>();
    auto& collider = piece.AddComponent<MeshCollider>();
    collider.mesh = c.mesh;
    collider.convex = c.convex;
    // Three steps and a single expected line show that a refused mesh is reported once and not
    // again on each step.
    p.Steps(3);
    // The sink refers to the local vector, so it is removed before the assertions: a failing
    // ASSERT returns early and would leave it pointing at a dead object.
    engine::device::SetLogSink(nullptr);
    EXPECT_FALSE(collider.InWorld());
    EXPECT_EQ(p.World().ShapeCount(), 1u) << "only the table's";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Piece"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    EXPECT_LT(piece.GetTransform().Position().y, 2.0f) << "the body itself still falls";
  }
}

/// Destroys the object of the collider it meets, in its enter handler.
class Destroyer : public engine::Component, public TriggerHandler3D {
 public:
  // Both destroyers of a TriggerScene share one counter, so it gives the total for the two sides.
  int* calls = nullptr;
  void OnTriggerEnter(Collider& other) override {
    ++*calls;
    // This runs while the world is still handing out events. The other collider and its object are
    // gone afterwards, so nothing here may touch them again.
    GetScene().DestroyImmediate(other.Owner());
  }
};

/// A trigger volume 2 units tall around y = 0 and a crate falling through it from y = 3, both
/// with a Recorder (after a Destroyer counting into `destroyerCalls`, when given).
class TriggerScene : public PhysicsScene {
 public:
  explicit TriggerScene(int* destroyerCalls = nullptr) {
    gate = &Object("Gate", {0, 0, 0});
    auto& volume = gate->AddComponent<BoxCollider>();
    volume.size = {4, 2, 4};
    volume.isTrigger = true;
    crate = &Crate("Crate", {0, 3, 0});
    for (SceneObject* o : {gate, crate}) {
      // The Destroyer is added before the Recorder so that, on the same object, it hears the event
      // first.
      if (destroyerCalls != nullptr) o->AddComponent<Destroyer>().calls = destroyerCalls;
      auto& recorder = o->AddComponent<Recorder>();
      // The recorders point into this scene object, so it must not be copied or moved once built.
      recorder.log = &log;
      recorder.steps = &steps;
    }
  }
  SceneObject* gate = nullptr;
  SceneObject* crate = nullptr;
  std::vector<std::string> log;
};

TEST(Physics3DTriggers, ABodyFallingThroughAVolumeEntersAndExitsOnceEachAfterTheStep) {
  TriggerScene t;
  int enteredAt = 0;
  while (t.log.empty() && t.steps < 200) t.Steps(1);
  // The loop stops right after the step that logged something, so the counter is that step's
  // number. Its limit of 200 keeps a missing event from looping forever.
  enteredAt = t.steps;
  const std::string after = " after step " + std::to_string(enteredAt);
  EXPECT_EQ(Sorted(t.log.begin(), t.log.end()),
            (std::vector<std::string>{"Crate: enter Gate" + after, "Gate: enter Crate" + after}))
      << "both sides hear the enter";
  // Delivered after the step: the crate's object already stood where its body was.
  EXPECT_FLOAT_EQ(t.crate->GetComponent<Recorder>()->heardAtY[0], t.crate->GetComponent<Rigidbody>()->Position().y);
  // The crate's half height is 0.5, so it touches at a centre of 1.5; the extra 0.1 allows for
  // contact being found slightly early.
  EXPECT_LT(t.crate->GetTransform().Position().y, 1.5f + 0.1f) << "its bottom reached the volume's top (y = 1)";
  t.Steps(200);
  ASSERT_EQ(t.log.size(), 4u) << "one exit each, nothing more";
  const std::vector<std::string> exits = Sorted(t.log.begin() + 2, t.log.end());
  // The first 16 characters are the whole text up to the step number, which this test does not
  // predict for the exits.
  EXPECT_EQ(exits[0].substr(0, 16), "Crate: exit Gate");
  EXPECT_EQ(exits[1].substr(0, 16), "Gate: exit Crate");
  EXPECT_LT(t.crate->GetTransform().Position().y, -1.5f) << "a trigger pushes nothing";
  EXPECT_EQ(t.World().TriggerOverlapCount(), 0u);
}

TEST(Physics3DTriggers, AVolumeThatCodeMovesThroughAStaticColliderEntersAndExits) {
  // A blade: a trigger with no Rigidbody, swept by code across a static block.
  PhysicsScene p;
  std::vector<std::string> log;
  SceneObject& block = p.Object("Block", {0, 0, 0});
  block.AddComponent<BoxCollider>();
  SceneObject& blade = p.Object("Blade", {-3, 0, 0});
  auto& volume = blade.AddComponent<BoxCollider>();
  volume.size = {0.1f, 2, 2};
  volume.isTrigger = true;
  // The blade alone has a recorder, so the log has one fixed order and needs no sorting.
  auto& recorder = blade.AddComponent<Recorder>();
  recorder.log = &log;
  recorder.steps = &p.steps;
  for (int i = 0; i < 60; ++i) {
    blade.GetTransform().SetPosition({-3 + 0.1f * static_cast<float>(i + 1), 0, 0});
    p.Steps(1);
  }
  // Put at x = -3 + 0.1 k before step k: it first overlaps the block (x in [-0.5, 0.5]) at
  // x = -0.5 (step 25, its half-thickness 0.05 past the near face) and is first clear at
  // x = 0.6 (step 36). The overlaps are seen at the poses code gave before the step.
  EXPECT_EQ(log, (std::vector<std::string>{"Blade: enter Block after step 25", "Blade: exit Block after step 36"}));
}

TEST(Physics3DTriggers, AHandlerMayDestroyTheOtherCollider) {
  // Both sides would destroy the other, each before its recorder hears: whichever side is told
  // first destroys the other, and nothing more is told to or about the destroyed one.
  int calls = 0;
  TriggerScene t(&calls);
  // The scene's raw pointers would dangle once an object is destroyed, while a Ref then gives
  // null.
  const engine::Ref<SceneObject> gate(t.gate);
  const engine::Ref<SceneObject> crate(t.crate);
  t.Steps(100);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(t.log.empty()) << "the recorders come after the destroyers: the other side was gone";
  // Comparing the two null checks with != is an exclusive or: it fails if both survived and also
  // if both were destroyed.
  EXPECT_NE(gate.Get() == nullptr, crate.Get() == nullptr) << "exactly one was destroyed";
  EXPECT_EQ(t.World().BodyCount(), 1u) << "the destroyed one's body went with it";
  EXPECT_EQ(t.World().TriggerOverlapCount(), 0u);
}

TEST(Physics3DTriggers, ADisabledTriggerEndsItsOverlapsAndABodyAtRestInsideStaysInOnce) {
  TriggerScene t;
  // The floor's top is at -1.2, so the crate rests with its centre at -0.7 and spans -1.2 to -0.2.
  // The volume starts at -1, which leaves most of the crate inside.
  auto& floor = t.Object("Floor", {0, -1.7f, 0});  // its top 0.2 below the volume
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  t.Steps(200);
  ASSERT_EQ(t.log.size(), 2u) << "the crate rests partly inside the volume: one enter each, no exit";
  // Just the collider is disabled. The gate's recorder stays enabled and still hears its own exit.
  t.gate->GetComponent<BoxCollider>()->SetEnabled(false);
  t.Steps(1);
  ASSERT_EQ(t.log.size(), 4u);
  EXPECT_EQ(Sorted(t.log.begin() + 2, t.log.end()),
            (std::vector<std::string>{"Crate: exit Gate after step 201", "Gate: exit Crate after step 201"}));
}

TEST(Physics3DWorld, TheSameStartGivesTheSameStateHash) {
  // Each run builds its own scene and world, so nothing carries over from one to the next.
  const auto run = [](float x) {
    PhysicsScene p;
    p.Table();
    // The spheres are 1 unit wide, 1.2 apart in height and shifted by 0.3 each, so they start
    // clear of one another and land off centre.
    for (int i = 0; i < 5; ++i) {
      SceneObject& piece =
          p.Object("Piece", {x + 0.3f * static_cast<float>(i), 1.0f + 1.2f * static_cast<float>(i), 0});
      piece.GetTransform().SetEulerAngles({10.0f * static_cast<float>(i), 20, 0});
      piece.AddComponent<Rigidbody>();
      piece.AddComponent<MeshCollider>().mesh = engine::mesh::UvSphere({.radius = 0.5f, .segments = 12, .rings = 6});
    }
    p.Steps(120);
    return p.World().StateHash();
  };
  EXPECT_EQ(run(0), run(0));
  // A shift of a thousandth must change the hash; without this check a constant hash would pass.
  EXPECT_NE(run(0), run(0.001f));
}

}  // namespace
