#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vestrel::platform {

// One client WebSocket to the game's server on its own io thread: connects at once, sends text
// and binary frames in order, and reports what arrives through handlers that run on that io
// thread (callers hand the work to the main thread themselves). `closed` runs exactly once,
// unless the link is destroyed first; nothing runs after the destructor has returned.
class WebSocketLink {
public:
  struct Handlers {
    std::function<void()> opened;
    std::function<void(std::string)> text;
    std::function<void(std::string)> binary;
    std::function<void(std::string reason)> closed;
  };
  struct Address {
    std::string host;
    std::string port;
    std::string target;
    bool tls = false;  // wss: the server's certificate is checked against the system's roots
    std::string caFile;  // another root to trust (a test's own certificate); empty for none
  };
  // "ws://host:port/path" or "wss://..." (http:// and https:// are taken as ws:// and wss://);
  // none for anything else.
  static std::optional<Address> ParseUrl(const std::string& url);

  // maxMessageBytes: a bigger frame from the server drops the link.
  WebSocketLink(Address address, std::string bearer, std::size_t maxMessageBytes, Handlers handlers);
  ~WebSocketLink();
  WebSocketLink(const WebSocketLink&) = delete;
  WebSocketLink& operator=(const WebSocketLink&) = delete;

  // From any thread. Frames queued before the link is open go out once it is.
  void SendText(std::string text);
  void SendBinary(std::string bytes);
  void Close();

  struct Impl;
  template <bool Tls>
  struct Session;

private:
  std::shared_ptr<Impl> _impl;
};

}  // namespace vestrel::platform
