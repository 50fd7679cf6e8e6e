#include "server/relay/RelayCodes.h"

#include "server/redis/RedisClient.h"

namespace vestrel::server::relay {

namespace {
// Longer than any allocation lives unattached; an attached one has no use for its code.
constexpr const char* CODE_TTL_SECONDS = "3600";
}  // namespace

RelayCodes::RelayCodes(redis::RedisPool& pool, std::string self, std::string prefix)
    : _pool(pool), _self(std::move(self)), _prefix(std::move(prefix)) {}

void RelayCodes::Announce(const std::string& joinCode) {
  _pool.Run({"SET", _prefix + "relay-code:" + joinCode, _self, "EX", CODE_TTL_SECONDS});
}

std::optional<std::string> RelayCodes::Elsewhere(const std::string& joinCode) {
  const auto v = _pool.Run({"GET", _prefix + "relay-code:" + joinCode});
  if (v.nil() || v.text == _self) return std::nullopt;
  return v.text;
}

}  // namespace vestrel::server::relay
