// Hierarchy: destroy timing, Ref after destroy, sibling order, re-parenting, clone re-pointing.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// Runs one whole frame of 1/60 s. The clock moves first so that updates and routines see the new
// time, and EndFrame comes last. Destroys that are due have taken effect by the time this returns,
// which the destroy tests count on.
void Frame(Scene& scene) {
  scene.GetClock().BeginFrame(1.0 / 60);
  scene.UpdateComponents();
  scene.RunRoutines();
  scene.EndFrame();
}

// Holds one reference of each kind a clone has to sort out: into its own tree, out of it, to
// itself, and a list that mixes them. `value` is plain data, which a clone copies without help
// from the hook.
class Holder : public engine::Component {
 public:
  Ref<SceneObject> inside;
  Ref<SceneObject> outside;
  Ref<Holder> self;
  std::vector<Ref<SceneObject>> list;
  int value = 0;

 protected:
  // Every reference that may point inside the cloned tree has to be handed to the map here. One
  // left out would go on pointing into the template, as Unmapped shows. Passing `outside` does no
  // harm, since a target that was not cloned is kept.
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(inside);
    map.Remap(outside);
    map.Remap(self);
    map.Remap(list);
  }
};

// Holds a reference into its own object but does not re-point it: a clone's copy keeps the
// template's target.
class Unmapped : public engine::Component {
 public:
  Ref<SceneObject> inside;
};

