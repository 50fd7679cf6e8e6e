#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// Publish/subscribe: listens to one channel on its own connection and thread, and subscribes
// again after a lost connection. The handler runs on that thread.
class RedisSubscriber {
public:
  using Handler = std::function<void(const std::string& message)>;
  // lost: runs (on that thread) when a subscription that stood is lost: what was published until
  // it stands again is never heard.
  RedisSubscriber(RedisAddress address, std::string channel, Handler handler, std::function<void()> lost = {});
  ~RedisSubscriber();
  RedisSubscriber(const RedisSubscriber&) = delete;
  RedisSubscriber& operator=(const RedisSubscriber&) = delete;

  // True once the subscription stands (messages published from then on are heard).
  bool WaitSubscribed(std::chrono::milliseconds within);
  bool subscribed();

private:
  void Loop();

  RedisAddress _address;
  std::string _channel;
  Handler _handler;
  std::function<void()> _lost;
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _subscribed = false;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace vestrel::server::redis
