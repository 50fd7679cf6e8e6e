#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "server/core/HttpRequest.h"
#include "server/core/Service.h"
#include "server/core/Sweeper.h"
#include "server/relay/RelayRegistry.h"

namespace vestrel::server {
struct ServerContext;
}

namespace vestrel::server::relay {

class RelayCodes;

// The relay: allocation routes (protocol/LobbyRoutes.h) and the WebSocket both peers attach to.
// A peer attaches by answering the server's random challenge with an HMAC under the key its
// allocation gave it; only then are its binary frames forwarded, whole and in order, to the other
// peer. When one peer's connection ends the other's is closed and the allocation is freed.
class RelayService final : public Service {
public:
  // sweep: free idle allocations every second (tests free by hand on a moved clock).
  RelayService(ServerContext& context, RelayRegistry& registry, bool sweep = true);

  void Register(Router& router) override;

  // The address peers attach to: the server's own URL with ws or wss and the relay's path.
  std::string RelayUrl() const;

  // One of several instances: its allocations name this instance's own address (relayUrl, a
  // ws:// or wss:// URL), and codes tells the instances which of them holds a join code.
  void UseInstance(std::string relayUrl, std::shared_ptr<RelayCodes> codes);

private:
  HttpResponse Create(const HttpRequest& request);
  HttpResponse JoinCode(const HttpRequest& request);
  HttpResponse Join(const HttpRequest& request);
  // The same call answered by the instance holding the allocation.
  HttpResponse OnInstance(const std::string& relayUrl, const HttpRequest& request) const;

  ServerContext& _context;
  RelayRegistry& _registry;
  std::unique_ptr<Sweeper> _sweeper;
  // Calls being sent on to other instances now, at most a few less than the route workers (8).
  static constexpr int MAX_FORWARDING = 5;
  mutable std::atomic<int> _forwarding{0};
  std::string _relayUrl;  // empty: from the server's own URL
  std::shared_ptr<RelayCodes> _codes;
};

}  // namespace vestrel::server::relay
