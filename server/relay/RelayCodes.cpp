#include "server/relay/RelayCodes.h"

#include "server/redis/RedisPool.h"

namespace vestrel::server::relay {

namespace {
// Longer than any allocation lives unattached; an attached one has no use for its code.
constexpr const char* CODE_TTL_SECONDS = "3600";
}  // namespace

RelayCodes::RelayCodes(redis::RedisPool& pool, std::string self, std::string prefix)
    : _pool(pool), _self(std::move(self)), _prefix(std::move(prefix)) {}

void RelayCodes::Announce(const std::string& key) { _pool.Run({"SET", _prefix + key, _self, "EX", CODE_TTL_SECONDS}); }

void RelayCodes::AnnounceCode(const std::string& joinCode) { Announce("relay-code:" + joinCode); }
void RelayCodes::AnnounceAllocation(const std::string& allocationId) { Announce("relay-allocation:" + allocationId); }
std::optional<std::string> RelayCodes::CodeElsewhere(const std::string& joinCode) { return Elsewhere("relay-code:" + joinCode); }
std::optional<std::string> RelayCodes::AllocationElsewhere(const std::string& allocationId) {
  return Elsewhere("relay-allocation:" + allocationId);
}

std::optional<std::string> RelayCodes::Elsewhere(const std::string& key) {
  const auto v = _pool.Run({"GET", _prefix + key});
  if (v.nil() || v.text == _self) return std::nullopt;
  return v.text;
}

}  // namespace vestrel::server::relay
