#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A callback that is cleared when raised. The listeners are moved out and the field cleared before
// any of them runs, so a listener added (or assigned) while it is being raised is kept for the next
// raise instead of being wiped.
template <class... Args>
class OneShot {
public:
  using Function = std::function<void(Args...)>;

  OneShot() = default;

  // Assignment replaces every listener, like a single-listener field.
  OneShot& operator=(Function fn) {
    _listeners.clear();
    Add(std::move(fn));
    return *this;
  }
  OneShot& operator=(std::nullptr_t) {
    Clear();
    return *this;
  }
  void Add(Function fn) {
    if (fn) _listeners.push_back(std::move(fn));
  }
  void Clear() { _listeners.clear(); }
  bool IsSet() const { return !_listeners.empty(); }
  explicit operator bool() const { return IsSet(); }

  // Calls and clears the listeners; returns whether any was called.
  template <class... CallArgs>
  bool Invoke(CallArgs&&... args) {
    if (_listeners.empty()) return false;
    std::vector<Function> raised = std::move(_listeners);
    _listeners.clear();
    for (auto& fn : raised) fn(args...);
    return true;
  }
  template <class... CallArgs>
  bool operator()(CallArgs&&... args) {
    return Invoke(std::forward<CallArgs>(args)...);
  }

private:
  std::vector<Function> _listeners;
};

}  // namespace engine
