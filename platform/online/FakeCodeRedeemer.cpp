/*
 * Answers redeem calls from in-memory tables: the code's form is checked at once, the tables only
 * when the queue runs the posted step.
 */
#include "platform/online/FakeCodeRedeemer.h"

#include "platform/online/MainThreadQueue.h"
#include "protocol/RedeemCode.h"

namespace vestrel::platform {

namespace {
OnlineError Refused(std::string_view code) { return OnlineError{OnlineError::Kind::Auth, std::string(code), "refused", 409}; }
}  // namespace

std::shared_ptr<OnlineCall<RedeemedCode>> FakeCodeRedeemer::Redeem(const std::string& code) {
  auto call = std::make_shared<OnlineCall<RedeemedCode>>();
  if (!protocol::IsRedeemCode(code)) {
    // Fails before the call is returned and leaves requests and the queued failures untouched, so
    // a malformed code does not use up a FailNext.
    call->Fail(Refused(protocol::CODE_INVALID));
    return call;
  }
  ++requests;
  std::optional<OnlineError> failure;
  if (!_failures.empty()) {
    failure = _failures.front();
    _failures.pop_front();
  }
  _queue.Post([this, call, code, failure] {
    if (failure) return call->Fail(*failure);
    const auto it = codes.find(code);
    if (it == codes.end()) return call->Fail(Refused(protocol::CODE_UNKNOWN));
    if (!it->second.available) return call->Fail(Refused(protocol::CODE_NOT_AVAILABLE));
    // The insert both tests and records, so it stays behind the other checks: a refused code is
    // never marked redeemed.
    if (!redeemed.insert(code).second) return call->Fail(Refused(protocol::CODE_ALREADY_REDEEMED));
    call->Succeed(RedeemedCode{code, it->second.rewards});
  });
  return call;
}

}  // namespace vestrel::platform