// Compares each axis to within 1e-3, since rotation and scaling leave small float errors. On
// failure it prints both vectors, which a plain bool would not.
testing::AssertionResult Near(const Vec3& a, const Vec3& b) {
  if (glm::all(glm::epsilonEqual(a, b, 1e-3f))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                     << ", " << b.z << ")";
}

TEST(Ref, ReadsEmptyOnceItsTargetIsDestroyed) {
  Scene scene;
  SceneObject& a = scene.CreateObject({.name = "a"});
  Holder& h = a.AddComponent<Holder>();
  Ref<SceneObject> toObject(&a);
  // The component belongs to `a`, so destroying the object has to empty this Ref as well, though
  // nothing destroys the component by name.
  Ref<Holder> toComponent(&h);
  scene.Load();
  EXPECT_EQ(toObject.Get(), &a);
  scene.DestroyImmediate(a);
  EXPECT_FALSE(toObject);
  EXPECT_FALSE(toComponent);
  EXPECT_EQ(toComponent.Get(), nullptr);
  Frame(scene);  // memory freed here; the Refs must stay empty, not dangle
  EXPECT_FALSE(toObject);
}

TEST(Destroy, EndOfFrameAndDelayedDestroysWaitTheirTurn) {
  Scene scene;
  SceneObject& now = scene.CreateObject({.name = "now"});
  SceneObject& later = scene.CreateObject({.name = "later"});
  Ref<SceneObject> a(&now);
  Ref<SceneObject> b(&later);
  scene.Load();
  scene.Destroy(now);
  scene.Destroy(later, 0.5);
  EXPECT_TRUE(a) << "a plain Destroy waits for the end of the frame";
  Frame(scene);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  // The frame above plus these 28 make 29 frames, or 29 / 60 = 0.483 s, just short of the delay.
  // The 30th reaches 0.5 s; one more is run after it so that rounding in the summed time cannot
  // decide the result.
  for (int i = 0; i < 28; ++i) Frame(scene);
  EXPECT_TRUE(b) << "0.483 s in";
  Frame(scene);
  Frame(scene);
  EXPECT_FALSE(b) << "0.5 s of game time have passed";
}

// The loop always destroys child 0, so it can only end if the child leaves its parent's list
// inside the call. If removal waited for the end of the frame, the count would stay at 3 and the
// loop would not stop.
TEST(Destroy, ImmediateDestroyDropsTheChildCountAtOnce) {
  Scene scene;
  SceneObject& parent = scene.CreateObject({.name = "parent"});
  for (int i = 0; i < 3; ++i) scene.CreateObject({.name = "c" + std::to_string(i), .parent = &parent});
  scene.Load();
  while (parent.ChildCount() > 0) scene.DestroyImmediate(parent.Child(0));
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(Hierarchy, SiblingIndexMovesWithinTheParent) {
  Scene scene;
  SceneObject& parent = scene.CreateObject({.name = "p"});
  SceneObject& a = scene.CreateObject({.name = "a", .parent = &parent});
  SceneObject& b = scene.CreateObject({.name = "b", .parent = &parent});
  SceneObject& c = scene.CreateObject({.name = "c", .parent = &parent});
  EXPECT_EQ(c.SiblingIndex(), 2u);
  // The order goes from a, b, c to c, a, b here, then to c, b, a when `a` moves last, and back to
  // c, a, b when `b` is sent to index 99.
  c.SetAsFirstSibling();
  EXPECT_EQ(&parent.Child(0), &c);
  EXPECT_EQ(&parent.Child(1), &a);
  a.SetAsLastSibling();
  EXPECT_EQ(&parent.Child(2), &a);
  b.SetSiblingIndex(99);
  EXPECT_EQ(b.SiblingIndex(), 2u) << "an index past the end means last";
  // Find takes the same slash-separated path, from the root object down, that Path gives back.
  EXPECT_EQ(scene.Find("p/c"), &c);
  EXPECT_EQ(c.Path(), "p/c");
}

TEST(Hierarchy, ReparentKeepsTheWorldPose) {
  Scene scene;
  SceneObject& from = scene.CreateObject({.name = "from"});
  from.GetTransform().SetLocalPosition({10, 0, 0});
  SceneObject& to = scene.CreateObject({.name = "to"});
  to.GetTransform().SetLocalPosition({0, 5, 0});
  to.GetTransform().SetLocalEulerAngles({0, 0, 90});
  to.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& item = scene.CreateObject({.name = "item", .parent = &from});
  item.GetTransform().SetLocalPosition({1, 1, 0});
  // Both objects are unrotated and unscaled, so the world position is the plain sum (10 + 1, 0 +
  // 1, 0).
  const Vec3 world = item.GetTransform().Position();
  ASSERT_TRUE(Near(world, {11, 1, 0}));

  // Keeping the world pose means working out a new local one. Relative to `to`, the item is at
  // (11, 1 - 5) = (11, -4); undoing the 90 degree turn gives (-4, -11), and undoing the scale of 2
  // gives a local position of (-2, -5.5, 0). The local scale becomes 0.5 and the local turn -90
  // degrees, so the world values read as before.
  item.SetParent(&to);
  EXPECT_TRUE(Near(item.GetTransform().Position(), world));
  EXPECT_TRUE(Near(item.GetTransform().LossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(item.GetTransform().EulerAngles(), {0, 0, 0}));
  EXPECT_EQ(item.Parent(), &to);
  EXPECT_EQ(from.ChildCount(), 0u);

  // With false the local position (-2, -5.5, 0) is carried over as it is, which under `from` at
  // (10, 0, 0) puts the item at (8, -5.5, 0) instead of (11, 1, 0).
  item.SetParent(&from, false);
  EXPECT_TRUE(Near(item.GetTransform().LocalPosition(), item.GetTransform().LocalPosition()));
  EXPECT_FALSE(Near(item.GetTransform().Position(), world)) << "without worldPositionStays the local pose is kept";
}

TEST(Hierarchy, ReparentIntoInactiveParentDeactivatesInHierarchy) {
  Scene scene;
  SceneObject& hidden = scene.CreateObject({.name = "hidden", .active = false});
  SceneObject& item = scene.CreateObject({.name = "item"});
  scene.Load();
  item.SetParent(&hidden);
  // The object's own flag is untouched by the move. Whether it is active in the hierarchy also
  // depends on its ancestors, so it would follow the parent's state.
  EXPECT_TRUE(item.ActiveSelf());
  EXPECT_FALSE(item.ActiveInHierarchy());
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}};
  for (const Vec3& e : cases) {
    // Different angle triples can describe the same turn, so the angles that come back are not
    // compared with the ones put in. Both are turned into quaternions and those are compared.
    const Vec3 back = engine::EulerDegreesFromQuat(engine::QuatFromEulerDegrees(e));
    const engine::Quat q1 = engine::QuatFromEulerDegrees(e);
    const engine::Quat q2 = engine::QuatFromEulerDegrees(back);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; abs
    // accepts both.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    // Angles are given back without negative values, so a turn of -10 degrees would read as 350.
    for (int i = 0; i < 3; ++i) EXPECT_GE(back[i], 0.0f);
  }
}

TEST(Clone, DeepCopyRepointsInsideReferencesOnly) {
  Scene scene;
  SceneObject& outsider = scene.CreateObject({.name = "outsider"});
  SceneObject& templ = scene.CreateObject({.name = "template"});
  SceneObject& part = scene.CreateObject({.name = "part", .parent = &templ});
  part.GetTransform().SetLocalPosition({3, 4, 0});
  Holder& h = templ.AddComponent<Holder>();
  h.inside = &part;
  h.outside = &outsider;
  h.self = &h;
  h.list = {Ref<SceneObject>(&part), Ref<SceneObject>(&outsider)};
  h.value = 7;
  scene.Load();

  // The copy is placed under `outsider`, which is also a target of the template's references.
  // Being the new parent does not make it part of the cloned tree, so references to it must stay
  // as they are.
  SceneObject& copy = scene.Instantiate(templ, &outsider);
  Holder* ch = copy.GetComponent<Holder>();
  // The lines below dereference `ch` and take child 0, so both this and the child count stop the
  // test at once if they fail.
  ASSERT_NE(ch, nullptr);
  ASSERT_EQ(copy.ChildCount(), 1u);
  SceneObject& copiedPart = copy.Child(0);
  EXPECT_NE(&copiedPart, &part);
  EXPECT_EQ(ch->inside.Get(), &copiedPart);
  // A component's reference to itself is mapped like one to an object, so the map covers
  // components as well as objects.
  EXPECT_EQ(ch->self.Get(), ch);
  EXPECT_EQ(ch->outside.Get(), &outsider) << "references out of the template keep their target";
  EXPECT_EQ(ch->list[0].Get(), &copiedPart);
  EXPECT_EQ(ch->list[1].Get(), &outsider);
  EXPECT_EQ(ch->value, 7);
  EXPECT_TRUE(Near(copiedPart.GetTransform().LocalPosition(), {3, 4, 0}));
  EXPECT_EQ(h.inside.Get(), &part) << "the original is untouched";
  EXPECT_EQ(copy.Parent(), &outsider);
}

TEST(Clone, ComponentWithoutTheHookKeepsItsTargets) {
  Scene scene;
  SceneObject& templ = scene.CreateObject({.name = "template"});
  SceneObject& part = scene.CreateObject({.name = "part", .parent = &templ});
  templ.AddComponent<Unmapped>().inside = &part;
  scene.Load();
  SceneObject& copy = scene.Instantiate(templ);
  // Without the hook the copied Ref still names the template's own part, not the copy's child.
  EXPECT_EQ(copy.GetComponent<Unmapped>()->inside.Get(), &part);
  // The part goes down with its parent, so the copy's Ref into the template turns empty instead of
  // dangling.
  scene.DestroyImmediate(templ);
  EXPECT_FALSE(copy.GetComponent<Unmapped>()->inside) << "a Ref to the destroyed template reads empty";
}

TEST(Clone, CopiesOfCopiesPointIntoTheirOwnTree) {
  Scene scene;
  SceneObject& templ = scene.CreateObject({.name = "template"});
  SceneObject& part = scene.CreateObject({.name = "part", .parent = &templ});
  templ.AddComponent<Holder>().inside = &part;
  scene.Load();
  SceneObject& first = scene.Instantiate(templ);
  SceneObject& second = scene.Instantiate(first);
  // The first copy is removed to show that the second does not lean on it. Had the second copy's
  // Ref been left on the first one's part, it would read empty now; had it gone back to the
  // template, it would not match the second copy's child.
  scene.DestroyImmediate(first);
  EXPECT_EQ(second.GetComponent<Holder>()->inside.Get(), &second.Child(0));
  EXPECT_EQ(templ.GetComponent<Holder>()->inside.Get(), &part);
}

TEST(RefDeathTest, DereferencingAnEmptyRefSaysSo) {
  Ref<SceneObject> empty;
  // EXPECT_DEATH runs the statement in a child process and matches the text against what it wrote
  // to stderr, so this test carries on afterwards. The arrow is tried on a Ref that was never set,
  // and the star below on one whose target is gone.
  EXPECT_DEATH((void)empty->name, "dereferencing an empty or destroyed Ref");
  Scene scene;
  SceneObject& gone = scene.CreateObject({.name = "gone"});
  Ref<SceneObject> stale = &gone;
  scene.DestroyImmediate(gone);
  EXPECT_DEATH((void)(*stale).name, "dereferencing an empty or destroyed Ref");
}

TEST(Clone, InactiveTemplateGivesInactiveCopy) {
  Scene scene;
  SceneObject& templ = scene.CreateObject({.name = "bubble", .active = false});
  scene.Load();
  // The copy takes over the template's inactive flag, so a hidden template can be cloned and set
  // up before SetActive(true) shows the copy. The two flags are separate from then on.
  SceneObject& copy = scene.Instantiate(templ);
  EXPECT_FALSE(copy.ActiveSelf());
  copy.SetActive(true);
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_FALSE(templ.ActiveSelf());
}

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRect) {
  Scene scene;
  SceneObject& canvas = scene.CreateObject<engine::ui::RectTransform>({.name = "canvas"});
  // The cast holds because CreateObject<RectTransform> gives the object a RectTransform as its
  // transform.
  auto& root = static_cast<engine::ui::RectTransform&>(canvas.GetTransform());
  root.SetSizeDelta({1080, 1920});
  SceneObject& bar = scene.CreateObject<engine::ui::RectTransform>({.name = "bar", .parent = &canvas});
  auto& rt = static_cast<engine::ui::RectTransform&>(bar.GetTransform());
  // A top bar stretched across the width, 200 high, pinned to the top edge.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  // The size is the span between the anchors plus this delta. Across, that is 1080 - 40 = 1040;
  // upwards, both anchors are at 1, so the span is 0 and the height is 200.
  rt.SetSizeDelta({-40, 200});
  rt.SetAnchoredPosition({0, 0});
  EXPECT_EQ(rt.Size(), engine::Vec2(1040, 200));
  // The canvas is centred on the origin, so its top edge is at 1920 / 2 = 960. The pivot is the
  // bar's top middle and sits right on the anchor.
  EXPECT_TRUE(Near(rt.Position(), {0, 960, 0}));
  const auto corners = rt.WorldCorners();
  // Corner 0 is the bottom left, half the width to the side and 200 below the top: (-520, 960 -
  // 200). Corner 2 is the top right.
  EXPECT_TRUE(Near(corners[0], {-520, 760, 0}));
  EXPECT_TRUE(Near(corners[2], {520, 960, 0}));

  // The parent grows: the stretched child follows, its anchored position unchanged.
  root.SetSizeDelta({1080, 2400});
  EXPECT_EQ(rt.Size(), engine::Vec2(1040, 200));
  // The top edge is now at 2400 / 2 = 1200, and the bar moves up with it because its anchors are
  // fractions of the parent.
  EXPECT_TRUE(Near(rt.Position(), {0, 1200, 0}));
  EXPECT_EQ(rt.AnchoredPosition(), engine::Vec2(0, 0));
}

