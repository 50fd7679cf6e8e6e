#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/online/ICodeRedeemer.h"

namespace vestrel::platform {

class MainThreadQueue;

// The server's redeem step in process, for tests: codes and their availability, each redeemed
// once (by every device of this one player); completes on the queue's next pump. `requests`
// counts the calls that would have reached the server.
class FakeCodeRedeemer final : public ICodeRedeemer {
public:
  explicit FakeCodeRedeemer(MainThreadQueue& queue) : _queue(queue) {}
  std::shared_ptr<OnlineCall<RedeemedCode>> Redeem(const std::string& code) override;
  void FailNext(OnlineError error) { _failures.push_back(std::move(error)); }

  struct Code {
    bool available = true;
    std::vector<std::pair<std::string, int>> rewards;
  };
  std::map<std::string, Code> codes;
  std::set<std::string> redeemed;
  int requests = 0;

private:
  MainThreadQueue& _queue;
  std::deque<OnlineError> _failures;
};

}  // namespace vestrel::platform
