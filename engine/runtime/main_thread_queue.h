#pragma once
// MainThreadQueue: actions posted from any thread run on the main thread at the start of the
// next frame, in the order they were posted. This is the only way another thread (an ad SDK's
// worker, say) may reach the game.
#include <functional>
#include <mutex>
#include <vector>

namespace engine::runtime {

class MainThreadQueue {
 public:
  /// Thread-safe.
  void Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
  }
  /// Runs what was posted before this call; actions posted meanwhile wait for the next one.
  /// Main thread only.
  void RunPending() {
    {
      std::lock_guard lock(mutex_);
      running_.swap(pending_);
    }
    for (auto& action : running_) action();
    running_.clear();
  }
  [[nodiscard]] std::size_t PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;  // main thread only
};

}  // namespace engine::runtime