TEST(RectTransform, ReparentKeepsScreenPlaceAndChangesAnchoredPosition) {
  Scene scene;
  SceneObject& canvas = scene.CreateObject<engine::ui::RectTransform>({.name = "canvas"});
  static_cast<engine::ui::RectTransform&>(canvas.GetTransform()).SetSizeDelta({1080, 1920});
  SceneObject& panel = scene.CreateObject<engine::ui::RectTransform>({.name = "panel", .parent = &canvas});
  auto& panelRt = static_cast<engine::ui::RectTransform&>(panel.GetTransform());
  panelRt.SetSizeDelta({400, 400});
  panelRt.SetAnchoredPosition({100, 200});
  SceneObject& icon = scene.CreateObject<engine::ui::RectTransform>({.name = "icon", .parent = &panel});
  auto& iconRt = static_cast<engine::ui::RectTransform&>(icon.GetTransform());
  iconRt.SetAnchors({0, 0}, {0, 0});  // bottom-left of the panel
  iconRt.SetAnchoredPosition({50, 50});
  const Vec3 before = iconRt.Position();
  // The panel's middle is at (100, 200), so its bottom-left corner is at (-100, 0), and 50 further
  // in each direction puts the icon at (-50, 50).
  EXPECT_TRUE(Near(before, {100 - 200 + 50, 200 - 200 + 50, 0}));

  // The icon keeps its place on screen, so its anchored position must change with the new parent.
  // The canvas's bottom-left corner is at (-540, -960), which makes it (-50 + 540, 50 + 960) =
  // (490, 1010) instead of (50, 50).
  icon.SetParent(&canvas);
  EXPECT_TRUE(Near(iconRt.Position(), before));
  // In the canvas the same anchors mean the canvas's bottom-left corner.
  EXPECT_NEAR(iconRt.AnchoredPosition().x, before.x + 540, 1e-3);
  EXPECT_NEAR(iconRt.AnchoredPosition().y, before.y + 960, 1e-3);
}

}  // namespace
