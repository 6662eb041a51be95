// The 2D physics world: bodies by id, shapes, the fixed step with its write-back and its events
// delivered after the step, queries and layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/device/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/handlers.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/world.h"
#include "engine/time/clock.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace engine::physics2d;

constexpr double kStep = engine::Clock::kFixedDeltaTime;

/// A bare scene with its physics world, stepped by hand.
class PhysicsScene {
 public:
  // The scene is loaded while still empty; the tests then add their objects to a scene that is
  // already running.
  PhysicsScene() { scene.Load(); }

  SceneObject& Object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject({.name = name, .parent = parent, .active = true});
    // The position is local, so with a parent it is relative to that parent; without one it is the
    // world position.
    o.GetTransform().SetLocalPosition(position);
    return o;
  }
  /// A static floor: a 20 × 1 box whose top is at y = 0.
  SceneObject& Floor() {
    // The centre at y = -0.5 and a height of 1 put the top at 0, so a default ball of radius 0.5
    // rests with its centre at y = 0.5. The floor spans x from -10 to 10. It has no rigidbody and
    // does not move.
    SceneObject& floor = Object("Floor", {0, -0.5f, 0});
    floor.AddComponent<BoxCollider2D>().size = {20, 1};
    return floor;
  }
  SceneObject& Ball(const std::string& name, Vec3 position, float radius = 0.5f) {
    SceneObject& ball = Object(name, position);
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().radius = radius;
    return ball;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) World().Step(kStep);
  }
  engine::physics2d::World& World() { return World::Of(scene); }

  engine::Scene scene;
};

/// Records the events its object hears, with the number of steps the world had taken.
class Recorder : public engine::Component, public CollisionHandler2D, public TriggerHandler2D {
 public:
  // Has to be set right after the component is added, since Add writes through it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override { Add("collision enter " + c.other->Owner().name); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("collision exit " + c.other->Owner().name); }
  void OnTriggerEnter2D(Collider2D& other) override { Add("trigger enter " + other.Owner().name); }
  void OnTriggerExit2D(Collider2D& other) override { Add("trigger exit " + other.Owner().name); }

 private:
  // The listener comes first and the other object second: "Ball: trigger enter Zone" is what the
  // ball heard about the zone.
  void Add(const std::string& what) { log->push_back(Owner().name + ": " + what); }
};

TEST(PhysicsWorld, ABallFallsOntoTheFloorAndItsObjectFollowsItAfterEveryStep) {
  PhysicsScene p;
  p.Floor();
  SceneObject& ball = p.Ball("Ball", {1, 3, 7});
  p.Steps(1);
  EXPECT_LT(ball.GetTransform().Position().y, 3.0f) << "the object took the body's pose after the step";
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().z, 7.0f) << "z is the object's own";
  // Enough steps for the 2.5 unit fall, the settling and the quiet time a body needs before it
  // goes to sleep, which is checked last.
  p.Steps(150);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f) << "resting on the floor's top";
  EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 1e-3f);
  EXPECT_FALSE(ball.GetComponent<Rigidbody2D>()->IsAwake()) << "a body at rest goes to sleep";
}

TEST(PhysicsWorld, CodeThatMovesAnObjectMovesItsBodyBeforeTheNextStep) {
  PhysicsScene p;
  SceneObject& wall = p.Object("Wall", {0, 0, 0});
  wall.AddComponent<BoxCollider2D>();
  SceneObject& ball = p.Ball("Ball", {0, 5, 0});
  // Without gravity the ball stays exactly where it is put, so its position after the step can be
  // compared for equality.
  ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  p.Steps(1);

  ball.GetTransform().SetPosition({4, 2, 0});
  wall.GetTransform().SetPosition({-3, 0, 0});
  // Moving a transform does not touch the body until the next step begins, so the query still
  // finds the wall at the origin, its old place.
  EXPECT_TRUE(p.World().OverlapPoint({0, 0}).size() == 1) << "not before the step";
  p.Steps(1);
  EXPECT_EQ(ball.GetComponent<Rigidbody2D>()->Position(), Vec2(4, 2));
  const auto atWall = p.World().OverlapPoint({-3, 0});
  ASSERT_EQ(atWall.size(), 1u) << "a collider without a rigidbody follows its object too";
  EXPECT_EQ(&atWall[0]->Owner(), &wall);
}

