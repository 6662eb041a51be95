/*
 * Checks the bounds and repeatability of seeded random numbers, and how a frame clock adds up
 * scaled and real time. Each test builds its own generators or clock, so no state passes between
 * them.
 */
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "engine/time/random.h"

namespace {

TEST(Random, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
  engine::Random random(42);
  bool sawMin = false;
  bool sawMaxMinusOne = false;
  // Only nine values are possible, 10 to 18, so 2000 draws that miss either end point to a wrong
  // range rather than bad luck.
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(10, 19);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 19);
    sawMin |= v == 10;
    sawMaxMinusOne |= v == 18;
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMaxMinusOne);
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its minimum";
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, FloatsStayInTheClosedRange) {
  engine::Random random(7);
  for (int i = 0; i < 2000; ++i) {
    const float v = random.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
}

TEST(Random, SameSeedSameSequence) {
  engine::Random a(123);
  engine::Random b(123);
  engine::Random c(124);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Clock, TimeScaleSlowsGameTimeOnly) {
  engine::Clock clock;
  clock.BeginFrame(0.5);
  clock.SetTimeScale(0.0);
  clock.BeginFrame(0.5);
  clock.SetTimeScale(2.0);
  // The scales in force are 1, 0 and 2, so game time gains 0.5, 0 and 1.0 while real time gains
  // 0.5 each frame. Both sums happen to be 1.5; the last delta of 1.0 shows the scaling.
  clock.BeginFrame(0.5);
  EXPECT_DOUBLE_EQ(clock.Time(), 1.5);
  EXPECT_DOUBLE_EQ(clock.RealTime(), 1.5);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 1.0);
  EXPECT_EQ(clock.FrameCount(), 3u);
  clock.SetTimeScale(-1);
  EXPECT_EQ(clock.TimeScale(), 0.0) << "a negative scale means paused";
}

}  // namespace
