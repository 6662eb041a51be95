/*
 * Tests the logger by replacing its sink with one that stores each level and message in a vector.
 * Sink and minimum level are global to the process, so the fixture saves the level and restores
 * both after each test. The cases cover filtering by level, the helper functions, the stderr
 * output used without a sink, and logging from several threads at once.
 */
#include "engine/device/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::device {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLevel = GetLogLevel();
    SetLogSink([this](Level level, std::string_view message) { lines.emplace_back(level, std::string(message)); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be gone before the fixture is destroyed.
    SetLogSink({});
    SetLogLevel(savedLevel);
  }

  Level savedLevel = Level::Info;
  std::vector<std::pair<Level, std::string>> lines;
};

TEST_F(LogTest, Log_LinesBelowTheMinimumLevelAreDropped) {
  struct Case {
    Level minimum;
    Level level;
    bool delivered;
  };
  const Case cases[] = {
      {Level::Info, Level::Debug, false}, {Level::Info, Level::Info, true},      {Level::Info, Level::Error, true},
      {Level::Debug, Level::Debug, true}, {Level::Error, Level::Warning, false}, {Level::Error, Level::Error, true},
  };
  // A line passes when its level is at or above the minimum: with minimum Error, a Warning leaves
  // the vector empty and an Error adds one entry.
  for (const Case& c : cases) {
    lines.clear();
    SetLogLevel(c.minimum);
    Log(c.level, "message");
    EXPECT_EQ(lines.size(), c.delivered ? 1U : 0U)
        << "minimum " << LevelName(c.minimum) << ", line at " << LevelName(c.level);
  }
}

TEST_F(LogTest, Log_HelpersLogAtTheirLevel) {
  SetLogLevel(Level::Debug);
  LogDebug("d");
  LogInfo("i");
  LogWarning("w");
  LogError("e");
  const std::vector<std::pair<Level, std::string>> expected = {
      {Level::Debug, "d"}, {Level::Info, "i"}, {Level::Warning, "w"}, {Level::Error, "e"}};
  EXPECT_EQ(lines, expected);
}

TEST_F(LogTest, Log_WithoutSinkWritesOnePrefixedLineToStderr) {
  // An empty sink removes the fixture's own, which sends the lines to stderr.
  SetLogSink({});
  ::testing::internal::CaptureStderr();
  LogWarning("disk full");
  LogError("store lost");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[fibchat] warning: disk full\n[fibchat] error: store lost\n");
}

TEST_F(LogTest, Log_LinesFromManyThreadsAllArrive) {
  // The sink appends to an unguarded vector: only the logger's lock keeps this sound (TSan checks it).
  constexpr int kThreads = 8;
  constexpr int kLinesPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kLinesPerThread; ++i) {
        LogInfo("from a worker");
      }
    });
  }
  // Joining first is what makes reading lines below free of a race; 8 threads with 200 lines each
  // must give 1600.
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
}

}  // namespace
}  // namespace engine::device
