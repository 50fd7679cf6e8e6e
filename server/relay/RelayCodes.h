#pragma once

#include <optional>
#include <string>

namespace vestrel::server::redis {
class RedisPool;
}

namespace vestrel::server::relay {

// Which instance serves each relay join code, in Redis, so an instance asked for another one's
// allocation can say where it is instead of "unknown". The allocations themselves (and their
// keys) stay in the memory of the instance that made them.
class RelayCodes {
public:
  // self: this instance's relay address, as its allocations name it.
  RelayCodes(redis::RedisPool& pool, std::string self, std::string prefix = "vestrel:");

  void Announce(const std::string& joinCode);
  // The relay address of the instance holding that code, when it is another one.
  std::optional<std::string> Elsewhere(const std::string& joinCode);
  const std::string& self() const { return _self; }

private:
  redis::RedisPool& _pool;
  std::string _self;
  std::string _prefix;
};

}  // namespace vestrel::server::relay
