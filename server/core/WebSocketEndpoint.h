#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/core/HttpRequest.h"

namespace vestrel::server {

// The server's side of one open WebSocket: send text or binary frames to the client, or close
// it. Safe to call from any thread; sends go out in order. A client that lets more than its
// endpoint's MaxQueuedBytes pile up unread is closed rather than buffered without end.
class WebSocketConnection {
public:
  virtual ~WebSocketConnection() = default;
  virtual void Send(std::string text) = 0;
  virtual void SendBinary(std::string bytes) = 0;
  virtual void Close() = 0;
};

// What a service does with one connection's messages.
class WebSocketHandler {
public:
  virtual ~WebSocketHandler() = default;
  virtual void OnMessage(const std::string& text) = 0;
  // Binary frames, the handler's to keep (the relay passes them on without a copy); a text-only
  // route ignores them.
  virtual void OnBinary(std::string /*bytes*/) {}
  // Once, when the connection has ended (either side closed it, or the server stopped).
  virtual void OnClose() = 0;
};

// A WebSocket route (realtime database listeners, lobby events). Open decides from the upgrade
// request (its bearer token) whether to take the connection: null refuses it with 401.
class WebSocketEndpoint {
public:
  virtual ~WebSocketEndpoint() = default;
  virtual std::unique_ptr<WebSocketHandler> Open(const HttpRequest& upgrade,
                                                 std::shared_ptr<WebSocketConnection> connection) = 0;
  // The largest frame a client may send; a bigger one closes the connection.
  virtual std::size_t MaxMessageBytes() const { return 1024 * 1024; }
  // How much may wait to go out to a slow client before it is closed.
  virtual std::size_t MaxQueuedBytes() const { return 16 * 1024 * 1024; }
};

}  // namespace vestrel::server
