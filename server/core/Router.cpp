/*
 * Keeps routes in the order they were added and finds one by scanning from the front, so the first
 * match on method and path wins. BodyLimit, LaneOf and Dispatch repeat the same test, which keeps
 * a request's limit and lane those of the route that answers it. Nothing locks the tables, so
 * registration belongs before requests are served from several threads.
 */
#include "server/core/Router.h"

#include <atomic>
#include <exception>
#include <future>
#include <memory>

#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/store/IStore.h"

namespace vestrel::server {

void Router::Add(std::string method, std::string path, Handler handler, std::size_t maxBody, Lane lane) {
  Route route{std::move(method), std::move(path), false, std::move(handler), nullptr, maxBody, lane};
  if (!route.path.empty() && route.path.back() == '*') {
    route.path.pop_back();
    route.prefix = true;
  }
  _routes.push_back(std::move(route));
}

void Router::AddDeferred(std::string method, std::string path, DeferredHandler handler, std::size_t maxBody) {
  Add(std::move(method), std::move(path), nullptr, maxBody);
  // Add has just appended the route, so back() is the right one; it stays in the Shared lane.
  _routes.back().deferred = std::move(handler);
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

// Blocks the calling thread until the answer is there, even for a deferred route, so the thread
// that must complete such a route cannot call this. The lambda may hold a reference to the local
// promise because get() waits for it.
HttpResponse Router::Handle(const HttpRequest& request) const {
  std::promise<HttpResponse> answer;
  auto future = answer.get_future();
  Dispatch(request, [&answer](HttpResponse res) { answer.set_value(std::move(res)); });
  return future.get();
}

namespace {

// Rethrows to sort the exception by type: details go to the log alone, and the client gets the
// same fixed text for each.
HttpResponse Failed(const HttpRequest& request, const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const StoreError& e) {
    spdlog::error("{} {}: {}", request.method, request.path, e.what());
  } catch (const std::exception& e) {
    spdlog::error("{} {}: unexpected failure: {}", request.method, request.path, e.what());
  } catch (...) {
    spdlog::error("{} {}: unexpected failure", request.method, request.path);
  }
  return Replies::Error(500, protocol::ErrorCode::INTERNAL, "the server could not do this");
}

}  // namespace

void Router::Dispatch(const HttpRequest& request, Respond respond) const {
  bool pathKnown = false;
  for (const auto& route : _routes) {
    if (!Matches(route, request.path)) continue;
    pathKnown = true;
    // Keep looking: a later route may have this path with the other method. With only GET on a
    // path, a POST ends at the 405 below.
    if (route.method != request.method) continue;
    if (!route.deferred) {
      HttpResponse res;
      try {
        res = route.handler(request);
      } catch (...) {
        res = Failed(request, std::current_exception());
      }
      // Outside the try, so a throw from respond is not taken for a handler failure and answered
      // twice.
      respond(std::move(res));
      return;
    }
    // Answered once: by the route, here when it throws before it has answered, or with 500 when
    // it lets go of every copy without answering.
    struct Once {
      explicit Once(Respond r) : respond(std::move(r)) {}
      ~Once() {
        // exchange returns the old value, so exactly one caller sees false and answers, whichever
        // threads race here.
        if (!answered.exchange(true)) respond(Replies::Error(500, protocol::ErrorCode::INTERNAL, "the server could not do this"));
      }
      Once(const Once&) = delete;
      Once& operator=(const Once&) = delete;
      std::atomic<bool> answered{false};
      Respond respond;
    };
    auto shared = std::make_shared<Once>(std::move(respond));
    // Every copy of this function shares the one Once, whose destructor runs when the last copy
    // goes. The local copy holds it at least until Dispatch returns.
    Respond once = [shared](HttpResponse res) {
      if (!shared->answered.exchange(true)) shared->respond(std::move(res));
    };
    try {
      route.deferred(request, once);
    } catch (...) {
      // If the route answered before it threw, the failure is still logged but this 500 is
      // dropped.
      once(Failed(request, std::current_exception()));
    }
    return;
  }
  if (pathKnown) return respond(Replies::Error(405, protocol::ErrorCode::BAD_REQUEST, "method not allowed here"));
  respond(Replies::Error(404, protocol::ErrorCode::NOT_FOUND, "no such route"));
}

std::shared_ptr<WebSocketEndpoint> Router::FindWebSocket(std::string_view path) const {
  for (const auto& [p, endpoint] : _webSockets)
    if (p == path) return endpoint;
  return nullptr;
}

}  // namespace vestrel::server
