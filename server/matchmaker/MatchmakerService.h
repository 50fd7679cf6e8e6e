#pragma once

#include <memory>

#include "server/core/HttpRequest.h"
#include "server/core/Service.h"
#include "server/core/Sweeper.h"
#include "server/matchmaker/MatchmakerRegistry.h"

namespace vestrel::server {
struct ServerContext;
}

namespace vestrel::server::matchmaker {

// The matchmaker's routes (protocol/MatchmakerRoutes.h) over the registry. The caller is the
// signed-in player of the access token; the ticket's player must be that same player. A sweeper
// pairs, times out and drops tickets four times a second.
class MatchmakerService final : public Service {
public:
  // sweep: run the sweeper (tests sweep by hand on a moved clock).
  MatchmakerService(ServerContext& context, MatchmakerRegistry& registry, bool sweep = true);

  void Register(Router& router) override;

private:
  HttpResponse Create(const HttpRequest& request);
  HttpResponse Below(const HttpRequest& request);  // GET and DELETE of one ticket

  ServerContext& _context;
  MatchmakerRegistry& _registry;
  std::unique_ptr<Sweeper> _sweeper;
};

}  // namespace vestrel::server::matchmaker
