// How tweens end other than by running out: Kill, Kill(true), KillAll, KillTweensOf, destroyed
// and deactivated targets, callbacks that start and kill tweens during Update, and handles that
// outlive their tween or its manager.
#include <memory>
#include <string>

#include "tests/engine/tween/tween_world.h"

namespace tweentest {
namespace {

namespace tween = engine::tween;

// --- Kill and Kill(true) -----------------------------------------------------------------

struct KillCase {
  const char* name;
  // Seconds before the move starts; a kill at 0.5 s falls inside a delay of 1.0.
  double delay;
  // How often the move plays; -1 repeats it without end.
  int loops;
  bool complete;
  // The 7.5 comes from the default OutQuad ease: half way through, 1 - (1 - 0.5)² = 0.75 of the
  // distance is covered.
  float xAfterKill;  // killed 0.5 s after creation, on a 1 s move from 0 to 10
  int completions;
};

// Each setup appears with and without completion, so a row differs from its partner only in what
// Kill is asked to do.
const KillCase kKillCases[] = {
    {"KillStopsWhereItIs", 0, 1, false, 7.5f, 0},
    {"KillCompleteJumpsToTheEnd", 0, 1, true, 10, 1},
    {"KillStopsAnEndlessLoop", 0, -1, false, 7.5f, 0},
    {"KillCompleteEndsAnEndlessLoopAtItsEnd", 0, -1, true, 10, 1},
    {"KillInTheDelayLeavesThePropertyAlone", 1.0, 1, false, 0, 0},
    {"KillCompleteInTheDelayJumpsToTheEnd", 1.0, 1, true, 10, 1},
};

class KillTween : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTween, EndsAtOnceAndCompletesOnlyWhenAsked) {
  const KillCase& c = GetParam();
  SceneObject& body = Body();
  int completed = 0;
  Tween t = tween::LocalMoveX(body.GetTransform(), 10, 1.0).SetDelay(c.delay).SetLoops(c.loops).OnComplete([&] {
    ++completed;
  });
  // The tests count 60 frames to the second, so this is 0.5 s.
  Frames(30);
  t.Kill(c.complete);
  EXPECT_NEAR(X(body), c.xAfterKill, 1e-3);
  EXPECT_EQ(completed, c.completions);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(t.IsComplete(), c.complete);
  // No frame has run since the kill, so the count must drop within Kill itself and not at the next
  // Update.
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // Asks for completion even where the first kill didn't. A tween that was still alive in any way
  // would now jump to 10 and raise the count.
  t.Kill(true);
  // Two seconds cover the longest case, a delay of 1 s plus a move of 1 s.
  Frames(120);
  EXPECT_NEAR(X(body), c.xAfterKill, 1e-3) << "nothing moves after the kill";
  EXPECT_EQ(completed, c.completions) << "a second kill does nothing";
}

INSTANTIATE_TEST_SUITE_P(Tween, KillTween, ::testing::ValuesIn(kKillCases), CaseName());

// A timeline of a move, a callback and a second move, killed half way through the first move.
class KillSequence : public TweenTest, public ::testing::WithParamInterface<bool> {};

// Completing must play the unfinished steps in timeline order within the one Kill call. That is
// why all four log entries carry frame 30, although the second move would normally end at frame
// 120.
TEST_P(KillSequence, KillStopsEverythingInsideAndKillCompletePlaysTheRestToTheEnd) {
  const bool complete = GetParam();
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  TweenSequence seq = tween::Sequence(scene)
                          .Append(tween::LocalMoveX(t, 10, 1.0).OnComplete(Note("moveX")))
                          .AppendCallback(Note("callback"))
                          .Append(tween::LocalMoveY(t, 4, 1.0).OnComplete(Note("moveY")))
                          .OnComplete(Note("sequence"));
  Frames(30);
  seq.Kill(complete);
  if (complete) {
    // Exact comparison is meant here: completing writes the end value itself, not an eased value
    // close to it.
    EXPECT_EQ(X(body), 10.0f);
    EXPECT_EQ(Y(body), 4.0f);
    EXPECT_EQ(log, (Log{"moveX@30", "callback@30", "moveY@30", "sequence@30"}));
  } else {
    EXPECT_NEAR(X(body), 7.5f, 1e-3);
    EXPECT_EQ(Y(body), 0.0f);
    EXPECT_TRUE(log.empty());
  }
  const Vec3 at = t.LocalPosition();
  // The timeline lasts 2 s and was killed at 0.5 s, so three more seconds would expose any step
  // still scheduled.
  Frames(180);
  EXPECT_EQ(t.LocalPosition(), at);
  EXPECT_EQ(log.size(), complete ? 4u : 0u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tween, KillSequence, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Complete" : "Stop"; });

TEST_F(TweenTest, KillAllStopsEveryTweenAndSequenceWithoutCallbacks) {
  SceneObject& a = Body("a");
  SceneObject& b = Widget("b");
  tween::LocalMoveX(a.GetTransform(), 10, 1.0).OnComplete(Note("move"));
  tween::Fade(Img(b), 0, 1.0).SetLoops(-1).OnComplete(Note("fade"));
  tween::Sequence(scene).Append(tween::LocalMoveY(a.GetTransform(), 4, 1.0)).OnComplete(Note("sequence"));
  Frames(30);
  // The sequence counts as one, and the move inside it isn't counted separately.
  ASSERT_EQ(tweens.ActiveCount(), 3u);
  const float x = X(a);
  tweens.KillAll();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Frames(90);
  EXPECT_EQ(X(a), x);
  EXPECT_TRUE(log.empty());
}

// The first completion callback starts a new tween while KillAll is still going through the old
// ones. The newcomer must be neither killed nor completed by that same call, or it would jump to
// -10 at once.
TEST_F(TweenTest, KillAllCompleteEndsEachOnceAndKeepsTweensItsCallbacksStart) {
  SceneObject& a = Body("a");
  SceneObject& b = Widget("b");
  tween::LocalMoveX(a.GetTransform(), 10, 1.0).OnComplete([&] {
    log.push_back("move");
    tween::LocalMoveX(a.GetTransform(), -10, 1.0).OnComplete(Note("back"));
  });
  tween::Fade(Img(b), 0, 1.0).SetLoops(-1).OnComplete(Note("fade"));
  tween::Sequence(scene).Append(tween::LocalMoveY(a.GetTransform(), 4, 1.0)).OnComplete(Note("sequence"));
  Frames(30);
  tweens.KillAll(true);
  // "move" has no frame number because its callback writes to the log directly instead of through
  // Note.
  EXPECT_EQ(log, (Log{"move", "fade@30", "sequence@30"}));
  EXPECT_EQ(X(a), 10.0f);
  EXPECT_EQ(Img(b).color.a, 0.0f);
  EXPECT_EQ(Y(a), 4.0f);
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "the tween started by a callback runs on";
  // The new move was created at frame 30 and lasts 60 frames, hence "back@90".
  Frames(60);
  EXPECT_EQ(X(a), -10.0f);
  EXPECT_EQ(log.back(), "back@90");
}

TEST_F(TweenTest, KillTweensOfAnObjectKillsTweensOnItsComponentsOnly) {
  SceneObject& a = Widget("a");
  SceneObject& b = Widget("b");
  float value = 0;
  Tween move = tween::AnchorPosX(Rt(a), 100, 1.0);
  Tween fade = tween::Fade(Img(a), 0, 1.0);
  // The getter and setter touch only a local variable, so the owner given as the last argument is
  // the sole link between this tween and the object.
  Tween owned = tween::To(
      tweens, [&] { return value; }, [&](float v) { value = v; }, 1, 1.0, engine::Ref<engine::Object>(&a));
  Tween other = tween::Fade(Img(b), 0, 1.0);
  // The fade targets a component of the same object, yet it must survive KillTweensOf because the
  // sequence drives it. Removing it alone would leave a hole in the timeline.
  TweenSequence seq = tween::Sequence(scene).Append(tween::Fade(Group(a), 0, 1.0));
  Frames(10);
  tweens.KillTweensOf(a);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(owned.IsActive());
  EXPECT_TRUE(other.IsActive());
  EXPECT_TRUE(seq.IsActive()) << "a tween inside a sequence is left to its sequence";

  Tween group = tween::Fade(Group(b), 0, 1.0);
  // Given a component instead of an object, the match is narrower: the image and the group sit on
  // the same widget, but only the group's fade ends.
  tweens.KillTweensOf(Group(b), true);
  EXPECT_FALSE(group.IsActive());
  EXPECT_EQ(Group(b).alpha, 0.0f) << "completed";
  EXPECT_TRUE(other.IsActive()) << "the image's tween is not the group's";
}

// --- destroyed targets -------------------------------------------------------------------

// The victim is a widget under a holder; its tween may be alone, in a sequence or a To() owned
// by it. Each destroy must kill the tween on the next Update without touching the victim (the
// sanitizer build catches any read of the freed object) and without its completion callback.
struct DestroyCase {
  const char* name;
  // Starts the tween that depends on the victim and returns its handle. The survivor is for cases
  // that need a second target which stays alive.
  Tween (*play)(TweenWorld& w, SceneObject& victim, SceneObject& survivor);
  // Removes the victim, its holder or just one component. All variants share this signature so
  // that they fit the table, and each ignores what it doesn't need.
  void (*destroy)(TweenWorld& w, SceneObject& holder, SceneObject& victim);
};

Tween Plain(TweenWorld& w, SceneObject& victim, SceneObject&) {
  return tween::AnchorPosX(TweenWorld::Rt(victim), 100, 1.0).OnComplete(w.Note("victim"));
}
// The joined move runs beside the fade on an object that stays alive. The whole sequence must
// still end once the fade's target is gone, so its completion callback never runs.
Tween InSequence(TweenWorld& w, SceneObject& victim, SceneObject& survivor) {
  return tween::Sequence(w.scene)
      .Append(tween::Fade(TweenWorld::Img(victim), 0, 1.0).OnComplete(w.Note("victim fade")))
      .Join(tween::LocalMoveX(survivor.GetTransform(), 10, 2.0))
      .OnComplete(w.Note("victim sequence"));
}
Tween Owned(TweenWorld& w, SceneObject& victim, SceneObject&) {
  // The lambdas hold a bare pointer, which can't tell that the image has been destroyed. The
  // manager learns it from the owner reference passed to To(), and must check that before it calls
  // either lambda.
  auto* image = &TweenWorld::Img(victim);
  return tween::To(
             w.tweens, [image] { return image->color.a; }, [image](float v) { image->color.a = v; }, 0, 1.0,
             engine::Ref<engine::Object>(&victim))
      .OnComplete(w.Note("victim"));
}
// The loop is endless, so this tween can only end through a kill or the loss of its image.
Tween OnImage(TweenWorld& w, SceneObject& victim, SceneObject&) {
  return tween::Fade(TweenWorld::Img(victim), 0, 1.0).SetLoops(-1).OnComplete(w.Note("victim"));
}

void Immediate(TweenWorld& w, SceneObject&, SceneObject& victim) { w.scene.DestroyImmediate(victim); }
void AtEndOfFrame(TweenWorld& w, SceneObject&, SceneObject& victim) { w.scene.Destroy(victim); }
void HolderImmediate(TweenWorld& w, SceneObject& holder, SceneObject&) { w.scene.DestroyImmediate(holder); }
// The object itself stays alive here, so checking only the owning object would not be enough to
// notice the loss.
void ImageOnly(TweenWorld&, SceneObject&, SceneObject& victim) { victim.DestroyComponent(TweenWorld::Img(victim)); }

const DestroyCase kDestroyCases[] = {
    {"ImmediatePlain", Plain, Immediate},           {"EndOfFramePlain", Plain, AtEndOfFrame},
    {"ImmediateInSequence", InSequence, Immediate}, {"EndOfFrameInSequence", InSequence, AtEndOfFrame},
    {"ImmediateOwnedTo", Owned, Immediate},         {"EndOfFrameOwnedTo", Owned, AtEndOfFrame},
    {"ParentDestroyed", Plain, HolderImmediate},    {"ComponentDestroyed", OnImage, ImageOnly},
};

class DestroyedTarget : public TweenTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedTarget, TweenIsKilledWithoutTouchingItOrCompleting) {
  const DestroyCase& c = GetParam();
  SceneObject& holder = Widget("holder");
  SceneObject& victim = Widget("victim", &holder);
  SceneObject& survivor = Body("survivor");
  Tween t = c.play(*this, victim, survivor);
  // Created after the tween under test and on another object, it shows that dropping a dead tween
  // doesn't disturb the rest of the update.
  Tween other = tween::LocalMoveY(survivor.GetTransform(), 4, 1.0).OnComplete(Note("survivor"));
  Frames(20);
  c.destroy(*this, holder, victim);
  Frames(2);  // the end-of-frame destroy lands in the first, the tween notices in the second
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsComplete());
  // Completing a tween that already died with its target must not run the callback late; the log
  // below would show it.
  t.Kill(true);
  Frames(100);
  EXPECT_EQ(log, (Log{"survivor@60"}));
  EXPECT_EQ(Y(survivor), 4.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tween, DestroyedTarget, ::testing::ValuesIn(kDestroyCases), CaseName());

// No Update runs between the destroy and the kills, so Kill(true) has to find out for itself that
// the target is gone. A plain tween then ends without completing. A sequence plays its remaining
// steps until it meets the dead target and stops there, so its own callback stays silent.
TEST_F(TweenTest, KillCompleteRightAfterTheTargetIsDestroyedRunsNoCallback) {
  SceneObject& victim = Widget("victim");
  SceneObject& survivor = Body("survivor");
  Tween plain = tween::Fade(Img(victim), 0, 1.0).OnComplete(Note("plain"));
  TweenSequence seq = tween::Sequence(scene)
                          .Append(tween::LocalMoveX(survivor.GetTransform(), 10, 0.5).OnComplete(Note("survivor")))
                          .Append(tween::Fade(Group(victim), 0, 1.0).OnComplete(Note("victim")))
                          .OnComplete(Note("sequence"));
  Tween another = tween::AnchorPosY(Rt(victim), 5, 1.0).OnComplete(Note("another"));
  Frames(10);
  scene.DestroyImmediate(victim);
  plain.Kill(true);
  seq.Kill(true);
  // The other two have been killed by now, so this reaches only the third tween and checks the
  // same rule through the manager.
  tweens.KillAll(true);
  EXPECT_EQ(log, (Log{"survivor@10"})) << "the survivor's move, which comes before the victim's fade, completes";
  EXPECT_FALSE(plain.IsComplete());
  EXPECT_FALSE(seq.IsComplete());
  EXPECT_FALSE(another.IsComplete());
  Frames(60);
  EXPECT_EQ(log.size(), 1u);
}

// The survivor's move is created first and ends at frame 30, so its callback destroys the victim
// before the other two tweens get their turn in that Update. They must check their targets at that
// moment; a check made once at the start of the Update would come too early.
TEST_F(TweenTest, TargetDestroyedByAnEarlierTweensCallbackInTheSameUpdate) {
  SceneObject& victim = Widget("victim");
  SceneObject& survivor = Body("survivor");
  tween::LocalMoveX(survivor.GetTransform(), 10, 0.5).OnComplete([&] { scene.DestroyImmediate(victim); });
  Tween t = tween::AnchorPosX(Rt(victim), 100, 1.0).OnComplete(Note("victim"));
  TweenSequence seq = tween::Sequence(scene).Append(tween::Fade(Group(victim), 0, 1.0)).OnComplete(Note("sequence"));
  Frames(30);
  // Unlike the cases above, no extra frame is allowed: both must have noticed within the same
  // Update.
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(seq.IsActive());
  Frames(60);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, SetupCallsOnAnAlreadyDestroyedTargetAreHarmless) {
  SceneObject& victim = Widget("victim");
  Tween t = tween::Fade(Img(victim), 0, 1.0);
  scene.DestroyImmediate(victim);
  scene.EndFrame();  // frees it
  // The handle still refers to a tween whose target memory is gone, so none of these calls may
  // read or write the property, not even From, which sets a start value.
  t.From(0.5f).SetDelay(0.1).SetEase(Ease::Linear).OnComplete(Note("victim"));
  Frames(90);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.empty());
}

// --- deactivation ------------------------------------------------------------------------

TEST_F(TweenTest, DeactivatedTargetKeepsTweeningToTheEnd) {
  SceneObject& parent = Body("parent");
  SceneObject& body = Body("body", {0, 0, 0}, &parent);
  SceneObject& widget = Widget("widget");
  Tween move = tween::LocalMoveX(body.GetTransform(), 10, 1.0).OnComplete(Note("move"));
  Tween fade = tween::Fade(Img(widget), 0, 1.0).OnComplete(Note("fade"));
  Frames(10);
  // The body is switched off through its parent and the widget directly, which covers both ways of
  // becoming inactive.
  parent.SetActive(false);
  widget.SetActive(false);
  Frames(20);
  // Frame 30 is half way and gives the usual three quarters: 7.5 of 10, and alpha 1 - 0.75 = 0.25.
  // Time spent inactive counts in full, or both values would lag and the ends would come after
  // frame 60.
  EXPECT_NEAR(X(body), 7.5f, 1e-3);
  EXPECT_NEAR(Img(widget).color.a, 0.25f, 1e-3);
  Frames(30);
  EXPECT_EQ(log, (Log{"move@60", "fade@60"}));
  EXPECT_EQ(X(body), 10.0f);
}

// --- callbacks that start and kill tweens during Update ----------------------------------

TEST_F(TweenTest, OnCompleteThatKillsAllStopsTweensBeforeAndAfterIt) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  Tween before = tween::LocalMoveY(t, 4, 1.0).OnComplete(Note("before"));
  // Declared before it is assigned because the callback captures this handle by reference and
  // needs it to name its own tween.
  Tween killer;
  killer = tween::LocalMoveX(t, 10, 0.5).OnComplete([&] {
    EXPECT_FALSE(killer.IsActive()) << "inside its OnComplete a tween has ended already";
    EXPECT_TRUE(killer.IsComplete());
    killer.Kill(true);  // ended already: nothing happens
    // This runs while the manager is in the middle of updating its tweens, with one created before
    // this tween and others created after it. All must stop, and the loop must cope with its
    // entries ending under it.
    tweens.KillAll();
  });
  Tween after = tween::Scale(t, 2.0f, 1.0).OnComplete(Note("after"));
  TweenSequence seq = tween::Sequence(scene).Append(tween::Rotate(t, {0, 0, 90}, 1.0)).OnComplete(Note("sequence"));
  Frames(30);
  EXPECT_TRUE(killer.IsComplete());
  EXPECT_FALSE(before.IsActive());
  EXPECT_FALSE(after.IsActive());
  EXPECT_FALSE(seq.IsActive());
  const Vec3 scale = t.LocalScale();
  Frames(60);
  EXPECT_EQ(t.LocalScale(), scale);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, SequenceCallbackThatKillsAllAndStartsATween) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  tween::Sequence(scene)
      .Append(tween::LocalMoveX(t, 10, 0.5))
      .AppendCallback([&] {
        // Ends the very sequence whose callback is running. The later callback is due at the same
        // instant, so the sequence has to check after each step whether it is still alive.
        tweens.KillAll();
        tween::LocalMoveY(t, 4, 1.0).OnComplete(Note("fresh"));
      })
      .AppendCallback(Note("same time, after the kill"))
      .Append(tween::LocalMoveX(t, -10, 0.5).OnComplete(Note("rest")))
      .OnComplete(Note("sequence"));
  Frames(30);
  EXPECT_EQ(Y(body), 0.0f) << "started during Update, it first moves in the next one";
  // The fresh move was created in frame 30 and first advances in frame 31, so its 60 frames end at
  // frame 90. X stays at 10 because the sequence's move back never starts.
  Frames(90);
  EXPECT_EQ(X(body), 10.0f);
  EXPECT_EQ(Y(body), 4.0f);
  EXPECT_EQ(log, (Log{"fresh@90"}));
}

