/*
 * Filters log lines by an atomic minimum level, then hands those that pass to an installed sink or
 * writes them as one prefixed line to stderr. The per-level helpers only fix the level and go
 * through Log. The mutex and the sink are function-local statics, built on first use, so logging
 * also works from another file's static initialiser.
 */
#include "engine/device/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine::device {
namespace {

constexpr std::string_view kPrefix = "[fibchat] ";

// Ad SDK callbacks may log from their own threads, so the sink and the stderr write share a lock;
// one fwrite per line keeps lines whole even if something else writes to stderr.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

std::atomic<int> gMinimumLevel{static_cast<int>(Level::Info)};

}  // namespace

std::string_view LevelName(Level level) noexcept {
  switch (level) {
    case Level::Debug:
      return "debug";
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "log";
}

void Log(Level level, std::string_view message) {
  // Tested before the lock, so a dropped line costs one atomic load and never waits for a sink
  // busy on another thread.
  if (static_cast<int>(level) < gMinimumLevel.load(std::memory_order_relaxed)) {
    return;
  }
  std::lock_guard lock(LogMutex());
  if (const LogSink& sink = Sink()) {
    sink(level, message);
    return;
  }
  const std::string_view name = LevelName(level);
  std::string line;
  // The 2 is for ": " and the 1 for the newline: a 9-character warning needs 10 + 7 + 2 + 9 + 1 =
  // 29 bytes.
  line.reserve(kPrefix.size() + name.size() + 2 + message.size() + 1);
  line.append(kPrefix).append(name).append(": ").append(message).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void LogDebug(std::string_view message) { Log(Level::Debug, message); }
void LogInfo(std::string_view message) { Log(Level::Info, message); }
void LogWarning(std::string_view message) { Log(Level::Warning, message); }
void LogError(std::string_view message) { Log(Level::Error, message); }

void SetLogLevel(Level minimum) noexcept { gMinimumLevel.store(static_cast<int>(minimum), std::memory_order_relaxed); }

Level GetLogLevel() noexcept { return static_cast<Level>(gMinimumLevel.load(std::memory_order_relaxed)); }

void SetLogSink(LogSink sink) {
  // Waits for a line being delivered on another thread, so the old sink is not destroyed while it
  // runs.
  std::lock_guard lock(LogMutex());
  Sink() = std::move(sink);
}

}  // namespace engine::device