TEST(PhysicsWorld, ContactAndTriggerEventsReachBothObjectsAfterTheStepInOrder) {
  PhysicsScene p;
  std::vector<std::string> log;
  SceneObject& floor = p.Floor();
  floor.AddComponent<Recorder>().log = &log;
  SceneObject& zone = p.Object("Zone", {0, 2, 0});
  auto& zoneBox = zone.AddComponent<BoxCollider2D>();
  zoneBox.isTrigger = true;
  // The zone covers y from 1.75 to 2.25. A ball of radius 0.25 falling from y = 4 enters it near y
  // = 2.5, leaves it near 1.5 and meets the floor at 0.25, which fixes the order of the three
  // pairs of events.
  zoneBox.size = {4, 0.5f};
  zone.AddComponent<Recorder>().log = &log;
  SceneObject& ball = p.Ball("Ball", {0, 4, 0}, 0.25f);
  ball.AddComponent<Recorder>().log = &log;

  p.Steps(200);
  const std::vector<std::string> expected = {
      "Zone: trigger enter Ball", "Ball: trigger enter Zone",    "Zone: trigger exit Ball",
      "Ball: trigger exit Zone",  "Floor: collision enter Ball", "Ball: collision enter Floor",
  };
  // Comparing the whole log also shows that nothing is repeated: the ball stays on the floor for
  // the rest of the 200 steps without a second enter.
  EXPECT_EQ(log, expected);

  log.clear();
  // Deactivating the ball ends its contact between steps. The end is kept and delivered by the
  // next Step, so handlers do not run in the middle of the code that called SetActive.
  ball.SetActive(false);
  EXPECT_TRUE(log.empty()) << "an end caused outside a step waits for the next step";
  p.Steps(1);
  const std::vector<std::string> ended = {"Floor: collision exit Ball"};
  EXPECT_EQ(log, ended) << "the inactive ball's own handler hears nothing";
}

/// Destroys whatever it touches, from inside the event.
class Destroyer : public engine::Component, public TriggerHandler2D {
 public:
  int hits = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++hits;
    // The other object is gone before this handler returns, while the world is still delivering
    // events. The world must check that a collider is still there before it calls that collider's
    // own handlers.
    GetScene().DestroyImmediate(other.Owner());
  }
};

TEST(PhysicsWorld, ACollidersTouchBeginsAndEndsOnceHoweverManyPiecesItIsMadeOf) {
  PhysicsScene p;
  std::vector<std::string> log;
  p.Floor().AddComponent<Recorder>().log = &log;
  // A long, bent stroke: a dozen boxes and discs that land on the floor together.
  SceneObject& line = p.Object("Stroke", {0, 0, 0});
  // Without rotation the stroke falls level, so its four low points at y = 1 reach the floor
  // together. Several pieces then touch at once, and the log must still hold one enter for each
  // object.
  line.AddComponent<Rigidbody2D>().fixedRotation = true;
  auto& edge = line.AddComponent<EdgeCollider2D>();
  edge.edgeRadius = 0.1f;
  edge.SetPoints({{-3, 1}, {-2, 1.3f}, {-1, 1}, {0, 1.3f}, {1, 1}, {2, 1.3f}, {3, 1}});
  line.AddComponent<Recorder>().log = &log;
  p.Steps(120);
  EXPECT_EQ(log, (std::vector<std::string>{"Stroke: collision enter Floor", "Floor: collision enter Stroke"}));
  log.clear();
  // Destroying takes the collider itself away, so there is no other collider left to name in an
  // exit event and the floor is told nothing. Compare the ball below, which is only deactivated.
  p.scene.DestroyImmediate(line);
  p.Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{})) << "the destroyed side is gone, so neither hears of it";

  // Placed at its resting height, touching the floor from the start. The 30 steps let the contact
  // begin, and its enter events are then cleared away.
  SceneObject& ball = p.Ball("Ball", {5, 0.5f, 0});
  p.Steps(30);
  log.clear();
  ball.SetActive(false);  // its body leaves the world, its collider is still there
  p.Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Floor: collision exit Ball"}));
}