TEST_F(TweenTest, InnerCallbackThatCompletesEverythingEndsTheSequenceOnce) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  TweenSequence seq = tween::Sequence(scene)
                          .Append(tween::LocalMoveX(t, 10, 0.5).OnComplete([&] {
                            log.push_back("first");
                            // Completes the sequence from within one of its own steps. The nested
                            // call plays the remaining steps at frame 30, and when control returns
                            // to the outer update nothing may be played again, so each entry
                            // appears once.
                            tweens.KillAll(true);
                          }))
                          .AppendCallback(Note("callback"))
                          .Append(tween::LocalMoveY(t, 4, 0.5).OnComplete(Note("second")))
                          .OnComplete(Note("sequence"));
  Frames(60);
  EXPECT_EQ(log, (Log{"first", "callback@30", "second@30", "sequence@30"}));
  EXPECT_EQ(Y(body), 4.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceCompletedFromItsOwnCallback) {
  SceneObject& body = Body();
  TweenSequence seq = tween::Sequence(scene);
  // The callback sits at time zero and therefore runs in the first frame. Kill(true) then carries
  // the sequence to its end despite the endless loop, moving X to 10 and completing once at frame
  // 1.
  seq.AppendCallback([&] { seq.Kill(true); })
      .Append(tween::LocalMoveX(body.GetTransform(), 10, 1.0))
      .SetLoops(-1)
      .OnComplete(Note("sequence"));
  Frames(5);
  EXPECT_EQ(X(body), 10.0f);
  EXPECT_EQ(log, (Log{"sequence@1"}));
}

