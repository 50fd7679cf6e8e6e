#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "protocol/LobbyRoutes.h"
#include "server/core/HttpRequest.h"
#include "server/core/Service.h"
#include "server/core/Sweeper.h"
#include "server/relay/RelayRegistry.h"

namespace vestrel::server {
struct ServerContext;
}

namespace vestrel::server::redis {
class RedisPool;
}

namespace vestrel::server::relay {

class RelayCodes;

// The relay: allocation routes (protocol/LobbyRoutes.h) and the WebSocket both peers attach to.
// A peer attaches by answering the server's random challenge with an HMAC under the key its
// allocation gave it; only then are its binary frames forwarded, whole and in order, to the other
// peer. When one peer's connection ends the other hears that its peer left, its connection is
// closed and the allocation is freed. Asked, the relay tells a peer whether it still receives
// frames from the other one, so that a hung peer and a peer's own dead link can be told apart.
class RelayService final : public Service {
public:
  // sweep: free idle allocations every second (tests free by hand on a moved clock).
  // peerSilence: how long without a frame makes a peer silent (tests shorten it).
  RelayService(ServerContext& context, RelayRegistry& registry, bool sweep = true,
               std::chrono::milliseconds peerSilence = std::chrono::milliseconds(protocol::RELAY_PEER_SILENT_MS));

  void Register(Router& router) override;

  // The address peers attach to: the server's own URL with ws or wss and the relay's path.
  std::string RelayUrl() const;

  // One of several instances: its allocations name this instance's own address (relayUrl, a
  // ws:// or wss:// URL); with a Redis pool the instances learn which of them holds each
  // allocation and join code, and answer each other's calls for them.
  void UseInstance(std::string relayUrl, redis::RedisPool* pool);
  ~RelayService() override;

private:
  HttpResponse Create(const HttpRequest& request);
  HttpResponse JoinCode(const HttpRequest& request);
  HttpResponse Join(const HttpRequest& request);
  // mayCall: ask the instance holding the allocation when it is not here.
  HttpResponse JoinCodeAs(const std::string& player, const std::string& allocationId, bool mayCall);
  HttpResponse JoinAs(const std::string& player, const std::string& joinCode, bool mayCall);
  HttpResponse OnInstance(const std::string& holder, const std::string& op, const std::string& player,
                          const std::string& argument) const;

  ServerContext& _context;
  RelayRegistry& _registry;
  std::unique_ptr<Sweeper> _sweeper;
  std::string _relayUrl;  // empty: from the server's own URL
  std::unique_ptr<RelayCodes> _codes;
  std::chrono::milliseconds _peerSilence;
};

}  // namespace vestrel::server::relay
