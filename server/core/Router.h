#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/HttpRequest.h"

namespace vestrel::server {

class WebSocketEndpoint;

// Maps method and path to a handler. A service registers its routes in its own file (see
// Service.h); the server core knows none of them. A route is an exact path or, with a trailing
// '*', every path below a prefix. The route also sets how big a body it takes, so the server can
// refuse a bigger one (413) before reading it.
class Router {
public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  // Takes the answer once; may be called from any thread, after the handler has returned.
  using Respond = std::function<void(HttpResponse)>;
  // A route that answers later (a write that waits for its commit), so it holds no worker while
  // it waits. It calls respond exactly once; a throw before it has answered answers 500.
  using DeferredHandler = std::function<void(const HttpRequest&, Respond respond)>;
  // Which workers run a route: the shared ones, the few kept for password hashing (64 MiB and
  // tens of milliseconds each), so a burst of sign-ups neither fills the memory nor holds up the
  // other routes, or those of the realtime database's reads, which wait while the tree takes
  // another instance's changes (behind its commit in turn), so a slow commit holds up the reads
  // of the tree and nothing else.
  enum class Lane { Shared, Hashing, Database };

  void Add(std::string method, std::string path, Handler handler, std::size_t maxBody, Lane lane = Lane::Shared);
  void AddDeferred(std::string method, std::string path, DeferredHandler handler, std::size_t maxBody);
  // Upgrades to a WebSocket at this exact path go to the endpoint.
  void AddWebSocket(std::string path, std::shared_ptr<WebSocketEndpoint> endpoint);

  // The body limit of the route a request for this path would take (the smallest when none).
  std::size_t BodyLimit(std::string_view method, std::string_view path) const;
  // The lane of the route a request for this path would take (Shared when none).
  Lane LaneOf(std::string_view method, std::string_view path) const;
  // Runs the matching handler: 404 when no route has the path, 405 when none has the method; a
  // handler that throws answers 500 (logged, with nothing of the request in the answer).
  HttpResponse Handle(const HttpRequest& request) const;
  // The same, answering through respond (at once, or later for a deferred route).
  void Dispatch(const HttpRequest& request, Respond respond) const;
  std::shared_ptr<WebSocketEndpoint> FindWebSocket(std::string_view path) const;

private:
  struct Route {
    std::string method;
    std::string path;
    bool prefix = false;
    Handler handler;
    DeferredHandler deferred;  // set instead of handler for a deferred route
    std::size_t maxBody = 0;
    Lane lane = Lane::Shared;
  };
  bool Matches(const Route& route, std::string_view path) const;

  std::vector<Route> _routes;
  std::vector<std::pair<std::string, std::shared_ptr<WebSocketEndpoint>>> _webSockets;
};

}  // namespace vestrel::server