TEST_F(TweenTest, CallbackDroppingTheLastHandleToItsOwnTween) {
  SceneObject& body = Body();
  auto held = std::make_unique<Tween>(tween::LocalMoveX(body.GetTransform(), 10, 0.5));
  // Destroys the handle while the tween is calling this lambda. The running callback and the
  // tween's state must therefore not depend on any handle being alive.
  held->OnComplete([&] { held.reset(); });
  auto seq = std::make_unique<TweenSequence>(tween::Sequence(scene));
  seq->AppendCallback([&] { seq.reset(); }).AppendInterval(1.0);
  // Enough for the move to end at frame 30 and for the sequence's callback at its start; the
  // interval after that callback gives the sequence something left to do once its handle is gone.
  Frames(60);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(seq, nullptr);
  EXPECT_EQ(X(body), 10.0f);
}

TEST_F(TweenTest, SetterThatKillsItsOwnTween) {
  float value = 0;
  Tween self;
  self = tween::To(
      tweens, [&] { return value; },
      [&](float v) {
        value = v;
        // With OutQuad the value is about 4.86 at frame 17 and 5.1 at frame 18, so the kill
        // happens there, from inside the write. The tween must not go on to write again or to
        // complete.
        if (v > 5) self.Kill();
      },
      10, 1.0);
  self.OnComplete(Note("self"));
  Frames(60);
  EXPECT_GT(value, 5.0f);
  EXPECT_LT(value, 10.0f);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(log.empty());
}