TEST(PhysicsWorld, AHandlerMayDestroyTheOtherColliderAndThatColliderHearsNothingMore) {
  PhysicsScene p;
  std::vector<std::string> log;
  SceneObject& zone = p.Object("Zone", {0, 0, 0});
  auto& box = zone.AddComponent<BoxCollider2D>();
  box.isTrigger = true;
  box.size = {10, 10};
  auto& destroyer = zone.AddComponent<Destroyer>();
  // The balls stand at x = -1, 0 and 1 with radius 0.2, so they are apart from each other and well
  // inside the zone. All three are in it from the start, and one handler destroys several objects
  // during the same delivery.
  for (int i = 0; i < 3; ++i)
    p.Ball("Ball" + std::to_string(i), {static_cast<float>(i) - 1, 0, 0}, 0.2f).AddComponent<Recorder>().log = &log;
  p.Steps(3);
  EXPECT_EQ(destroyer.hits, 3);
  EXPECT_TRUE(log.empty()) << "each ball was destroyed before its own side of the event";
  // The zone has no rigidbody, yet it counts as one body, because a lone collider is given a
  // static one.
  EXPECT_EQ(p.World().BodyCount(), 1u) << "only the zone's own static body is left";
}

TEST(PhysicsWorld, BodyIdsCarryAGenerationSoAStaleIdIsIgnored) {
  PhysicsScene p;
  World& world = p.World();
  // The two bodies get different positions so that the checks at the end can tell which of them a
  // call reached.
  const BodyId first = world.CreateBody({.type = BodyType::Dynamic, .position = {1, 1}});
  world.DestroyBody(first);
  const BodyId second = world.CreateBody({.type = BodyType::Dynamic, .position = {2, 2}});
  EXPECT_EQ(second.index, first.index) << "the slot is reused";
  EXPECT_NE(second.generation, first.generation);
  EXPECT_FALSE(world.Exists(first));
  // Both calls name a slot that is in use again. Matched by index alone, the first would give the
  // second body a velocity of (5, 5) and the other would destroy it.
  world.SetVelocity(first, {5, 5});
  world.DestroyBody(first);
  EXPECT_TRUE(world.Exists(second)) << "the stale id reached nothing";
  EXPECT_EQ(world.Velocity(second), Vec2(0, 0));
  EXPECT_EQ(world.Position(second), Vec2(2, 2));
}

TEST(PhysicsWorld, ShapesBox2dCannotTakeAreRefusedWithALogLine) {
  struct Case {
    const char* name;
    Shape shape;
  };
  // Each shape fails for its own reason: no size, no area, too few points or, with nine corners,
  // more than the eight Box2D allows in a polygon. The edge's points are 0.001 apart, close enough
  // to count as one, and a loop needs at least three points.
  const Case cases[] = {
      {"zero radius", CircleShape{.center = {0, 0}, .radius = 0}},
      {"flat box", BoxShape{.center = {0, 0}, .size = {1, 0}, .angle = 0}},
      {"points in a line", PolygonShape{.points = {{0, 0}, {1, 1}, {2, 2}}}},
      {"two points", PolygonShape{.points = {{0, 0}, {1, 0}}}},
      {"nine corners", PolygonShape{.points = {{1, 0},
                                               {0.77f, 0.64f},
                                               {0.17f, 0.98f},
                                               {-0.5f, 0.87f},
                                               {-0.94f, 0.34f},
                                               {-0.94f, -0.34f},
                                               {-0.5f, -0.87f},
                                               {0.17f, -0.98f},
                                               {0.77f, -0.64f}}}},
      {"one-point edge", EdgeShape{.points = {{0, 0}, {0.001f, 0}}, .radius = 0}},
      {"loop of two", ChainShape{.points = {{0, 0}, {1, 0}}, .loop = true}},
  };
  std::vector<std::string> lines;
  // The sink writes into the local list by reference, so it is taken out again at the end, before
  // that list goes away.
  engine::device::SetLogSink([&](engine::device::Level, std::string_view m) { lines.emplace_back(m); });
  PhysicsScene p;
  const BodyId body = p.World().CreateBody({.type = BodyType::Dynamic});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each shape, so the count below means exactly one line per refusal and not a
    // running total.
    lines.clear();
    EXPECT_FALSE(p.World().AddShape(body, {.shape = c.shape}).Valid());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("collider refused"), std::string::npos) << lines[0];
  }
  engine::device::SetLogSink(nullptr);
  // A refused shape must leave nothing behind on the body, which took all of these attempts.
  EXPECT_EQ(p.World().ShapeCount(), 0u);
  p.Steps(2);  // and the world still steps
}

