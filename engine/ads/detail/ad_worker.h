#pragma once
// AdWorker: the local ad network's one background thread, with a timed queue. Tasks run on it
// in the order of their due time, tasks due at the same time in the order they were posted.
// Stop drops what has not run yet and joins; a task already running is finished first.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::ads::detail {

class AdWorker {
 public:
  AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;
  ~AdWorker() { Stop(); }

  /// Thread-safe: runs `task` on the worker after `delaySeconds` of real time. Dropped once
  /// stopped.
  void Post(double delaySeconds, std::function<void()> task);
  /// Drops pending tasks and joins the thread. Idempotent; never from a task of this worker.
  void Stop();
  /// The worker thread's id, for checks that events arrive off the main thread.
  [[nodiscard]] std::thread::id Id() const noexcept { return thread_.get_id(); }
  [[nodiscard]] std::size_t PendingCount() const;

 private:
  using Due = std::pair<std::chrono::steady_clock::time_point, std::uint64_t>;  // (time, order)
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<Due, std::function<void()>> tasks_;
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace engine::ads::detail
