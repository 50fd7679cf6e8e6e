#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/utilities/RandomSource.h"
#include "platform/online/IPeerTransport.h"
#include "platform/online/LobbyResults.h"
#include "protocol/LobbyRoutes.h"

namespace vestrel::platform {
class ILobbyService;
class IMatchmakerService;
class IRelayService;
class IPlatformAuth;
}  // namespace vestrel::platform

namespace vestrel {

class IDuelNetwork;

// Puts the player into a two-player realtime duel: keeps its membership in at most one lobby,
// opens the relay link the lobby advertises, starts the two-peer layer as host or client, keeps a
// hosted lobby alive with heartbeats, and turns lobby events and link failures into four events.
// Lives for the whole run on the start-up group, so a duel arranged at home is fought with the
// same lobby and link.
class LobbyManager final : public engine::Component {
public:
  struct Services {
    platform::ILobbyService* lobby = nullptr;
    platform::IRelayService* relay = nullptr;
    platform::IPlatformAuth* auth = nullptr;
    IDuelNetwork* network = nullptr;
    // The ranked queue; without it a ranked search ends at once.
    platform::IMatchmakerService* matchmaker = nullptr;
    // The ranked queue screen's cancel callback, found when a search starts (null when no
    // screen is up): the search makes CancelMatchmaking its listener.
    std::function<engine::Callback<>*()> cancelButtonClicked{};
  };
  enum class Role { None, Host, Client };
  // How the last ranked search ended.
  enum class RankedSearchEnd { None, Searching, Matched, Cancelled, TimedOut, Failed, Faulted, NoLobby };

  static constexpr std::string_view JOIN_CODE_KEY = "j";
  static constexpr std::string_view RANKED_QUEUE_NAME = "RANKED";
  static constexpr std::string_view RANKED_POINTS = "RankedPoints";
  static constexpr std::string_view RANKED_LOBBY_NAME_PREFIX = "Ranked_Lobby_";
  static constexpr std::string_view CASUAL_LOBBY_NAME_PREFIX = "Casual_Lobby_";
  static constexpr int HEARTBEAT_INTERVAL = 15;
  static constexpr int MAX_PLAYERS = 2;

  explicit LobbyManager(Services services);

  static LobbyManager* instance() { return s_instance; }
  static void ResetStatics() { s_instance = nullptr; }

  // The callers' operations; each ends normally whatever happened (failures are logged and, for
  // a join by code, raised as JoinLobbyFailed).
  engine::Routine CreateOrJoinLobbyQuickMatch();
  engine::Routine CreatePrivateLobby();
  engine::Routine JoinPrivateLobby(std::string joinCode);
  // Queues a ticket with the player's ranked points, asks for it once a second and, once matched,
  // creates or joins the private lobby of the match id as host or client. The ticket is withdrawn
  // on every way out (cancel, bot fight, time-out, failure, the routine stopped, the match taken).
  engine::Routine CreateOrJoinLobbyRankedMatch();
  // Removes this player from the connected lobby; the host deletes it. lastLeaveFailed() tells
  // whether the task failed (no lobby, or no answer).
  engine::Routine LeaveLobby();
  // Shuts the two-peer layer down and closes its link (a lobby left from its screen).
  void EndDuelLink() { ShutDownNetwork(); }
  void CancelMatchmaking() { _cancelMatchMaking = true; }
  void FightBot() { _cancelMatchMaking = true; }

  bool isPrivate() const { return _connectedLobby && _connectedLobby->isPrivate; }
  std::string lobbyJoinCode() const { return _connectedLobby ? _connectedLobby->lobbyCode : std::string(); }
  const std::optional<platform::LobbyRecord>& connectedLobby() const { return _connectedLobby; }
  const std::string& playerId() const { return _playerId; }
  bool cancelMatchMaking() const { return _cancelMatchMaking; }
  bool lastLeaveFailed() const { return _lastLeaveFailed; }
  RankedSearchEnd rankedSearchEnd() const { return _rankedSearchEnd; }
  // Which side of the duel link this device is, and the link the layer runs on (null when none).
  Role role() const { return _role; }
  platform::IPeerTransport* transport() const { return _transport.get(); }
  // Hosted lobbies whose heartbeats are running.
  std::size_t heartbeatLoops() const { return _heartbeats.size(); }

  engine::Event<> OnDisconnect;
  engine::Event<> OnOtherPlayerDisconnect;
  engine::Event<> ConnectedToLobby;
  engine::Event<> JoinLobbyFailed;

  // The networking layer's events (subscribed in Start).
  void TransportFailure();
  void OnClientDisconnectCallback(std::uint64_t clientId);

protected:
  void Start() override;
  void OnDestroy() override;

private:
  using LobbyOut = std::optional<platform::LobbyRecord>;

  engine::Routine Authenticate();
  engine::Routine PrepareConnectingToLobby();
  engine::Routine QuickJoinLobby(LobbyOut* out);
  engine::Routine JoinLobby(std::string lobbyJoinCode, LobbyOut* out);
  // Steps 2 and 3 of both joins: the relay join from the lobby's "j" entry and the client start.
  engine::Routine ConnectAsClient(platform::LobbyRecord lobby, std::string warning, bool* ok);
  // A relay allocation for this device to host, with its join code; both left empty (logged) when
  // either call fails.
  engine::Routine AllocateRelay(std::optional<platform::RelayAllocation>* allocation, std::string* joinCode);
  // Heartbeats the new lobby and hosts the duel on the allocation; false (the lobby taken down
  // again) when the relay data is unusable.
  bool HostLobby(const platform::LobbyRecord& lobby, const platform::RelayAllocation& allocation);
  engine::Routine CreateCasualLobby(bool privateLobby, LobbyOut* out);
  engine::Routine CreateOrJoinRankedLobby(std::string lobbyId, LobbyOut* out);
  bool SetTransformAsClient(const platform::RelayAllocation& allocation);
  void FinishConnectingToLobby();
  engine::Routine SetLobbyCallbacks(std::string lobbyId);
  engine::Routine HeartbeatLobbyLoop(std::string lobbyId, double waitTimeSeconds);

  void OnLobbyChanged(const std::string& lobbyId, const platform::LobbyChanges& changes);
  void OnKickedFromLobby(const std::string& lobbyId);
  void OnLobbyEventConnectionStateChanged(const std::string& lobbyId, protocol::LobbyConnectionState state);
  void LobbyErrorOccured();

  void StopHeartbeat(const std::string& lobbyId);
  void ShutDownNetwork();
  // Leaves without waiting: after a failure past the join, and on destruction.
  void LeaveInBackground(const platform::LobbyRecord& lobby);
  bool IsCurrent(const std::string& lobbyId) const { return _connectedLobby && _connectedLobby->id == lobbyId; }

  static inline LobbyManager* s_instance = nullptr;

  Services _services;
  std::optional<platform::LobbyRecord> _connectedLobby;
  std::string _playerId;
  bool _cancelMatchMaking = false;
  bool _lastLeaveFailed = false;
  RankedSearchEnd _rankedSearchEnd = RankedSearchEnd::None;
  Role _role = Role::None;
  std::unique_ptr<platform::IPeerTransport> _transport;
  std::map<std::string, engine::RoutineHandle> _heartbeats;
  RandomSource _random;
  // Lobby event callbacks hold this, so none reaches a destroyed manager.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel
