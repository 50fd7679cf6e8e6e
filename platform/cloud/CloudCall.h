#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "engine/events/OneShot.h"
#include "engine/routines/Routine.h"
#include "platform/cloud/CloudSaveError.h"

namespace vestrel::platform {

// The completion of one asynchronous cloud call. The store hands it out at once and completes it
// later, always on the main thread, from its Poll (which runs in the frame loop): then isDone()
// turns true, exactly one of succeeded(), error() and failure() holds, and `completed` is raised.
//
//   auto call = store.Load({"key"});
//   co_await call;                        // in a routine: resumes once the call is done
//   if (call->succeeded()) use(call->result());
//   else if (call->error()) log(call->error()->message);   // a cloud-save error
//   else std::rethrow_exception(call->failure());          // anything else
template <class T>
class CloudCall {
public:
  bool isDone() const { return _done; }
  bool succeeded() const { return _done && _value.has_value(); }
  // The result of a call that succeeded.
  const T& result() const { return *_value; }
  const std::optional<CloudSaveError>& error() const { return _error; }
  // A failure that is not a cloud-save error (the service could not be reached); null otherwise.
  std::exception_ptr failure() const { return _failure; }

  // Raised once, when the call is done; a listener added after that is never called, so check
  // isDone() first.
  engine::OneShot<CloudCall&> completed;

  // For stores: each completes a call once; later completions are ignored.
  void Succeed(T value) {
    if (_done) return;
    _value = std::move(value);
    Finish();
  }
  void Fail(CloudSaveError error) {
    if (_done) return;
    _error = std::move(error);
    Finish();
  }
  void Fail(std::exception_ptr failure) {
    if (_done) return;
    _failure = std::move(failure);
    Finish();
  }

private:
  void Finish() {
    _done = true;
    completed.Invoke(*this);
  }

  std::optional<T> _value;
  std::optional<CloudSaveError> _error;
  std::exception_ptr _failure;
  bool _done = false;
};

// A call with nothing to give back but its completion.
using CloudCompletion = CloudCall<std::monostate>;

template <class T>
engine::WaitUntil AsRoutineWait(const std::shared_ptr<CloudCall<T>>& call) {
  auto done = [call] { return call == nullptr || call->isDone(); };
  return engine::WaitUntil(done);
}

}  // namespace vestrel::platform
