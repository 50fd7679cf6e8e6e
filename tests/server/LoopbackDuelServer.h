#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/online/IPlatformAuth.h"
#include "protocol/LobbyRoutes.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/lobby/LobbyService.h"
#include "server/matchmaker/MatchmakerRegistry.h"
#include "server/matchmaker/MatchmakerService.h"
#include "server/relay/RelayRegistry.h"
#include "server/relay/RelayService.h"
#include "server/store/SqliteStore.h"

namespace vestrel::server::test {

// A signed-in player as the game's clients see it: a fixed access token in the server's store.
class TokenAuth final : public platform::IPlatformAuth {
public:
  TokenAuth(std::string player, std::string token) : _player(std::move(player)), _token(std::move(token)) {}
  ServicesState state() const override { return ServicesState::Initialized; }
  std::shared_ptr<platform::OnlineCompletion> Initialize() override { return nullptr; }
  bool isSignedIn() const override { return true; }
  std::string playerId() const override { return _player; }
  bool sessionTokenExists() const override { return true; }
  std::string linkedAccountId() const override { return {}; }
  std::string bearer() const override { return _token; }
  std::shared_ptr<platform::OnlineCompletion> SignInAnonymously() override { return nullptr; }
  std::shared_ptr<platform::OnlineCompletion> SignInWithPlayerAccount(std::string) override { return nullptr; }
  std::shared_ptr<platform::OnlineCompletion> LinkWithPlayerAccount(std::string) override { return nullptr; }
  void SignOut(bool) override {}
  std::shared_ptr<platform::OnlineCompletion> DeleteAccount() override { return nullptr; }

private:
  std::string _player;
  std::string _token;
};

// The duel services (lobbies, relays, the ranked matchmaker) on an in-memory store and a free
// loopback port, serving from construction until Stop or destruction. Nothing sweeps on its own:
// the tests expire and sweep by hand on the clock they move.
class LoopbackDuelServer {
public:
  // peerSilence: how long without a frame makes a relay peer silent (tests shorten it).
  explicit LoopbackDuelServer(std::chrono::milliseconds peerSilence = std::chrono::milliseconds(protocol::RELAY_PEER_SILENT_MS));
  ~LoopbackDuelServer();
  LoopbackDuelServer(const LoopbackDuelServer&) = delete;
  LoopbackDuelServer& operator=(const LoopbackDuelServer&) = delete;

  // "http://127.0.0.1:PORT"
  const std::string& url() const { return _url; }
  // The player of this id, signed in with a token of its own (made on first use).
  TokenAuth& Player(const std::string& id);
  void Stop();

  SqliteStore store{":memory:"};
  ServerClock clock;
  lobby::LobbyRegistry lobbies{clock};
  relay::RelayRegistry relays{clock};
  matchmaker::MatchmakerRegistry tickets{clock, lobbies};

private:
  Router _router;
  std::unique_ptr<HttpServer> _http;
  std::string _url;
  std::unique_ptr<ServerContext> _context;
  std::unique_ptr<lobby::LobbyService> _lobbyService;
  std::unique_ptr<relay::RelayService> _relayService;
  std::unique_ptr<matchmaker::MatchmakerService> _matchmakerService;
  std::thread _serving;
  std::map<std::string, std::unique_ptr<TokenAuth>> _players;
};

}  // namespace vestrel::server::test
