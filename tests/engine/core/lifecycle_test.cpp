// Lifecycle order of components: load, enable, start, update, disable, destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"

namespace {

using engine::Scene;
using engine::SceneObject;

// Shared by all probes, since they are built inside the scene and have no other route to the
// fixture. It is null outside a running Lifecycle test, and a probe that finds it null records
// nothing.
std::vector<std::string>* gLog = nullptr;

// Turns each lifecycle hook into one "tag:hook" entry, for example "a:load", so a test can compare
// the exact order of calls across several components with a single vector.
class Probe : public engine::Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  Probe(const Probe&) = default;

 protected:
  void OnLoad() override { Log("load"); }
  void OnEnable() override { Log("enable"); }
  void OnStart() override { Log("start"); }
  void OnUpdate() override { Log("update"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }

 private:
  void Log(const char* what) {
    if (gLog != nullptr) gLog->push_back(tag_ + ":" + what);
  }
  std::string tag_;
};

// Owns a fresh scene and log for each test. GoogleTest runs TearDown before it destroys the
// fixture, so hooks that run while the scene member is being destroyed find gLog null and write
// nothing.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  // Plays one frame of a sixtieth of a second in a fixed order: the clock moves first, then
  // components update, then routines run, then the frame is closed.
  void Frame() {
    scene.GetClock().BeginFrame(1.0 / 60);
    scene.UpdateComponents();
    scene.RunRoutines();
    scene.EndFrame();
  }
  // Hands over the entries and leaves the log empty, so each expectation sees just what happened
  // since the previous Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  Scene scene;
};

using Log = std::vector<std::string>;

// The child b is created after a. Both loads come before either enable, and both starts wait for
// the first frame, where they come before either update.
TEST_F(Lifecycle, SceneLoad_EveryLoadRunsBeforeAnyStart) {
  SceneObject& a = scene.CreateObject({.name = "a"});
  a.AddComponent<Probe>("a");
  SceneObject& b = scene.CreateObject({.name = "b", .parent = &a});
  b.AddComponent<Probe>("b");
  EXPECT_TRUE(Take().empty()) << "nothing runs before the scene loads";

  scene.Load();
  EXPECT_EQ(Take(), (Log{"a:load", "b:load", "a:enable", "b:enable"}));
  Frame();
  EXPECT_EQ(Take(), (Log{"a:start", "b:start", "a:update", "b:update"}));
  Frame();
  EXPECT_EQ(Take(), (Log{"a:update", "b:update"}));
}

TEST_F(Lifecycle, InactiveObject_IsLoadedAtItsFirstActivation) {
  SceneObject& panel = scene.CreateObject({.name = "panel", .active = false});
  panel.AddComponent<Probe>("p");
  scene.Load();
  Frame();
  EXPECT_TRUE(Take().empty());

  // Activation runs load and enable at once, without waiting for a frame; start is left to the
  // next Frame.
  panel.SetActive(true);
  EXPECT_EQ(Take(), (Log{"p:load", "p:enable"}));
  Frame();
  EXPECT_EQ(Take(), (Log{"p:start", "p:update"}));

  // Switching off and on with no frame in between still logs both hooks, so the two calls don't
  // cancel out.
  panel.SetActive(false);
  panel.SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Log{"p:disable", "p:enable", "p:update"})) << "load and start happen once only";
}

TEST_F(Lifecycle, ActiveInHierarchy_FollowsEveryAncestor) {
  SceneObject& root = scene.CreateObject({.name = "root"});
  SceneObject& mid = scene.CreateObject({.name = "mid", .parent = &root});
  SceneObject& leaf = scene.CreateObject({.name = "leaf", .parent = &mid});
  leaf.AddComponent<Probe>("leaf");
  scene.Load();
  Take();

  // The leaf's own flag stays true while an ancestor is off, yet its component is disabled through
  // two levels of parents.
  root.SetActive(false);
  EXPECT_TRUE(leaf.ActiveSelf());
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  EXPECT_EQ(Take(), (Log{"leaf:disable"}));

  // The leaf is already disabled, so switching mid off adds no second disable. Switching root back
  // on can't enable it either, because mid now blocks the chain.
  mid.SetActive(false);
  root.SetActive(true);
  EXPECT_FALSE(leaf.ActiveInHierarchy()) << "mid is still inactive";
  EXPECT_TRUE(Take().empty());
  mid.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  EXPECT_EQ(Take(), (Log{"leaf:enable"}));
}

