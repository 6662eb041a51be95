// Sequences: the timeline of Append, AppendInterval, Join, Insert and AppendCallback, the order
// of callbacks, delays, and loops that rewind the whole timeline.
#include "tests/engine/tween/tween_world.h"

namespace tweentest {
namespace {

namespace tween = engine::tween;

TEST_F(TweenTest, SequencePlaysAppendsAndIntervalsInOrderWithCallbacksOnTheirFrames) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  TweenSequence seq = tween::Sequence(scene)
                          .Append(tween::LocalMoveX(t, 10, 1.0).OnComplete(Note("moveX")))
                          .AppendInterval(0.5)
                          .AppendCallback(Note("callback"))
                          .Append(tween::LocalMoveY(t, 4, 0.5).OnComplete(Note("moveY")))
                          .OnComplete(Note("sequence"));
  // 1.0 + 0.5 + 0 + 0.5: the interval fills time of its own, while a callback takes none and sits
  // at the point the timeline has reached, here 1.5 s, which is frame 90.
  EXPECT_DOUBLE_EQ(seq.Duration(), 2.0);
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "a sequence counts once, with what it holds";

  Frames(75);
  EXPECT_EQ(X(body), 10.0f);
  EXPECT_EQ(Y(body), 0.0f) << "in the interval";
  // Frame 105 is 15 frames into the 30 of the second move. No ease is set, so the default OutQuad
  // applies: 1 - (1 - 0.5)^2 = 0.75 of the way to 4 is 3.
  Frames(30);
  EXPECT_NEAR(Y(body), 3.0f, 1e-3) << "half way through the second move";
  // Runs ten frames past the end at 120, so a callback that fired twice would show in the log. On
  // frame 120 the last tween must report before the sequence that holds it.
  Frames(25);
  EXPECT_EQ(log, (Log{"moveX@60", "callback@90", "moveY@120", "sequence@120"}));
  EXPECT_EQ(Y(body), 4.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenTest, AppendedTweenStartsFromWhereThePreviousOneLeftTheProperty) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  // Both moves are built while x is 0. The second has to read its start when its turn comes, at
  // 10; a start read here would make it a move from 0 to 0, and x would drop to 0 at frame 60.
  tween::Sequence(scene).Append(tween::LocalMoveX(t, 10, 1.0)).Append(tween::LocalMoveX(t, 0, 1.0));
  Frames(90);
  EXPECT_NEAR(X(body), 10 - 0.75f * 10, 1e-3);
  Frames(30);
  EXPECT_EQ(X(body), 0.0f);
}

TEST_F(TweenTest, JoinStartsWithTheItemAddedLastAndInsertAtItsTime) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  // Resulting slots: x and y 0 to 1.0 s, scale 0.5 to 1.0, interval and rotation 1.0 to 1.5.
  // Insert gives an absolute time and here ends with the moves, so it adds no length. The second
  // Join follows the interval, the item added last, and takes its start of 1.0 s.
  TweenSequence seq = tween::Sequence(scene)
                          .Append(tween::LocalMoveX(t, 10, 1.0).SetEase(Ease::Linear))
                          .Join(tween::LocalMoveY(t, 4, 1.0).SetEase(Ease::Linear))
                          .Insert(0.5, tween::Scale(t, 3.0f, 0.5).SetEase(Ease::Linear))
                          .AppendInterval(0.5)
                          .Join(tween::Rotate(t, {0, 0, 90}, 0.5).SetEase(Ease::Linear));
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
  tweens.Update(0.25);
  EXPECT_NEAR(X(body), 2.5f, 1e-4);
  EXPECT_NEAR(Y(body), 1.0f, 1e-4);
  EXPECT_EQ(t.LocalScale().x, 1.0f);
  // At 0.75 s the scale is half way through its slot, from 1 to 3, so 2.
  tweens.Update(0.5);
  EXPECT_NEAR(X(body), 7.5f, 1e-4);
  EXPECT_NEAR(Y(body), 3.0f, 1e-4);
  EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-4);
  EXPECT_NEAR(t.LocalEulerAngles().z, 0.0f, 1e-3) << "joined to the interval, so it waits for it";
  // At 1.25 s the scale has ended and must hold 3, while the rotation is half way through its 0.5
  // s.
  tweens.Update(0.5);
  EXPECT_NEAR(t.LocalScale().x, 3.0f, 1e-4);
  EXPECT_NEAR(t.LocalEulerAngles().z, 45.0f, 1e-3);
  tweens.Update(0.25);
  EXPECT_NEAR(t.LocalEulerAngles().z, 90.0f, 1e-3);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, DelaysOfTheSequenceAndOfATweenInsideIt) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  // In frames: sequence delay to 30, x moves to 60, the inner delay lasts to 75, y moves to 105.
  // The second loop takes 75 more frames and ends at 180.
  TweenSequence seq = tween::Sequence(scene)
                          .Append(tween::LocalMoveX(t, 10, 0.5))
                          .Append(tween::LocalMoveY(t, 4, 0.5).SetDelay(0.25))
                          .SetDelay(0.5)
                          .SetLoops(2)
                          .OnComplete(Note("sequence"));
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.25) << "the tween's delay is part of its slot; the sequence's is not";
  Frames(30);
  EXPECT_EQ(X(body), 0.0f) << "the sequence's own delay";
  Frames(30);
  EXPECT_EQ(X(body), 10.0f);
  Frames(15);
  EXPECT_NEAR(Y(body), 0.0f, 1e-4) << "the second tween's delay";
  Frames(29);
  EXPECT_GT(Y(body), 3.9f);
  // Frame 105 is both the end of the first loop and time zero of the second. The rewound values
  // are the ones left on the object, so y goes from just under 4 to 0 and neither tween's end
  // value stays.
  Frame();
  EXPECT_EQ(X(body), 0.0f) << "the second loop rewound both";
  EXPECT_EQ(Y(body), 0.0f);
  // Stops at frame 179, one short of the end, to show that the end of the first loop did not count
  // as completion.
  Frames(74);
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(log, (Log{"sequence@180"})) << "0.5 s of delay, then two loops of 1.25 s, the delay not repeated";
  EXPECT_EQ(X(body), 10.0f);
  EXPECT_EQ(Y(body), 4.0f);
}

