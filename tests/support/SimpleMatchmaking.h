#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/routines/Routine.h"
#include "platform/online/IPeerTransport.h"
#include "platform/online/LobbyResults.h"
#include "protocol/LobbyRoutes.h"

namespace vestrel::platform {
class ILobbyService;
class IPlatformAuth;
class IRelayService;
}  // namespace vestrel::platform

namespace vestrel {
class IDuelNetwork;
}

namespace vestrel::test {

// A second, smaller lobby component beside the lobby manager, kept for tests of the lobby and relay
// services alone: quick join or create one lobby, or meet a peer through the relay alone by its
// join code. Nothing in the game uses it, and it is built into the tests only: its relay-only host
// writes the relay join code to the log, which a shipped game must never do.
class SimpleMatchmaking final : public engine::Component {
public:
  struct Services {
    platform::ILobbyService* lobby = nullptr;
    platform::IRelayService* relay = nullptr;
    platform::IPlatformAuth* auth = nullptr;
    IDuelNetwork* network = nullptr;
  };

  static constexpr std::string_view JoinCodeKey = "j";
  static constexpr std::string_view LOBBY_NAME = "Useless Lobby Name";
  static constexpr int HEARTBEAT_INTERVAL = 15;

  explicit SimpleMatchmaking(Services services);

  // Quick-joins an open lobby, else creates one; remembers it and listens to its events.
  engine::Routine CreateOrJoinLobby();
  // Hosts through the relay alone, without a lobby; the join code goes to the log only.
  engine::Routine CreatePrivateLobby();
  // Joins a relay-only host by its relay join code.
  engine::Routine JoinPrivateLobby(std::string joinCode);
  engine::Routine LeaveLobby();

  const std::optional<platform::LobbyRecord>& connectedLobby() const { return _connectedLobby; }
  platform::IPeerTransport* transport() const { return _transport.get(); }
  // Why the last operation failed as a whole (empty when it did not): the task's fault.
  const std::string& fault() const { return _fault; }

  // Raised when this player is kicked from the lobby.
  engine::Callback<> HideLobbyDisplay;

protected:
  void OnDestroy() override;

private:
  using LobbyOut = std::optional<platform::LobbyRecord>;

  engine::Routine Authenticate();
  engine::Routine QuickJoinLobby(LobbyOut* out);
  engine::Routine CreateLobby(LobbyOut* out);
  engine::Routine SetLobbyCallbacks(std::string lobbyId);
  engine::Routine HeartbeatLobbyLoop(std::string lobbyId, double waitTimeSeconds);
  bool SetTransformAsClient(const platform::RelayAllocation& allocation);
  void OnLobbyChanged(const platform::LobbyChanges& changes);
  void OnKickedFromLobby();
  void OnLobbyEventConnectionStateChanged(protocol::LobbyConnectionState state);
  void ShutDownNetwork();

  Services _services;
  std::unique_ptr<platform::IPeerTransport> _transport;
  std::optional<platform::LobbyRecord> _connectedLobby;
  std::string _playerId;
  std::string _fault;
  bool _started = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel::test
