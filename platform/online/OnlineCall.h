#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/events/OneShot.h"
#include "engine/routines/Routine.h"
#include "platform/online/OnlineError.h"

namespace vestrel::platform {

// One asynchronous online call. Handed out at once, completed later on the main thread (from the
// MainThreadQueue's pump): then isDone() holds, exactly one of succeeded() and error() holds, and
// `completed` is raised. A routine waits with `co_await call;`.
template <class T>
class OnlineCall {
public:
  bool isDone() const { return _done; }
  bool succeeded() const { return _done && _value.has_value(); }
  const T& result() const { return *_value; }
  const std::optional<OnlineError>& error() const { return _error; }

  engine::OneShot<OnlineCall&> completed;

  void Succeed(T value) {
    if (_done) return;
    _value = std::move(value);
    Finish();
  }
  void Fail(OnlineError error) {
    if (_done) return;
    _error = std::move(error);
    Finish();
  }

private:
  void Finish() {
    _done = true;
    completed.Invoke(*this);
  }
  std::optional<T> _value;
  std::optional<OnlineError> _error;
  bool _done = false;
};

struct Done {};
using OnlineCompletion = OnlineCall<Done>;

template <class T>
engine::WaitUntil AsRoutineWait(const std::shared_ptr<OnlineCall<T>>& call) {
  auto done = [call] { return call == nullptr || call->isDone(); };
  return engine::WaitUntil(done);
}

}  // namespace vestrel::platform