// --- handles -----------------------------------------------------------------------------

TEST(TweenHandle, EmptyHandleIsInactiveAndIgnoresCalls) {
  Tween t;
  t.SetEase(Ease::Linear).SetDelay(1).OnComplete([] { FAIL(); });
  t.Kill(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsComplete());
  EXPECT_EQ(t.Duration(), 0.0);
}

TEST(TweenHandle, OutlivesTheSceneAndItsManager) {
  auto world = std::make_unique<TweenWorld>();
  SceneObject& body = world->Body();
  Tween running = tween::LocalMoveX(body.GetTransform(), 10, 1.0).SetLoops(-1);
  // A callback holding a handle to its own tween: the manager breaks that cycle when it goes.
  running.OnComplete([running] { FAIL() << "never runs"; });
  TweenSequence seq = tween::Sequence(world->scene);
  seq.AppendCallback([seq] {}).AppendInterval(1);
  // Lasts 6 frames, so it is over before the world goes. Its handle must still report completion
  // afterwards, while the two interrupted tweens only report that they are inactive.
  Tween finished = tween::LocalMoveY(body.GetTransform(), 1, 0.1);
  world->Frames(10);
  // Destroys scene and manager together; from here on the handles have nothing behind them to
  // call.
  world.reset();
  EXPECT_FALSE(running.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(finished.IsComplete());
  running.Kill(true);
  seq.Kill(true);
  running.OnComplete([] { FAIL(); });
}

TEST_F(TweenTest, FinishedTweensHandleStaysFinishedWhileItsSlotIsNotReused) {
  SceneObject& body = Body();
  Tween first = tween::LocalMoveX(body.GetTransform(), 10, 0.1);
  Frames(6);
  ASSERT_TRUE(first.IsComplete());
  for (int round = 0; round < 3; ++round) {
    // Each batch lasts 0.05 s, or 3 frames, and ends before the next begins, giving 3 × 300 = 900
    // completions. Through all this turnover the old handle must not be mistaken for one of the
    // newer tweens.
    for (int i = 0; i < 300; ++i) {
      tween::LocalMoveY(body.GetTransform(), static_cast<float>(i), 0.05).OnComplete(Note("later"));
    }
    Frames(3);
  }
  EXPECT_EQ(log.size(), 900u);
  EXPECT_TRUE(first.IsComplete());
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, EndedTweensLetGoOfTheirCallbacks) {
  SceneObject& body = Body();
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = token;
  Tween killed = tween::LocalMoveX(body.GetTransform(), 10, 1.0);
  // Every callback below shares ownership of the token, so the weak pointer expires only when the
  // last of them has been destroyed.
  killed.OnComplete([token, killed] {});  // holds a handle to its own tween, too
  TweenSequence seq = tween::Sequence(scene);
  seq.Append(tween::LocalMoveY(body.GetTransform(), 1, 0.1).OnComplete([token, seq] {}))
      .AppendCallback([token, seq] {})
      .OnComplete([token] {});
  token.reset();
  // The sequence ends at frame 6, while the killed move would have run to frame 60. The two
  // therefore cover ending by completion and ending by a kill.
  Frames(10);
  killed.Kill();
  // Kill doesn't destroy the callback on the spot; that waits for the next Update. The local
  // handles are still alive when it happens, so they must not keep the callbacks alive either.
  EXPECT_FALSE(watch.expired());
  Frame();
  EXPECT_TRUE(watch.expired()) << "a tween that has ended keeps nothing its callbacks captured";
}

}  // namespace
}  // namespace tweentest
