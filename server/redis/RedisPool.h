#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/redis/RedisConnection.h"

namespace vestrel::server::redis {

// A few connections shared by the route workers; a lease gives one back when it ends.
class RedisPool {
public:
  RedisPool(RedisAddress address, std::size_t size = 8);

  class Lease {
  public:
    Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection);
    ~Lease();
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    RedisConnection* operator->() { return _connection.get(); }
    RedisConnection& operator*() { return *_connection; }

  private:
    RedisPool* _pool;
    std::unique_ptr<RedisConnection> _connection;
  };

  Lease Acquire();
  const RedisAddress& address() const { return _address; }

  // One command on a pooled connection; throws RedisError on an error answer as well.
  RedisValue Run(const std::vector<std::string>& args);

private:
  RedisAddress _address;
  std::mutex _mutex;
  std::condition_variable _freed;
  std::vector<std::unique_ptr<RedisConnection>> _idle;
  std::size_t _out = 0;
  std::size_t _size;
};

}  // namespace vestrel::server::redis
