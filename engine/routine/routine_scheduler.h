#pragma once
// Runs the routines of one scene. Each started routine is an entry with its host and a stack of
// coroutines (a routine awaiting another runs the inner one on top). Cancelling only marks an
// entry: its coroutines are destroyed outside of any resume, so a routine may safely stop
// itself (for example by deactivating its own object).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class Clock;
class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) noexcept : clock_(clock) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs `routine` at once up to its first wait; returns 0 when it finished there.
  RoutineId Start(const Component* host, Routine routine);
  void Stop(RoutineId id) noexcept;
  void StopAll(const Component* host) noexcept;
  /// Resumes every routine whose wait is over. Routines started during the pass wait for the
  /// next frame.
  void Run();
  [[nodiscard]] std::size_t Count() const noexcept;
  [[nodiscard]] std::size_t CountFor(const Component* host) const noexcept;

 private:
  struct Entry {
    RoutineId id = 0;
    const Component* host = nullptr;
    std::vector<detail::RoutineHandle> stack;
    detail::WaitKind wait = detail::WaitKind::None;
    double until = 0;              // absolute game or real time for the timed waits
    std::uint64_t sinceFrame = 0;  // a wait never ends in the frame it began
    std::function<bool()> condition;
    bool cancelled = false;
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() { DestroyStack(*this); }
  };

  /// Resumes the top of the stack until it waits or the whole stack is done. False when done.
  bool Advance(Entry& entry);
  [[nodiscard]] bool Due(const Entry& entry) const;
  static void DestroyStack(Entry& entry) noexcept;

  const Clock& clock_;
  // Boxed so an entry stays put while routines started during a pass grow the list.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> advancing_;  // entries being resumed right now (Start may nest in Run)
  RoutineId nextId_ = 1;
  int running_ = 0;  // >0 while Run() walks the entries; sweeping waits until it is back to 0
};

}  // namespace engine
