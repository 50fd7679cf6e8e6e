#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace vestrel::test {

// A real HTTP server on 127.0.0.1 and a port the system picks, answering every path (GET and HEAD)
// with what the test set: a status, a Date header (or none), and an optional delay. It stops when
// destroyed; a delayed answer is cut short then, so a time-out test does not hang the fixture.
class LoopbackHttpServer {
public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool listening() const { return _port > 0; }
  int port() const { return _port; }
  // "http://127.0.0.1:PORT/"
  std::string url() const;

  void SetStatus(int status);
  // None sends no Date header.
  void SetDate(std::optional<std::string> date);
  // Also sends this second Date header.
  void SetExtraDate(std::optional<std::string> date);
  void SetDelay(std::chrono::milliseconds delay);

  int requestCount() const { return _requests.load(); }
  std::string lastMethod() const;

private:
  struct Reply {
    int status = 200;
    std::optional<std::string> date;
    std::optional<std::string> extraDate;
    std::chrono::milliseconds delay{0};
  };

  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = -1;
  mutable std::mutex _mutex;
  std::condition_variable _stopping;
  bool _stopped = false;
  Reply _reply;
  std::string _lastMethod;
  std::atomic<int> _requests{0};
};

// A TCP port on 127.0.0.1 that is bound but not listening: a connection to it is refused at once,
// and nothing else can take the port while this lives.
class RefusingPort {
public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return _port; }
  std::string url() const;

private:
  int _socket = -1;
  int _port = -1;
};

}  // namespace vestrel::test
