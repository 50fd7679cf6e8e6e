#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace vestrel {

class IDuelLobby;
class LobbyManager;
class NetworkLayer;

namespace platform {
class ServerRealtimeDb;
}

// The game's online services for one run against the server at `url`: the clients, the accounts
// components in the kept-for-the-whole-run objects, the server's cloud store as the save hub's,
// and a cloud-or-local popup on every scene that loads. Lives as long as the engine runs.
class OnlineSession {
public:
  OnlineSession(engine::Engine& engine, std::string url, std::function<bool(const std::string&)> openLink);
  ~OnlineSession();
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;

  // The realtime database on the server (also the arena's server steps), as the signed-in
  // database user.
  platform::ServerRealtimeDb& realtimeDb();
  // The realtime duel: the two-peer layer, the lobby manager (kept for the whole run) and the
  // lobby as the duel sees it.
  NetworkLayer& duelLayer();
  LobbyManager* lobbyManager();
  IDuelLobby* duelLobby();

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace vestrel