// An endless timeline: two moves of 1 s along x, then a callback, looped.
class EndlessSequence : public TweenTest {
 protected:
  // The sequence's own OnComplete note is there to be missed: with SetLoops(-1) it must not turn
  // up in the logs the tests compare.
  void SetUp() override {
    Transform& t = body.GetTransform();
    seq = tween::Sequence(scene)
              .Append(tween::LocalMoveX(t, 10, 1.0).SetEase(Ease::Linear).OnComplete(Note("first")))
              .Append(tween::LocalMoveX(t, 20, 1.0).SetEase(Ease::Linear))
              .AppendCallback(Note("loop"))
              .SetLoops(-1)
              .OnComplete(Note("sequence"));
  }
  // Body() needs the scene in the TweenWorld base. Bases are constructed before members, so the
  // object exists by the time SetUp binds tweens to its transform.
  SceneObject& body = Body();
  TweenSequence seq;
};

TEST_F(EndlessSequence, RewindsToTheFirstStartValueAndPlaysItsCallbacksEveryLoop) {
  // A loop is 120 frames. The second tween leaves x near 20, yet the rewind must bring back 0, the
  // first tween's start, and not have the first tween read its start again from there.
  for (int loop = 0; loop < 3; ++loop) {
    Frames(30);
    EXPECT_NEAR(X(body), 5, 1e-3) << "loop " << loop << " plays the first tween from its start";
    Frames(60);
    EXPECT_NEAR(X(body), 15, 1e-3) << "loop " << loop << " second tween";
    Frames(30);
    EXPECT_NEAR(X(body), 0, 1e-3) << "loop " << loop << " ends back where the first tween started";
  }
  // The callback sits at the very end of the timeline, at 2.0 s, and still has to run on the frame
  // that wraps into the next loop.
  EXPECT_EQ(log, (Log{"first@60", "loop@120", "first@180", "loop@240", "first@300", "loop@360"}));
  EXPECT_TRUE(seq.IsActive());
}

