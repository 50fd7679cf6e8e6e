#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/online/OnlineCall.h"

namespace vestrel::platform {

// A redeemed code's record as the server hands it out: the code and its rewards (item object
// name, amount), in order.
struct RedeemedCode {
  std::string codeName;
  std::vector<std::pair<std::string, int>> rewards;
};

// Redeeming a code on the server, once per player. Refusals are Auth errors with the codes of
// protocol/RedeemCode.h (unknown, switched off, already redeemed, malformed); no answer is a
// Request error. A malformed code fails at once without a request.
class ICodeRedeemer {
public:
  virtual ~ICodeRedeemer() = default;
  virtual std::shared_ptr<OnlineCall<RedeemedCode>> Redeem(const std::string& code) = 0;
};

}  // namespace vestrel::platform
