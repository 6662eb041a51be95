#pragma once
// Timer: runs a task once after a delay, as a routine of a host component. There is no handle:
// a pending task ends unrun when its host stops its routines or its object is deactivated or
// destroyed, which is how hiding a panel cancels what it had scheduled.
#include <functional>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace game::flow {

class Timer {
 public:
  using Task = std::function<void()>;

  Timer() = default;

  /// Runs `task` after `delay` seconds of game time (0: on the next frame), hosted by `_behaviour`.
  static void Schedule(engine::Component& _behaviour, float delay, Task task);
  /// Like Schedule, with the delay in real seconds, which the time scale does not touch.
  static void ScheduleRT(engine::Component& _behaviour, float delay, Task task);

 private:
  static engine::Routine DoTask(Task task, float delay);
  static engine::Routine DoTaskRT(Task task, float delay);

  // The host of the most recently scheduled task.
  static engine::Ref<engine::Component> behaviour;
};

}  // namespace game::flow
