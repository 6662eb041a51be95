#pragma once
// EventHook: a parameterless event whose listeners are wired when the scene is built. Invoking
// it calls every listener present at that moment, in the order they were added; a hook without
// listeners does nothing.
#include <functional>
#include <vector>

namespace engine {

class EventHook {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() noexcept { listeners_.clear(); }
  [[nodiscard]] std::size_t ListenerCount() const noexcept { return listeners_.size(); }
  void Invoke() const {
    const auto listeners = listeners_;  // a listener may add or remove listeners
    for (const auto& listener : listeners) listener();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