TEST(PhysicsWorld, QueriesFindCollidersByPointCircleAndRayWithinTheirLayers) {
  PhysicsScene p;
  SceneObject& a = p.Object("A", {0, 0, 0});
  a.AddComponent<CircleCollider2D>().radius = 1;
  SceneObject& b = p.Object("B", {3, 0, 0});
  // The layer is set before the collider is added, so the collider starts out on it. Changing it
  // later needs a refresh, as the layer test does for its floor.
  b.layer = 2;
  b.AddComponent<BoxCollider2D>().size = {2, 2};
  SceneObject& edge = p.Object("Edge", {0, 0, 0});
  edge.AddComponent<EdgeCollider2D>().SetPoints({{-5, -3}, {5, -3}});
  // Joins the owners' names in the order found, so "AB" checks the order of the results as well as
  // their number.
  const auto names = [](const std::vector<Collider2D*>& found) {
    std::string out;
    for (const Collider2D* c : found) out += c->Owner().name;
    return out;
  };
  World& world = p.World();
  EXPECT_EQ(names(world.OverlapPoint({0.5f, 0.5f})), "A");
  // B covers x from 2 to 4 and y from -1 to 1. This point is near its corner, where a circle of
  // radius 1 around B's centre would not reach.
  EXPECT_EQ(names(world.OverlapPoint({3.9f, 0.9f})), "B");
  EXPECT_EQ(names(world.OverlapPoint({0, -3})), "") << "an edge has no inside";
  // The circle spans x from 0.9 to 2.1, just past A's right side at 1 and B's left side at 2.
  EXPECT_EQ(names(world.OverlapCircle({1.5f, 0}, 0.6f)), "AB");
  EXPECT_EQ(names(world.OverlapCircle({1.5f, 0}, 0.6f, 1u << 0)), "A") << "layer 2 masked out";
  // The circle reaches down to y = -3.1 and so crosses the line at -3; its top at -1.9 stays clear
  // of A.
  EXPECT_EQ(names(world.OverlapCircle({0, -2.5f}, 0.6f)), "Edge");

  // From x = -5 to A's left side at -1 is a distance of 4, and the normal points back towards the
  // start of the ray.
  const auto hit = world.Raycast({-5, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Owner(), &a);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  // With only layer 2 in the mask the ray goes through A, which is on layer 0, and stops at B's
  // left side at x = 2.
  const auto past = world.Raycast({-5, 0}, {1, 0}, 20, 1u << 2);
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(&past->collider->Owner(), &b);
  EXPECT_NEAR(past->point.x, 2.0f, 1e-4f);
  EXPECT_FALSE(world.Raycast({-5, 0}, {1, 0}, 3.5f).has_value()) << "out of reach";
  // A zero direction cannot be normalised; it must give no hit, not a division by zero.
  EXPECT_FALSE(world.Raycast({-5, 0}, {0, 0}, 10).has_value()) << "no direction";
}

TEST(PhysicsWorld, LayersThatDoNotCollidePassThroughEachOther) {
  PhysicsScene p;
  SceneObject& floor = p.Floor();
  floor.layer = 3;
  // The floor's collider already exists with its old layer, so writing the field is not enough;
  // the collider has to be told to read it again.
  floor.GetComponent<Collider2D>()->RefreshLayer();
  SceneObject& ball = p.Ball("Ball", {0, 1, 0});
  SetLayer(ball, 4);
  p.World().SetLayersCollide(3, 4, false);
  // Asked with the layers the other way round: the rule belongs to the pair, so setting (3, 4)
  // must also answer for (4, 3).
  EXPECT_FALSE(p.World().LayersCollide(4, 3));
  p.Steps(60);
  // Below y = -1 the ball's centre is past the underside of the floor, so it has not merely sunk
  // in.
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f) << "fell through";

  SetLayer(ball, 0);
  ball.GetTransform().SetPosition({0, 1, 0});
  // The speed gained in the first fall would carry over to the new position, so it is cleared for
  // a clean drop. Layers 0 and 3 still collide, as only the pair 3 and 4 was turned off.
  ball.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  p.Steps(100);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f) << "on layer 0 it lands";
}

