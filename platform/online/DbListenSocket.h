#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/online/DbResults.h"

namespace vestrel::platform {

// The value listeners' WebSocket to the game's server: one connection, opened with the first
// listener and kept while any is attached. A reader thread takes the server's value events and
// hands each to post (the main-thread queue), so listeners run on the main thread. A dropped
// connection reports an Offline error to every listener, is dialled again after a growing pause
// (0.1 s doubling to 5 s) while any listener lives, and then attaches every live listener anew,
// which hears its current value again as on its first attach.
class DbListenSocket {
public:
  using Post = std::function<void(std::function<void()>)>;

  // host and port of the server (plain ws on loopback or the LAN), the database bearer token.
  DbListenSocket(std::string host, std::string port, std::string target, std::string bearer, Post post);
  ~DbListenSocket();
  DbListenSocket(const DbListenSocket&) = delete;
  DbListenSocket& operator=(const DbListenSocket&) = delete;

  std::uint64_t Listen(const std::string& path, std::function<void(DbValueEvent)> listener);
  void Unlisten(std::uint64_t id);

private:
  struct Impl;
  std::shared_ptr<Impl> _impl;
};

}  // namespace vestrel::platform