TEST_F(Lifecycle, DisabledComponent_SkipsUpdatesButKeepsItsObjectActive) {
  SceneObject& a = scene.CreateObject({.name = "a"});
  Probe& probe = a.AddComponent<Probe>("a");
  scene.Load();
  Frame();
  Take();
  // This switches the component, not its object. Enabling it again leads to enable and update but
  // no second start, as it started in the first frame.
  probe.SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), (Log{"a:disable"}));
  probe.SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Log{"a:enable", "a:update"}));
}

TEST_F(Lifecycle, AddComponentAfterLoad_LoadsAtOnceAndStartsNextFrame) {
  SceneObject& a = scene.CreateObject({.name = "a"});
  scene.Load();
  // The scene is already loaded, so load and enable run inside AddComponent, before it returns.
  a.AddComponent<Probe>("late");
  EXPECT_EQ(Take(), (Log{"late:load", "late:enable"}));
  Frame();
  EXPECT_EQ(Take(), (Log{"late:start", "late:update"}));
}

TEST_F(Lifecycle, Destroy_DisablesThenDestroysChildrenFirst) {
  SceneObject& a = scene.CreateObject({.name = "a"});
  a.AddComponent<Probe>("a");
  SceneObject& b = scene.CreateObject({.name = "b", .parent = &a});
  b.AddComponent<Probe>("b");
  scene.Load();
  Frame();
  Take();
  // Each object finishes its disable and destroy before its parent begins. The reference a must
  // not be used after this call.
  scene.DestroyImmediate(a);
  EXPECT_EQ(Take(), (Log{"b:disable", "b:destroy", "a:disable", "a:destroy"}));
  EXPECT_EQ(scene.RootCount(), 0u);
  Frame();
  EXPECT_TRUE(Take().empty()) << "destroyed components never update again";
}

// The object is never active, so its component never gets load; destroying it then logs neither
// disable nor destroy.
TEST_F(Lifecycle, NeverLoadedComponent_GetsNoDestroy) {
  SceneObject& hidden = scene.CreateObject({.name = "hidden", .active = false});
  hidden.AddComponent<Probe>("h");
  scene.Load();
  scene.DestroyImmediate(hidden);
  EXPECT_TRUE(Take().empty());
}

// The child's component is added before the parent's, although the parent object was created
// first. The order therefore follows the adding of components, not the creation of objects.
TEST_F(Lifecycle, UpdatesRunInCreationOrder_NotHierarchyOrder) {
  SceneObject& parent = scene.CreateObject({.name = "parent"});
  SceneObject& child = scene.CreateObject({.name = "child", .parent = &parent});
  child.AddComponent<Probe>("first");
  parent.AddComponent<Probe>("second");
  scene.Load();
  Frame();
  Take();
  Frame();
  EXPECT_EQ(Take(), (Log{"first:update", "second:update"}));
}

}  // namespace

namespace {

// Checks that a complete set of references passes silently, and that a failing check reports all
// the missing ones, not just the first.
TEST(RequiredRefs, EachMissingFieldIsLoggedWithTheObjectsPath) {
  std::vector<std::string> errors;
  // The sink holds a reference to the local errors vector, so it has to be removed before this
  // test returns.
  engine::device::SetLogSink([&errors](engine::device::Level level, std::string_view message) {
    if (level == engine::device::Level::Error) errors.emplace_back(message);
  });
  engine::Scene scene;
  engine::SceneObject& panel = scene.CreateObject({.name = "Canvas"});
  engine::SceneObject& screen = scene.CreateObject({.name = "SortApp", .parent = &panel});
  auto& component = screen.AddComponent<engine::Component>();
  engine::Ref<engine::SceneObject> set = &panel;
  engine::Ref<engine::SceneObject> unset;
  EXPECT_TRUE(engine::CheckRequiredRefs(component, "Minigame_SortApp", {engine::Required("groupParent", set)}));
  EXPECT_TRUE(errors.empty());
  // One set reference, one unset reference and one plain false give two errors, in the order of
  // the list. The path joins the parent's and the object's names: "Canvas/SortApp".
  EXPECT_FALSE(engine::CheckRequiredRefs(
      component, "Minigame_SortApp",
      {engine::Required("groupParent", set), engine::Required("movingIcon", unset), engine::Required("sprites", false)}));
  engine::device::SetLogSink({});
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Canvas/SortApp (Minigame_SortApp): required reference 'movingIcon' is not set",
                        "Canvas/SortApp (Minigame_SortApp): required reference 'sprites' is not set"}));
}

}  // namespace