TEST_F(EndlessSequence, CarriesTimeLeftOverPastALoopEvenAcrossSeveralLoopsInOneUpdate) {
  // x is 10 times the seconds into the 2 s loop: 2.7 s is 0.7 s into the second, so 7, and 3.6 s
  // is 1.6 s into it, so 16.
  const float expected[] = {9, 18, 7, 16, 5};  // after 0.9, 1.8, 2.7 (loop 2), 3.6, 4.5 s
  for (float x : expected) {
    tweens.Update(0.9);
    EXPECT_NEAR(X(body), x, 1e-3);
  }
  // Update is called directly, so the frame counter stays 0 in each note. The entries come from
  // passing 1.0, 2.0, 3.0 and 4.0 s.
  EXPECT_EQ(log, (Log{"first@0", "loop@0", "first@0", "loop@0"}));
  log.clear();
  // One update passes 5.0, 6.0, 7.0 and 8.0 s, and the callbacks at those times must all run, in
  // timeline order, rather than being merged or dropped.
  tweens.Update(4.4);  // 8.9 s: through the ends of two more loops, 0.9 s into the next one
  EXPECT_NEAR(X(body), 9, 1e-3);
  EXPECT_EQ(log, (Log{"first@0", "loop@0", "first@0", "loop@0"}));
}

TEST_F(TweenTest, SequenceInsideAnEndlessSequenceRewindsAndPlaysAgainEachLoop) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  TweenSequence inner = tween::Sequence(scene)
                            .Append(tween::LocalMoveX(t, 10, 1.0).SetEase(Ease::Linear))
                            .AppendCallback(Note("inner callback"))
                            .OnComplete(Note("inner"));
  // The inner sequence fills the first second of a 2 s outer loop. Its completion at frame 60 must
  // not be final, because the outer rewind has to make it play, and report, again at 180.
  tween::Sequence(scene).Append(inner).Append(tween::LocalMoveX(t, 20, 1.0).SetEase(Ease::Linear)).SetLoops(-1);
  for (int loop = 0; loop < 2; ++loop) {
    Frames(30);
    EXPECT_NEAR(X(body), 5, 1e-3) << "loop " << loop;
    Frames(60);
    EXPECT_NEAR(X(body), 15, 1e-3) << "loop " << loop;
    Frames(30);
    EXPECT_NEAR(X(body), 0, 1e-3) << "loop " << loop;
  }
  EXPECT_EQ(log, (Log{"inner callback@60", "inner@60", "inner callback@180", "inner@180"}));
}

TEST_F(TweenTest, FiniteSequenceLoopsRunTheirCallbacksEachLoopAndCompleteOnce) {
  SceneObject& body = Body();
  int passes = 0;
  TweenSequence seq = tween::Sequence(scene)
                          .Append(tween::LocalMoveX(body.GetTransform(), 10, 1.0))
                          .AppendCallback([&] { ++passes; })
                          .SetLoops(2)
                          .OnComplete(Note("sequence"));
  // Frame 60 ends the first loop: the callback there runs, then x shows the start of the second
  // loop instead of 10.
  Frames(60);
  EXPECT_EQ(passes, 1);
  EXPECT_NEAR(X(body), 0, 1e-4) << "rewound for the second loop";
  Frames(59);
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(log, (Log{"sequence@120"}));
  EXPECT_EQ(X(body), 10.0f) << "the last loop is not rewound";
  // Another 120 frames, as long as the whole sequence, to show that nothing restarts after
  // completion.
  Frames(120);
  EXPECT_EQ(passes, 2);
}

TEST_F(TweenTest, TweenKilledThroughItsOwnHandleLeavesTheRestOfTheSequencePlaying) {
  SceneObject& body = Body();
  Transform& t = body.GetTransform();
  Tween first = tween::LocalMoveX(t, 10, 1.0).OnComplete(Note("first"));
  TweenSequence seq = tween::Sequence(scene)
                          .Append(first)
                          .Append(tween::LocalMoveY(t, 4, 1.0).OnComplete(Note("second")))
                          .OnComplete(Note("sequence"));
  Frames(30);
  // Half way, with x at 7.5. Kill stops the tween without running its OnComplete, but its 1 s slot
  // stays in the timeline: the second move still runs from frame 60 to 120 instead of starting
  // early.
  first.Kill();
  const float x = X(body);
  Frames(90);
  EXPECT_EQ(X(body), x);
  EXPECT_EQ(Y(body), 4.0f);
  EXPECT_EQ(log, (Log{"second@120", "sequence@120"}));
}

}  // namespace
}  // namespace tweentest
