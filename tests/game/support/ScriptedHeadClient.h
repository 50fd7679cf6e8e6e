#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/DateTime.h"
#include "platform/http/HeadResult.h"
#include "platform/http/IHttpHeadClient.h"

namespace vestrel::test {

// A time source that answers from a script, for the clock's rules on the stepped clock. The real
// libcurl client is tested against a loopback server; this one lets a test decide each answer and
// see every request. With no scripted answer left, the request stays under way.
class ScriptedHeadClient final : public platform::IHttpHeadClient {
public:
  struct Script {
    std::deque<platform::HeadResult> answers;
    std::vector<std::string> urls;
    std::vector<std::chrono::milliseconds> timeouts;
    // When each request started, read from startTime (the engine's clock).
    std::vector<double> startTimes;
    std::function<double()> startTime;
    // A request started while another was under way: the clock must never do that.
    int overlappingStarts = 0;
    bool busy = false;
  };

  static platform::HeadResult Success(const DateTime& utc) {
    platform::HeadResult result;
    result.success = true;
    result.httpStatus = 200;
    const auto secondsSinceYearOne = utc.ticks() / TimeSpan::TICKS_PER_SECOND;
    constexpr std::int64_t YEAR_ONE_TO_1970 = 62'135'596'800;
    result.date = std::chrono::sys_seconds{std::chrono::seconds{secondsSinceYearOne - YEAR_ONE_TO_1970}};
    return result;
  }
  static platform::HeadResult Failure(std::string error = "no network") {
    platform::HeadResult result;
    result.error = std::move(error);
    return result;
  }

  explicit ScriptedHeadClient(std::shared_ptr<Script> script) : _script(std::move(script)) {}

  bool StartHead(const std::string& url, std::chrono::milliseconds timeout) override {
    if (_script->busy) {
      ++_script->overlappingStarts;
      return false;
    }
    _script->busy = true;
    _script->urls.push_back(url);
    _script->timeouts.push_back(timeout);
    _script->startTimes.push_back(_script->startTime ? _script->startTime() : 0.0);
    return true;
  }

  std::optional<platform::HeadResult> Poll() override {
    if (!_script->busy || _script->answers.empty()) {
      return std::nullopt;
    }
    platform::HeadResult answer = std::move(_script->answers.front());
    _script->answers.pop_front();
    _script->busy = false;
    return answer;
  }

  bool busy() const override { return _script->busy; }

private:
  std::shared_ptr<Script> _script;
};

}  // namespace vestrel::test
