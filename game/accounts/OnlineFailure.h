#pragma once

#include <stdexcept>

#include "platform/online/OnlineCall.h"

namespace vestrel {

// A failed online step, thrown inside a wrapped routine so that the wrapper logs it and the
// sequence carries on with its next step.
class OnlineFailure : public std::runtime_error {
public:
  explicit OnlineFailure(platform::OnlineError e)
      : std::runtime_error(e.code + (e.message.empty() ? "" : ": " + e.message)), error(std::move(e)) {}
  platform::OnlineError error;
};

template <class T>
void ThrowIfFailed(const std::shared_ptr<platform::OnlineCall<T>>& call) {
  if (call && call->error()) throw OnlineFailure(*call->error());
}

}  // namespace vestrel
