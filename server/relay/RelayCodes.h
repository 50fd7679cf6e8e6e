#pragma once

#include <optional>
#include <string>

namespace vestrel::server::redis {
class RedisPool;
}

namespace vestrel::server::relay {

// Which instance holds each relay allocation and join code, in Redis, so an instance asked about
// another one's allocation can send the call on to it instead of answering "unknown". The
// allocations themselves (and their keys) stay in the memory of the instance that made them.
class RelayCodes {
public:
  // self: this instance's relay address, as its allocations name it.
  RelayCodes(redis::RedisPool& pool, std::string self, std::string prefix = "vestrel:");

  void AnnounceCode(const std::string& joinCode);
  void AnnounceAllocation(const std::string& allocationId);
  // The relay address of the instance holding that code or allocation, when it is another one.
  std::optional<std::string> CodeElsewhere(const std::string& joinCode);
  std::optional<std::string> AllocationElsewhere(const std::string& allocationId);
  const std::string& self() const { return _self; }

private:
  void Announce(const std::string& key);
  std::optional<std::string> Elsewhere(const std::string& key);

  redis::RedisPool& _pool;
  std::string _self;
  std::string _prefix;
};

}  // namespace vestrel::server::relay
