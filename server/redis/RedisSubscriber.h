#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/redis/RedisConnection.h"

namespace vestrel::server::redis {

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
