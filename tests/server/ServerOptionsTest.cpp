/*
 * Checks how the server's command line and a Redis address are parsed, without starting a server
 * or opening a connection. ServerOptions::Parse gets the argument list and an error string and
 * returns an optional: accepted arguments are compared field by field, while refused ones must
 * also leave a message in the error. The cases are independent, since each is parsed on its own
 * with a fresh error string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/online/HttpTransport.h"
#include "server/core/ServerOptions.h"
#include "server/redis/RedisConnection.h"

namespace vestrel::server {
namespace {

TEST(ServerOptions, SeveralInstancesOptionsAreCheckedBeforeTheServerStarts) {
  // Fields left empty in an accepted case are checked too, so an option that was not given must
  // stay empty. The "postgres:" prefix of --store is cut off: "postgres:host=db port=5432" gives
  // "host=db port=5432".
  struct Case {
    std::vector<std::string> args;
    bool accepted;
    std::string redis, publicAddress, postgres;
  } cases[] = {
      {{"--redis", "redis://127.0.0.1:6380"}, true, "redis://127.0.0.1:6380", "", ""},
      {{"--redis", "redis://cache.internal:6379/2", "--public-address", "10.0.0.11"}, true,
       "redis://cache.internal:6379/2", "10.0.0.11", ""},
      {{"--store", "postgres:host=db port=5432", "--redis", "redis://db:6379"}, true, "redis://db:6379", "", "host=db port=5432"},
      {{"--public-address", "::1"}, true, "", "::1", ""},
      // A password on the command line is seen by every user of the machine.
      {{"--redis", "redis://:secret@127.0.0.1:6379"}, false, "", "", ""},
      {{"--redis", "http://127.0.0.1:6379"}, false, "", "", ""},
      {{"--redis", "redis://127.0.0.1:0"}, false, "", "", ""},
      {{"--redis", "redis://127.0.0.1:6379/16"}, false, "", "", ""},
      {{"--redis", "redis://"}, false, "", "", ""},
      {{"--redis"}, false, "", "", ""},
      {{"--public-address", "host/path"}, false, "", "", ""},
      {{"--public-address", "user@host"}, false, "", "", ""},
      {{"--public-address", ""}, false, "", "", ""},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::string error;
    const auto o = ServerOptions::Parse(c.args, error);
    // ASSERT and not EXPECT, because the lines below dereference the result.
    ASSERT_EQ(o.has_value(), c.accepted) << error;
    if (!o) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(o->redis, c.redis);
    EXPECT_EQ(o->publicAddress, c.publicAddress);
    EXPECT_EQ(o->postgres, c.postgres);
  }
}

// The bound on a database write's wait in the server: below the game's own call timeout by
// default (so a write the game gave up on is refused, not carried out), any whole milliseconds
// up to an hour, 0 for none.
TEST(ServerOptions, WriteWaitLimitDefaultsBelowTheGamesTimeout) {
  // The timeout is read from a default-constructed call, so changing the client's default makes
  // this comparison run against the new value.
  EXPECT_LT(ServerOptions::DEFAULT_WRITE_WAIT_LIMIT_MS, platform::HttpCallSpec{}.timeoutMs);
  EXPECT_GT(ServerOptions::DEFAULT_WRITE_WAIT_LIMIT_MS, 0);
  // An hour is 60 * 60 * 1000 = 3600000 ms, so 3600001 is the first value refused at the top and
  // -1 the first at the bottom.
  struct Case {
    std::vector<std::string> args;
    bool accepted;
    std::int64_t ms;
  } cases[] = {
      {{}, true, ServerOptions::DEFAULT_WRITE_WAIT_LIMIT_MS},
      {{"--write-wait-limit", "5000"}, true, 5000},
      {{"--write-wait-limit", "0"}, true, 0},
      {{"--write-wait-limit", "-1"}, false, 0},
      {{"--write-wait-limit", "ten"}, false, 0},
      {{"--write-wait-limit", "3600001"}, false, 0},
      {{"--write-wait-limit"}, false, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto o = ServerOptions::Parse(c.args, error);
    ASSERT_EQ(o.has_value(), c.accepted) << error;
    if (o) {
      EXPECT_EQ(o->writeWaitLimitMs, c.ms);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(RedisAddress, HostPortAndDatabaseOfAnAddress) {
  const auto a = redis::RedisAddress::Parse("redis://cache.internal:6390/3");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->host, "cache.internal");
  EXPECT_EQ(a->port, 6390);
  EXPECT_EQ(a->db, 3);
  // Port and database may both be left out; 6379 and 0 then take their place.
  const auto plain = redis::RedisAddress::Parse("redis://127.0.0.1");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->port, 6379);
  EXPECT_EQ(plain->db, 0);
}

}  // namespace
}  // namespace vestrel::server
