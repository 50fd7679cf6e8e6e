#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/store/IStore.h"

struct redisContext;

namespace vestrel::server::redis {

// Redis could not be reached or answered with an error. A StoreError, so a route that meets it
// answers 500 and nothing is acknowledged.
class RedisError : public StoreError {
public:
  using StoreError::StoreError;
};

// One answer, copied out of hiredis.
struct RedisValue {
  enum class Type { Nil, Integer, String, Array, Status, Error };
  Type type = Type::Nil;
  long long integer = 0;
  std::string text;
  std::vector<RedisValue> elements;

  bool nil() const { return type == Type::Nil; }
};

// redis://HOST:PORT[/DB]
struct RedisAddress {
  std::string host = "127.0.0.1";
  int port = 6379;
  int db = 0;
  static std::optional<RedisAddress> Parse(const std::string& url);
};

// One connection. A lost connection fails the command it was on with RedisError and is opened
// again for the next one, so a restarted Redis is found again without restarting the server.
class RedisConnection {
public:
  explicit RedisConnection(RedisAddress address, std::chrono::milliseconds timeout = std::chrono::seconds(2));
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // An error answer is returned as a value of type Error; only a failure to talk throws.
  RedisValue Command(const std::vector<std::string>& args);
  // The commands sent together and their answers read in order.
  std::vector<RedisValue> Pipeline(const std::vector<std::vector<std::string>>& commands);
  // The next pushed message (subscribers only); none when nothing came within the wait.
  std::optional<RedisValue> Read(std::chrono::milliseconds wait);
  void Drop();

private:
  void Open();

  RedisAddress _address;
  std::chrono::milliseconds _timeout;
  redisContext* _context = nullptr;
};

}  // namespace vestrel::server::redis
