/*
 * Starts the lobby, relay and matchmaker services behind one HTTP server on a loopback port. The
 * server is built first because its port goes into the address the services are given. Routes are
 * registered before the thread starts serving.
 */
#include "tests/server/LoopbackDuelServer.h"

#include "server/security/Secrets.h"

namespace vestrel::server::test {

LoopbackDuelServer::LoopbackDuelServer(std::chrono::milliseconds peerSilence) {
  _http = std::make_unique<HttpServer>(_router, clock, HttpServer::Options{});
  _url = "http://127.0.0.1:" + std::to_string(_http->port());
  _context = std::make_unique<ServerContext>(ServerContext{store, clock, _url, ""});
  _lobbyService = std::make_unique<lobby::LobbyService>(*_context, lobbies, false);
  _relayService = std::make_unique<relay::RelayService>(*_context, relays, false, peerSilence);
  _matchmakerService = std::make_unique<matchmaker::MatchmakerService>(*_context, tickets, false);
  _lobbyService->Register(_router);
  _relayService->Register(_router);
  _matchmakerService->Register(_router);
  _serving = std::thread([this] { _http->Run(); });
}

LoopbackDuelServer::~LoopbackDuelServer() { Stop(); }

void LoopbackDuelServer::Stop() {
  // Makes a second call harmless, as when a test stops the server and the destructor follows.
  if (!_serving.joinable()) return;
  _http->Stop();
  _serving.join();
}

TokenAuth& LoopbackDuelServer::Player(const std::string& id) {
  auto& player = _players[id];
  if (!player) {
    const std::string token = Secrets::NewToken();
    // The store gets the hash; the plain token stays with the TokenAuth that sends it.
    store.PutToken(Secrets::HashToken(token), TokenKind::Access, id, 0);
    player = std::make_unique<TokenAuth>(id, token);
  }
  return *player;
}

}  // namespace vestrel::server::test