TEST(PhysicsWorld, AForceActsOverOneStepAndAnImpulseAtOnce) {
  PhysicsScene p;
  SceneObject& a = p.Ball("A", {0, 0, 0});
  SceneObject& b = p.Ball("B", {5, 0, 0});
  // With no gravity and 5 units between them, nothing but the force and the impulse changes the
  // balls' velocities.
  for (SceneObject* o : {&a, &b}) o->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto& ra = *a.GetComponent<Rigidbody2D>();
  auto& rb = *b.GetComponent<Rigidbody2D>();
  const float mass = ra.Mass();
  ASSERT_GT(mass, 0.0f);
  ra.AddForce({500, 0}, ForceMode::Force);
  rb.AddForce({10, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb.Velocity().x, 10 / mass, 1e-4f) << "an impulse changes the velocity at once";
  EXPECT_EQ(ra.Velocity().x, 0.0f) << "a force waits for the step";
  p.Steps(1);
  // A force F over one step adds F × step / mass, while the impulse above added 10 / mass with no
  // step in it.
  EXPECT_NEAR(ra.Velocity().x, 500 * kStep / mass, 1e-3f);
  p.Steps(1);
  // Had the force stayed, the second step would have doubled the velocity.
  EXPECT_NEAR(ra.Velocity().x, 500 * kStep / mass, 1e-3f) << "the force was cleared after its step";
}

TEST(PhysicsWorld, AnInactiveObjectsBodyLeavesTheWorldAndComesBackWithItsState) {
  PhysicsScene p;
  SceneObject& ball = p.Ball("Ball", {0, 0, 0});
  auto& body = *ball.GetComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetVelocity({1, 0});
  p.Steps(10);
  // Taken after ten steps of drifting, so the frozen position differs from the one the object was
  // created at.
  const Vec2 at = body.Position();
  ball.SetActive(false);
  p.Steps(10);
  EXPECT_TRUE(p.World().OverlapPoint(at).empty()) << "out of the world";
  EXPECT_EQ(body.Position(), at) << "and not moving";
  ball.SetActive(true);
  // Checked before another step runs: the velocity has to be back as soon as the object is active.
  EXPECT_EQ(body.Velocity(), Vec2(1, 0)) << "the velocity survived";
  p.Steps(1);
  EXPECT_GT(body.Position().x, at.x);
}

TEST(PhysicsWorld, ACloneGetsABodyOfItsOwn) {
  PhysicsScene p;
  p.Floor();
  SceneObject& original = p.Ball("Ball", {0, 2, 0});
  SceneObject& copy = p.scene.Instantiate(original);
  // The clone starts where the original is; moved 3 units aside, the two do not overlap and push
  // each other away.
  copy.GetTransform().SetPosition({3, 2, 0});
  p.Steps(1);
  EXPECT_TRUE(copy.GetComponent<Rigidbody2D>()->Id().Valid());
  EXPECT_NE(copy.GetComponent<Rigidbody2D>()->Id(), original.GetComponent<Rigidbody2D>()->Id());
  p.Steps(120);
  EXPECT_NEAR(copy.GetTransform().Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(copy.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(original.GetTransform().Position().x, 0.0f, 1e-3f);
  p.scene.DestroyImmediate(original);
  // Destroying the original must free its own body only. A shared body would have gone with it and
  // left just the floor.
  EXPECT_EQ(p.World().BodyCount(), 2u) << "the floor and the copy";
}

TEST(PhysicsWorld, ThickStrokesHaveMassAndLandOnEachOther) {
  PhysicsScene p;
  p.Floor();
  const auto stroke = [&](const std::string& name, float y) -> SceneObject& {
    SceneObject& line = p.Object(name, {0, 0, 0});
    line.AddComponent<Rigidbody2D>();
    auto& edge = line.AddComponent<EdgeCollider2D>();
    edge.edgeRadius = 0.1f;
    // The height is in the points, not in the transform, which starts at y = 0 for both strokes. A
    // stroke drawn at y = 1 that comes to rest at 0.1 has therefore moved its object to -0.9.
    edge.SetPoints({{-1, y}, {0, y + 0.05f}, {1, y}});
    return line;
  };
  SceneObject& lower = stroke("Lower", 1);
  SceneObject& upper = stroke("Upper", 3);
  // The mass comes from the 0.1 radius around the line; a bare line has no area to give it any.
  EXPECT_GT(upper.GetComponent<Rigidbody2D>()->Mass(), 0.0f);
  p.Steps(200);
  // The lower stroke lies on the floor (its points 0.1 above it, give or take its bend); the
  // upper one on it.
  EXPECT_NEAR(lower.GetTransform().Position().y, -0.9f, 0.1f);
  // At rest the lines are two radii apart, 0.2. They were drawn 2 apart, so the transforms differ
  // by 0.2 - 2 = -1.8.
  EXPECT_NEAR(upper.GetTransform().Position().y - lower.GetTransform().Position().y, 0.2f - 2, 0.1f);
}

TEST(PhysicsWorld, ADenselyDrawnStrokeCollidesAsTheFewPiecesItsShapeNeeds) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    std::size_t pieces;
  };
  std::vector<Vec2> straight;
  std::vector<Vec2> vee;
  for (int i = 0; i <= 100; ++i) {
    // The 101 points run from -1 to 1, 0.02 apart. The V has its corner at the origin, where i =
    // 50.
    const float x = -1 + 0.02f * static_cast<float>(i);
    straight.push_back({x, 0});
    vee.push_back({x, std::abs(x)});
  }
  const Case cases[] = {
      {"a straight line of 101 points: one box and the two round ends", straight, 3},
      {"a V: two boxes, the two ends and a disc in its sharp corner", vee, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene p;
    SceneObject& line = p.Object("Line", {0, 0, 0});
    auto& edge = line.AddComponent<EdgeCollider2D>();
    edge.edgeRadius = 0.1f;
    edge.SetPoints(c.points);
    // One outline stands for one piece, so this counts what the points were reduced to.
    EXPECT_EQ(p.World().Outlines().size(), c.pieces);
    // Several pieces of the V cover this point, but the query must list their collider once.
    EXPECT_EQ(p.World().OverlapPoint({0, 0.05f}).size(), 1u) << "solid at its bend";
    EXPECT_TRUE(p.World().OverlapPoint({0, -0.15f}).empty()) << "and no thicker than its radius";
  }
}

TEST(PhysicsWorld, AChainStopsWhatComesFromEitherSideWhicheverWayItsPointsRun) {
  // Box2D's own chain edges stop only what comes from one side of their walk; a floor given
  // left to right must hold a ball as well as one given right to left.
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool loop;
    Vec2 ballAt;
    float gravity;  // y
    float restsAt;  // the ball's y once settled
  };
  const std::vector<Vec2> square{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
  // Reading the same corners from last to first turns the anticlockwise walk into a clockwise one.
  const std::vector<Vec2> squareBackwards(square.rbegin(), square.rend());
  // The ball's radius of 0.5 gives the resting heights: 0.5 above a floor, 0.5 below a ceiling
  // with gravity turned upwards, -2 + 0.5 = -1.5 inside the square and 2 + 0.5 = 2.5 on top of it.
  const Case cases[] = {
      {"floor, left to right", {{-5, 0}, {0, 0}, {5, 0}}, false, {0, 2}, -9.81f, 0.5f},
      {"floor, right to left", {{5, 0}, {0, 0}, {-5, 0}}, false, {0, 2}, -9.81f, 0.5f},
      {"ceiling, left to right", {{-5, 0}, {5, 0}}, false, {0, -2}, 9.81f, -0.5f},
      {"ceiling, right to left", {{5, 0}, {-5, 0}}, false, {0, -2}, 9.81f, -0.5f},
      {"inside a loop, anticlockwise", square, true, {0, 0}, -9.81f, -1.5f},
      {"inside a loop, clockwise", squareBackwards, true, {0, 0}, -9.81f, -1.5f},
      {"on a loop, anticlockwise", square, true, {0, 4}, -9.81f, 2.5f},
      {"on a loop, clockwise", squareBackwards, true, {0, 4}, -9.81f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene p;
    p.World().SetGravity({0, c.gravity});
    auto& chain = p.Object("Chain", {0, 0, 0}).AddComponent<ChainCollider2D>();
    chain.points = c.points;
    chain.loop = c.loop;
    SceneObject& ball = p.Ball("Ball", {c.ballAt.x, c.ballAt.y, 0});
    p.Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, c.restsAt, 0.02f);
  }
}

TEST(PhysicsWorld, TheSameStartAndStepsGiveTheSameStateHash) {
  const auto run = [](int steps) {
    PhysicsScene p;
    p.Floor();
    // The columns are 0.3 apart but the balls are 0.4 wide, so they knock into each other as they
    // pile up. The hash then covers contacts as well as free fall.
    for (int i = 0; i < 12; ++i)
      p.Ball("Ball", {static_cast<float>(i % 4) * 0.3f, 1.0f + static_cast<float>(i) * 0.6f, 0}, 0.2f);
    p.Steps(steps);
    return p.World().StateHash();
  };
  // Each run builds its own scene, so nothing may leak from one world into the next or depend on
  // addresses.
  EXPECT_EQ(run(90), run(90));
  // A single extra step has to change the hash; one that ignored the bodies' motion would pass the
  // check above for nothing.
  EXPECT_NE(run(90), run(91));
}

}  // namespace
