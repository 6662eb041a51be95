#pragma once
// Resumable routines on C++20 coroutines. A routine is hosted by a component (Component::
// StartRoutine) and advanced by the scene once per frame, after component updates. It ends when
// it returns, when its host stops its routines, or when the host's object is deactivated or
// destroyed: a cancelled routine is never resumed again.
//
//   Routine Blink(Image& image) {
//     for (;;) { image.SetEnabled(!image.Enabled()); co_await WaitSeconds{0.5}; }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {

enum class WaitKind : std::uint8_t { None, Frame, GameSeconds, RealSeconds, Until, Child };

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double seconds = 0;           // for the timed waits, relative until the scheduler fixes it
  std::function<bool()> until;  // for WaitUntil
  RoutineHandle child;          // for a nested routine, owned until it is handed over
  std::exception_ptr error;

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

}  // namespace detail

/// The return type of a routine function. Move-only; owns its coroutine until started.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineHandle handle) noexcept : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Hands the coroutine over to whoever will run it.
  [[nodiscard]] detail::RoutineHandle Release() noexcept { return std::exchange(handle_, {}); }
  [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it to its end as part of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(detail::RoutineHandle parent) noexcept {
    parent.promise().wait = detail::WaitKind::Child;
    parent.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  detail::RoutineHandle handle_;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
  return Routine{RoutineHandle::from_promise(*this)};
}

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineHandle h) noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame.
[[nodiscard]] inline detail::WaitAwaiter WaitFrame() { return {detail::WaitKind::Frame, 0, {}}; }
/// Resumes once `seconds` of game time have passed (held while the time scale is 0); a wait of
/// 0 or less lasts one frame.
[[nodiscard]] inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {detail::WaitKind::GameSeconds, seconds, {}};
}
/// Like WaitSeconds in real time, which the time scale does not touch.
[[nodiscard]] inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
  return {detail::WaitKind::RealSeconds, seconds, {}};
}
/// Resumes in the first later frame in which `condition` holds.
[[nodiscard]] inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {detail::WaitKind::Until, 0, std::move(condition)};
}

/// Identifies one started routine, for Component::StopRoutine. 0 is no routine.
using RoutineId = std::uint64_t;

}  // namespace engine
