/*
 * Runs one thread that connects, subscribes and hands each published message to the handler. Any
 * exception in that cycle closes the connection, clears _subscribed, calls the lost callback if a
 * subscription stood, and starts over after 200 ms. The mutex guards only the two flags and is not
 * held while a callback runs.
 */
#include "server/redis/RedisSubscriber.h"

#include <spdlog/spdlog.h>

namespace vestrel::server::redis {

// _thread is the last member, so the flags, mutex and callbacks exist before Loop starts.
RedisSubscriber::RedisSubscriber(RedisAddress address, std::string channel, Handler handler, std::function<void()> lost)
    : _address(std::move(address)), _channel(std::move(channel)), _handler(std::move(handler)), _lost(std::move(lost)),
      _thread([this] { Loop(); }) {}

RedisSubscriber::~RedisSubscriber() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  // Cuts short the pause between attempts; a thread inside Read sees the flag once its wait ends.
  // The join means this must not run on the handler's own thread.
  _changed.notify_all();
  _thread.join();
}

bool RedisSubscriber::WaitSubscribed(std::chrono::milliseconds within) {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, within, [&] { return _subscribed; });
}

bool RedisSubscriber::subscribed() {
  std::lock_guard lock(_mutex);
  return _subscribed;
}

void RedisSubscriber::Loop() {
  bool warned = false;
  while (true) {
    {
      std::lock_guard lock(_mutex);
      if (_stopping) return;
    }
    try {
      RedisConnection connection(_address);
      const auto answer = connection.Command({"SUBSCRIBE", _channel});
      if (answer.type == RedisValue::Type::Error) throw RedisError(answer.text);
      if (warned) spdlog::info("Redis events: subscribed to {} again", _channel);
      warned = false;
      {
        std::lock_guard lock(_mutex);
        _subscribed = true;
      }
      _changed.notify_all();
      while (true) {
        {
          std::lock_guard lock(_mutex);
          if (_stopping) return;
        }
        // A short wait lets the thread see that it should stop.
        const auto message = connection.Read(std::chrono::milliseconds(200));
        // Other pushes are skipped. An exception from the handler also lands in the catch below
        // and costs the subscription.
        if (message && message->type == RedisValue::Type::Array && message->elements.size() == 3 &&
            message->elements[0].text == "message")
          _handler(message->elements[2].text);
      }
    } catch (const std::exception& e) {
      // One warning per outage, however many attempts fail.
      if (!warned) spdlog::warn("Redis events on {}: {} (trying again)", _channel, e.what());
      warned = true;
      bool wasSubscribed = false;
      {
        std::lock_guard lock(_mutex);
        wasSubscribed = _subscribed;
        _subscribed = false;
      }
      if (wasSubscribed && _lost) _lost();
      std::unique_lock lock(_mutex);
      _changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return _stopping; });
    }
  }
}

}  // namespace vestrel::server::redis
