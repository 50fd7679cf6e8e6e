#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace vestrel::server::redis {
class RedisPool;
}

namespace vestrel::server {

// Where the lobby and ticket tests keep their state: this process, or the private Redis (each
// test under keys of its own, so runs and tests never meet).
enum class Backing { Memory, Redis };

std::string BackingName(const testing::TestParamInfo<Backing>& info);

// A pool on the private engines' Redis; null when there is none (the reason is printed).
redis::RedisPool* TestRedis();
// A key prefix no other test uses.
std::string FreshPrefix();

}  // namespace vestrel::server
