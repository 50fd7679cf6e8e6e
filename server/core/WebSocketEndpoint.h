#pragma once

#include <memory>
#include <string>

#include "server/core/HttpRequest.h"

namespace vestrel::server {

// The server's side of one open WebSocket: send text frames to the client, or close it. Safe to
// call from any thread; sends go out in order.
class WebSocketConnection {
public:
  virtual ~WebSocketConnection() = default;
  virtual void Send(std::string text) = 0;
  virtual void Close() = 0;
};

// What a service does with one connection's messages.
class WebSocketHandler {
public:
  virtual ~WebSocketHandler() = default;
  virtual void OnMessage(const std::string& text) = 0;
  virtual void OnClose() = 0;
};

// A WebSocket route (realtime database listeners, lobby events). Open decides from the upgrade
// request (its bearer token) whether to take the connection: null refuses it with 401.
class WebSocketEndpoint {
public:
  virtual ~WebSocketEndpoint() = default;
  virtual std::unique_ptr<WebSocketHandler> Open(const HttpRequest& upgrade,
                                                 std::shared_ptr<WebSocketConnection> connection) = 0;
};

}  // namespace vestrel::server
