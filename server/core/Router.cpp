#include "server/core/Router.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/store/IStore.h"

namespace vestrel::server {

void Router::Add(std::string method, std::string path, Handler handler, std::size_t maxBody, Lane lane) {
  Route route{std::move(method), std::move(path), false, std::move(handler), maxBody, lane};
  if (!route.path.empty() && route.path.back() == '*') {
    route.path.pop_back();
    route.prefix = true;
  }
  _routes.push_back(std::move(route));
}

void Router::AddWebSocket(std::string path, std::shared_ptr<WebSocketEndpoint> endpoint) {
  _webSockets.emplace_back(std::move(path), std::move(endpoint));
}

bool Router::Matches(const Route& route, std::string_view path) const {
  return route.prefix ? path.size() > route.path.size() && path.substr(0, route.path.size()) == route.path
                      : path == route.path;
}

std::size_t Router::BodyLimit(std::string_view method, std::string_view path) const {
  for (const auto& route : _routes)
    if (route.method == method && Matches(route, path)) return route.maxBody;
  return protocol::MAX_REQUEST_BODY_BYTES;
}

Router::Lane Router::LaneOf(std::string_view method, std::string_view path) const {
  for (const auto& route : _routes)
    if (route.method == method && Matches(route, path)) return route.lane;
  return Lane::Shared;
}

HttpResponse Router::Handle(const HttpRequest& request) const {
  bool pathKnown = false;
  for (const auto& route : _routes) {
    if (!Matches(route, request.path)) continue;
    pathKnown = true;
    if (route.method != request.method) continue;
    try {
      return route.handler(request);
    } catch (const StoreError& e) {
      spdlog::error("{} {}: {}", request.method, request.path, e.what());
    } catch (const std::exception& e) {
      spdlog::error("{} {}: unexpected failure: {}", request.method, request.path, e.what());
    }
    return Replies::Error(500, protocol::ErrorCode::INTERNAL, "the server could not do this");
  }
  if (pathKnown) return Replies::Error(405, protocol::ErrorCode::BAD_REQUEST, "method not allowed here");
  return Replies::Error(404, protocol::ErrorCode::NOT_FOUND, "no such route");
}

std::shared_ptr<WebSocketEndpoint> Router::FindWebSocket(std::string_view path) const {
  for (const auto& [p, endpoint] : _webSockets)
    if (p == path) return endpoint;
  return nullptr;
}

}  // namespace vestrel::server
