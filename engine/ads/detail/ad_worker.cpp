/*
 * Runs posted tasks on one thread from a map sorted by due time, then posting order. Post inserts
 * a task and wakes Run, which sleeps until the earliest entry is due; Stop sets a flag under the
 * same mutex, joins, then discards what is left.
 */
#include "engine/ads/detail/ad_worker.h"

#include <cassert>
#include <chrono>

namespace engine::ads::detail {

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

void AdWorker::Post(double delaySeconds, std::function<void()> task) {
  const auto due =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(Due{due, nextOrder_++}, std::move(task));
  }
  // The new task may be due before the one Run is sleeping towards, so Run must look again.
  wake_.notify_one();
}

void AdWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) {
    assert(std::this_thread::get_id() != thread_.get_id() &&
           "AdWorker::Stop from one of its own tasks: destroy the ad SDK on the main thread");
    thread_.join();
  }
  // Dropped outside the lock: a task's captures may be ad objects whose destructors run here.
  std::map<Due, std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
  }
}

std::size_t AdWorker::PendingCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto first = tasks_.begin();
    if (first->first.first > std::chrono::steady_clock::now()) {
      // Waking early or for a sooner task just goes round the loop and reads the first entry
      // again.
      wake_.wait_until(lock, first->first.first);
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    // Unlocked so that the task can itself call Post without a deadlock.
    lock.unlock();
    task();
    task = nullptr;  // its captures are released off the lock too
    lock.lock();
  }
}

}  // namespace engine::ads::detail
