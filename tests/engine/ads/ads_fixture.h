#pragma once
// Helpers shared by the ad SDK tests: a component that counts its updates (did the game run?),
// a thread-safe log of events with the thread each arrived on, and waits in real time for what
// another thread does.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "tests/support/test_game.h"

namespace ads_test {

class UpdateCounter : public engine::Component {
 public:
  int updates = 0;

 protected:
  void OnUpdate() override { ++updates; }
};

/// Events as they arrive, from any thread.
class EventLog {
 public:
  void Add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    threads_.push_back(std::this_thread::get_id());
  }
  [[nodiscard]] std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  [[nodiscard]] std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  [[nodiscard]] bool Has(const std::string& event) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : events_) {
      if (e == event) return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

/// Polls `done` each millisecond of real time for up to `seconds`.
inline bool WaitUntil(const std::function<bool()>& done, double seconds = 5.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Runs frames of `game`, a millisecond of real time apart, until `done` holds.
inline bool StepUntilReal(support::TestGame& game, const std::function<bool()>& done, double seconds = 5.0) {
  return WaitUntil(
      [&] {
        if (done()) return true;
        game.StepFrames(1);
        return done();
      },
      seconds);
}

}  // namespace ads_test
