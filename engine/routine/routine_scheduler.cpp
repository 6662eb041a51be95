/*
 * Drives coroutines from their first resume to their destruction. Start runs a routine at once and
 * keeps it only if it is left waiting. Each Run asks Due which waits are over and hands those
 * entries to Advance, which resumes the innermost coroutine and records its next wait. Stopping
 * only sets a flag that Advance and Run act on later.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() = default;

// Innermost first, because a nested coroutine may hold references into the frame of the one
// awaiting it.
void RoutineScheduler::DestroyStack(Entry& entry) noexcept {
  for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) it->destroy();
  entry.stack.clear();
}

RoutineId RoutineScheduler::Start(const Component* host, Routine routine) {
  detail::RoutineHandle handle = routine.Release();
  if (!handle) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->host = host;
  entry->stack.push_back(handle);
  const RoutineId id = entry->id;
  // False means finished or cancelled in this first stretch; the entry dies here with whatever is
  // left on its stack.
  if (!Advance(*entry)) return 0;
  entries_.push_back(std::move(entry));
  return id;
}

bool RoutineScheduler::Advance(Entry& entry) {
  advancing_.push_back(&entry);
  // Popping in a destructor covers the rethrow below too.
  struct Pop {
    std::vector<Entry*>& list;
    ~Pop() { list.pop_back(); }
  } pop{advancing_};

  while (!entry.stack.empty()) {
    detail::RoutineHandle top = entry.stack.back();
    top.promise().wait = detail::WaitKind::None;
    top.resume();
    if (entry.cancelled) return false;
    detail::RoutinePromise& p = top.promise();
    if (p.error) {
      std::exception_ptr error = p.error;
      // The throw skips the marking in Run, so it is done here. An error in a nested routine ends
      // the whole stack: the awaiting one is not resumed and cannot catch it.
      entry.cancelled = true;
      std::rethrow_exception(error);
    }
    if (top.done()) {
      top.destroy();
      entry.stack.pop_back();
      continue;  // the awaiting routine goes on at once
    }
    if (p.wait == detail::WaitKind::Child) {
      entry.stack.push_back(std::exchange(p.child, {}));
      continue;  // a nested routine starts at once, like a started one
    }
    entry.wait = p.wait;
    entry.sinceFrame = clock_.FrameCount();
    entry.condition = std::move(p.until);
    switch (p.wait) {
      case detail::WaitKind::GameSeconds:
        entry.until = clock_.Time() + p.seconds;
        break;
      case detail::WaitKind::RealSeconds:
        entry.until = clock_.RealTime() + p.seconds;
        break;
      default:
        entry.until = 0;
        break;
    }
    return true;
  }
  return false;
}

bool RoutineScheduler::Due(const Entry& entry) const {
  // This makes a wait of 0 seconds last one frame.
  if (clock_.FrameCount() <= entry.sinceFrame) return false;
  // Times are sums of frame deltas; allow for the rounding of many small additions.
  constexpr double kSlack = 1e-9;
  switch (entry.wait) {
    case detail::WaitKind::GameSeconds:
      return clock_.Time() + kSlack >= entry.until;
    case detail::WaitKind::RealSeconds:
      return clock_.RealTime() + kSlack >= entry.until;
    case detail::WaitKind::Until:
      return !entry.condition || entry.condition();
    default:
      return true;
  }
}

void RoutineScheduler::Run() {
  ++running_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{running_};

  // Routines started during the pass land past count. Their push_back may reallocate the list,
  // hence indices rather than iterators.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.cancelled || !Due(entry)) continue;
    if (!Advance(entry)) entry.cancelled = true;
  }
  // A nested pass must not erase entries the outer one is still indexing.
  if (running_ == 1) {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->cancelled; });
  }
}

// Searches both lists: during its first Advance a routine is in advancing_ but not yet in
// entries_.
void RoutineScheduler::Stop(RoutineId id) noexcept {
  for (auto& e : entries_) {
    if (e->id == id) e->cancelled = true;
  }
  for (Entry* e : advancing_) {
    if (e->id == id) e->cancelled = true;
  }
}

void RoutineScheduler::StopAll(const Component* host) noexcept {
  for (auto& e : entries_) {
    if (e->host == host) e->cancelled = true;
  }
  for (Entry* e : advancing_) {
    if (e->host == host) e->cancelled = true;
  }
}

// Cancelled entries stay listed until a sweep, so they are left out.
std::size_t RoutineScheduler::Count() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

std::size_t RoutineScheduler::CountFor(const Component* host) const noexcept {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [host](const auto& e) { return !e->cancelled && e->host == host; }));
}

}  // namespace engine
