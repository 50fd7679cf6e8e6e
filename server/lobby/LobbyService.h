#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/core/HttpRequest.h"
#include "server/core/Service.h"
#include "server/core/Sweeper.h"
#include "server/lobby/LobbyRegistry.h"

namespace vestrel::server {
struct ServerContext;
}

namespace vestrel::server::lobby {

// The lobby routes (protocol/LobbyRoutes.h) and the members' events socket, over the registry.
// Every caller is a signed-in player (a platform access token); the registry checks the rights.
// A sweeper thread deletes lobbies whose host stopped its heartbeats.
class LobbyService final : public Service {
public:
  // sweep: run the expiry once a second (tests expire by hand on a moved clock).
  LobbyService(ServerContext& context, LobbyRegistry& registry, bool sweep = true);

  void Register(Router& router) override;

private:
  std::optional<std::string> PlayerOf(const HttpRequest& request) const;
  HttpResponse Create(const HttpRequest& request);
  HttpResponse CreateOrJoin(const HttpRequest& request);
  HttpResponse JoinByCode(const HttpRequest& request);
  HttpResponse QuickJoin(const HttpRequest& request);
  HttpResponse Below(const HttpRequest& request);  // GET, heartbeat, remove player, delete

  ServerContext& _context;
  LobbyRegistry& _registry;
  std::unique_ptr<Sweeper> _sweeper;
};

}  // namespace vestrel::server::lobby
