#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/core/HttpRequest.h"

namespace vestrel::server::redis {
class RedisPool;
class RedisSubscriber;
}  // namespace vestrel::server::redis

namespace vestrel::server::relay {

// Which instance holds each relay allocation and join code, in Redis, and calls from one
// instance to another over Redis, so an instance asked about another one's allocation has the
// holder answer instead of saying "unknown". The allocations themselves (and their keys) stay in
// the memory of the instance that made them. A call is answered on the holder's channel thread,
// never by one of its route workers, so two instances calling each other never wait on each
// other's workers.
class RelayCodes {
public:
  // What this instance answers to another's call: the operation ("join", "joinCode"), the
  // player the caller's instance signed in, and the join code or the allocation id.
  using Answer = std::function<HttpResponse(const std::string& op, const std::string& player, const std::string& argument)>;

  // self: this instance's relay address, as its allocations name it.
  RelayCodes(redis::RedisPool& pool, std::string self, Answer answer, std::string prefix = "vestrel:");
  ~RelayCodes();
  RelayCodes(const RelayCodes&) = delete;
  RelayCodes& operator=(const RelayCodes&) = delete;

  void AnnounceCode(const std::string& joinCode);
  void AnnounceAllocation(const std::string& allocationId);
  // The relay address of the instance holding that code or allocation, when it is another one.
  std::optional<std::string> CodeElsewhere(const std::string& joinCode);
  std::optional<std::string> AllocationElsewhere(const std::string& allocationId);
  // The holder's answer to the call; none when it did not answer in time.
  std::optional<HttpResponse> Call(const std::string& holder, const std::string& op, const std::string& player,
                                   const std::string& argument,
                                   std::chrono::milliseconds wait = std::chrono::seconds(3));
  const std::string& self() const { return _self; }
  bool WaitListening(std::chrono::milliseconds within);

private:
  struct Pending {
    bool done = false;
    HttpResponse response;
  };

  void Announce(const std::string& key);
  std::optional<std::string> Elsewhere(const std::string& key);
  std::string Channel(const std::string& instance) const { return _prefix + "relay-calls:" + instance; }
  void Heard(const std::string& message);

  redis::RedisPool& _pool;
  std::string _self;
  Answer _answer;
  std::string _prefix;
  std::mutex _mutex;
  std::condition_variable _answered;
  std::map<std::string, Pending> _pending;  // by call id
  std::unique_ptr<redis::RedisSubscriber> _subscriber;
};

}  // namespace vestrel::server::relay
