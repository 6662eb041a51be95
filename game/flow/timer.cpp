/*
 * Starts a coroutine on the host component that waits once and then calls the task. The two
 * variants differ only in the clock used for a non-zero delay.
 */
#include "game/flow/timer.h"

namespace game::flow {

engine::Ref<engine::Component> Timer::behaviour;

void Timer::Schedule(engine::Component& _behaviour, float delay, Task task) {
  behaviour = &_behaviour;
  behaviour->StartRoutine(DoTask(std::move(task), delay));
}

void Timer::ScheduleRT(engine::Component& _behaviour, float delay, Task task) {
  behaviour = &_behaviour;
  behaviour->StartRoutine(DoTaskRT(std::move(task), delay));
}

// The task is taken by value so that it lives in the coroutine's frame after Schedule has
// returned.
engine::Routine Timer::DoTask(Task task, float delay) {
  if (delay == 0.0f) {
    co_await engine::WaitFrame();
  } else {
    co_await engine::WaitSeconds(delay);
  }
  task();
}

engine::Routine Timer::DoTaskRT(Task task, float delay) {
  if (delay == 0.0f) {
    co_await engine::WaitFrame();
  } else {
    co_await engine::WaitRealSeconds(delay);
  }
  task();
}

}  // namespace game::flow
