/*
 * Lends out at most _size connections, creating them only on demand and keeping returned ones in
 * _idle. Acquire and the lease's destructor share _out and _idle under _mutex.
 */
#include "server/redis/RedisPool.h"

namespace vestrel::server::redis {

RedisPool::RedisPool(RedisAddress address, std::size_t size) : _address(std::move(address)), _size(size) {}

RedisPool::Lease::Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection)
    : _pool(&pool), _connection(std::move(connection)) {}

RedisPool::Lease::~Lease() {
  // A moved-from lease has no connection left and must not count as a second return.
  if (!_pool || !_connection) return;
  std::lock_guard lock(_pool->_mutex);
  _pool->_idle.push_back(std::move(_connection));
  --_pool->_out;
  _pool->_freed.notify_one();
}

RedisPool::Lease RedisPool::Acquire() {
  std::unique_lock lock(_mutex);
  // With size 8, eight leases out and none idle, the caller waits without a time limit, so a
  // thread should not hold one lease while acquiring another.
  _freed.wait(lock, [&] { return !_idle.empty() || _out + _idle.size() < _size; });
  ++_out;
  if (!_idle.empty()) {
    auto c = std::move(_idle.back());
    _idle.pop_back();
    return Lease(*this, std::move(c));
  }
  return Lease(*this, std::make_unique<RedisConnection>(_address));
}

RedisValue RedisPool::Run(const std::vector<std::string>& args) {
  auto lease = Acquire();
  RedisValue v = lease->Command(args);
  if (v.type == RedisValue::Type::Error) throw RedisError("Redis " + (args.empty() ? "" : args[0]) + ": " + v.text);
  return v;
}

}  // namespace vestrel::server::redis
