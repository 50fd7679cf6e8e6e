#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A single-listener callback field: assigning a listener replaces the previous one.
// Safe to reassign or clear from inside the listener while it runs.
template <class... Args>
class Callback {
public:
  using Function = std::function<void(Args...)>;

  Callback() = default;
  Callback(Function fn) { Set(std::move(fn)); }  // NOLINT: assignable like a plain field

  Callback& operator=(Function fn) {
    Set(std::move(fn));
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    Clear();
    return *this;
  }

  void Set(Function fn) { _fn = fn ? std::make_shared<Function>(std::move(fn)) : nullptr; }
  void Clear() { _fn.reset(); }
  bool IsSet() const { return _fn != nullptr; }
  explicit operator bool() const { return IsSet(); }

  // Calls the listener if there is one; returns whether one was called.
  template <class... CallArgs>
  bool Invoke(CallArgs&&... args) const {
    // Hold our own reference: the listener may replace itself while running.
    const std::shared_ptr<Function> fn = _fn;
    if (!fn) return false;
    (*fn)(std::forward<CallArgs>(args)...);
    return true;
  }
  template <class... CallArgs>
  bool operator()(CallArgs&&... args) const {
    return Invoke(std::forward<CallArgs>(args)...);
  }

private:
  std::shared_ptr<Function> _fn;
};

}  // namespace engine
