/*
 * Gives parameterised store tests a readable backing name, one Redis pool shared by the whole
 * process, and key prefixes.
 */
#include "store/StateBackings.h"

#include <atomic>

#include "server/redis/RedisPool.h"
#include "server/security/Secrets.h"
#include "store/PrivateEngines.h"

namespace vestrel::server {

std::string BackingName(const testing::TestParamInfo<Backing>& info) {
  return info.param == Backing::Memory ? "Memory" : "Redis";
}

redis::RedisPool* TestRedis() {
  // Built on the first call and kept until the process exits; an address that fails to parse is
  // remembered as null, so later calls don't try again.
  static std::unique_ptr<redis::RedisPool> pool = []() -> std::unique_ptr<redis::RedisPool> {
    const auto& engines = PrivateEngines::Get();
    const auto address = redis::RedisAddress::Parse(engines.redis);
    if (!address) return nullptr;
    return std::make_unique<redis::RedisPool>(*address, 16);
  }();
  return pool.get();
}

std::string FreshPrefix() {
  static std::atomic<int> n{0};
  if (!Secrets::Init()) return "test:";
  return "test-" + Secrets::NewId(4) + "-" + std::to_string(++n) + ":";
}

}  // namespace vestrel::server
