/*
 * Brings the player into a duel lobby and its relay link by quick match, private code or ranked
 * ticket, and takes both down when the duel or the connection ends. Each public connecting routine
 * first runs PrepareConnectingToLobby, which settles _playerId, leaves the old lobby and drops the
 * old link. The step routines then fill a LobbyOut only once the link is started, and
 * FinishConnectingToLobby subscribes to the lobby's events and announces it. _connectedLobby,
 * _role and _transport are shared by all of this, and lobby events are checked against the current
 * lobby because they can arrive after the player has moved on.
 */
#include "game/multiplayer/LobbyManager.h"

#include <climits>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/multiplayer/IDuelNetwork.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "platform/online/ILobbyService.h"
#include "platform/online/IMatchmakerService.h"
#include "platform/online/IPlatformAuth.h"
#include "platform/online/IRelayService.h"

namespace vestrel {

namespace {

namespace Reason = protocol::LobbyReason;

std::string FailureText(const std::optional<platform::OnlineError>& e) {
  if (!e) return "no answer";
  std::string text = e->code + ": " + e->message;
  if (e->reason != 0) text += " (reason " + std::to_string(e->reason) + ")";
  return text;
}

// Callers compare the error's reason with the LobbyReason values only when this is true. A missing
// error or another kind gives false.
bool IsLobbyError(const std::optional<platform::OnlineError>& e) {
  return e && e->kind == platform::OnlineError::Kind::Auth;
}

// The search's ticket, withdrawn when the search lets go of it in any way, also when the routine
// running the search is stopped (its screen or scene gone), so the queue never keeps a ticket
// whose player has stopped searching: a match made with it would leave the other player alone.
class TicketHold {
public:
  explicit TicketHold(platform::IMatchmakerService& matchmaker) : _matchmaker(matchmaker) {}
  ~TicketHold() {
    Withdraw();
    // _held, not _id, records that the ticket was taken over. Withdraw empties _id, so without
    // _held a ticket already withdrawn would be deleted a second time through _making.
    if (!_making || _held) return;
    // Let go of while the ticket was still being made: withdrawn as soon as it exists.
    if (_making->isDone()) {
      // The answer can be there before the stopped routine got to call Hold. A failed creation
      // left no ticket to delete.
      if (_making->succeeded()) _matchmaker.DeleteTicket(_making->result().id);
      return;
    }
    platform::IMatchmakerService* matchmaker = &_matchmaker;
    // Captures the service pointer and not this, since the hold is gone by the time the answer
    // comes.
    _making->completed.Add([matchmaker](platform::OnlineCall<platform::CreateTicketResponse>& made) {
      if (made.succeeded()) matchmaker->DeleteTicket(made.result().id);
    });
  }
  TicketHold(const TicketHold&) = delete;
  TicketHold& operator=(const TicketHold&) = delete;

  void Making(std::shared_ptr<platform::OnlineCall<platform::CreateTicketResponse>> call) { _making = std::move(call); }

  void Hold(std::string ticketId) {
    _id = std::move(ticketId);
    _held = true;
  }
  const std::string& id() const { return _id; }
  void Withdraw() {
    if (_id.empty()) return;
    // The exchange clears the id in the same step, so withdrawing once the match is taken and
    // again in the destructor sends a single delete.
    _matchmaker.DeleteTicket(std::exchange(_id, {}));
  }

private:
  platform::IMatchmakerService& _matchmaker;
  std::shared_ptr<platform::OnlineCall<platform::CreateTicketResponse>> _making;
  std::string _id;
  bool _held = false;
};

}  // namespace

LobbyManager::LobbyManager(Services services) : _services(services) {}

void LobbyManager::Start() {
  // A second manager destroys its own object before it subscribes to anything. OnDestroy tests
  // s_instance too, so the duplicate's end does not shut down the first one's lobby or link.
  if (s_instance != nullptr && s_instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  s_instance = this;
  _services.network->TransportFailure.Add(this, [this] { TransportFailure(); });
  _services.network->ClientDisconnected.Add(this, [this](std::uint64_t id) { OnClientDisconnectCallback(id); });
}

void LobbyManager::OnDestroy() {
  *_alive = false;
  if (s_instance != this) return;
  StopAllRoutines();
  _heartbeats.clear();
  // LeaveLobby is a routine and could not run to its end on a component being destroyed, so the
  // request is sent without waiting for the answer.
  if (_connectedLobby) LeaveInBackground(*_connectedLobby);
  // The layer lets go of the link before the link goes with this component.
  ShutDownNetwork();
  _services.network->TransportFailure.Remove(this);
  _services.network->ClientDisconnected.Remove(this);
  s_instance = nullptr;
}

// ---- operations ----

engine::Routine LobbyManager::CreateOrJoinLobbyQuickMatch() {
  co_await PrepareConnectingToLobby();
  // Authenticate leaves _playerId empty both when the services did not start and when nobody is
  // signed in, so this one test covers both.
  if (_playerId.empty()) co_return;
  LobbyOut lobby;
  co_await QuickJoinLobby(&lobby);
  // Any failed quick join ends here, whether no lobby was found or its relay could not be joined.
  // The player then opens a public lobby and waits in it.
  if (!lobby) co_await CreateCasualLobby(false, &lobby);
  _connectedLobby = std::move(lobby);
  FinishConnectingToLobby();
}

engine::Routine LobbyManager::CreatePrivateLobby() {
  co_await PrepareConnectingToLobby();
  if (_playerId.empty()) co_return;
  LobbyOut lobby;
  co_await CreateCasualLobby(true, &lobby);
  _connectedLobby = std::move(lobby);
  FinishConnectingToLobby();
}

engine::Routine LobbyManager::JoinPrivateLobby(std::string joinCode) {
  co_await PrepareConnectingToLobby();
  if (_playerId.empty()) co_return;
  LobbyOut lobby;
  co_await JoinLobby(std::move(joinCode), &lobby);
  _connectedLobby = std::move(lobby);
  FinishConnectingToLobby();
}

engine::Routine LobbyManager::CreateOrJoinLobbyRankedMatch() {
  using End = RankedSearchEnd;
  using Status = protocol::TicketStatus;
  // A cancel left over from an earlier search must not end this one before it starts.
  _cancelMatchMaking = false;
  // Each co_return below sets its end value first. A search whose routine is stopped from outside
  // stays at Searching.
  _rankedSearchEnd = End::Searching;
  co_await PrepareConnectingToLobby();
  if (_playerId.empty() || _services.matchmaker == nullptr) {
    if (_services.matchmaker == nullptr) spdlog::error("Ranked matchmaking has no matchmaker");
    _rankedSearchEnd = End::Faulted;
    co_return;
  }
  if (_services.cancelButtonClicked) {
    if (engine::Callback<>* cancel = _services.cancelButtonClicked()) {
      // The callback stays in the button after this search, so it watches _alive and does nothing
      // once the manager is gone.
      std::weak_ptr<bool> alive = _alive;
      *cancel = [this, alive] {
        if (!alive.expired()) CancelMatchmaking();
      };
    }
  }
  platform::MatchmakerPlayer player;
  player.id = _playerId;
  player.customData[std::string(RANKED_POINTS)] =
      MultiplayerSettingsSO::GetRankedPoints(SaveMaster::rankedPvPData().currentRank());
  platform::CreateTicketOptions options;
  options.queueName = std::string(RANKED_QUEUE_NAME);
  TicketHold ticket(*_services.matchmaker);
  auto created = _services.matchmaker->CreateTicket({player}, options);
  // The hold must know the call before the await: if the routine is stopped while waiting, its
  // destructor can still withdraw the ticket when it arrives.
  ticket.Making(created);
  co_await created;
  if (!created->succeeded()) {
    spdlog::error("Creating the ranked ticket failed: {}", FailureText(created->error()));
    _rankedSearchEnd = End::Faulted;
    co_return;
  }
  ticket.Hold(created->result().id);
  std::optional<platform::MatchIdAssignment> assignment;
  for (;;) {
    // A cancel is seen only here or after a match is found. Pressed 0.2 s into the wait, it takes
    // effect after the remaining 0.8 s and the next answer. If that answer is a time-out or a
    // failure, the search ends as that instead of as Cancelled.
    if (_cancelMatchMaking) {
      _cancelMatchMaking = false;
      _rankedSearchEnd = End::Cancelled;
      co_return;
    }
    co_await engine::WaitForSecondsRealtime(1.0);
    auto status = _services.matchmaker->GetTicket(ticket.id());
    co_await status;
    if (!status->succeeded()) {
      spdlog::error("Asking for the ranked ticket failed: {}", FailureText(status->error()));
      _rankedSearchEnd = End::Faulted;
      co_return;
    }
    // An answer without a value keeps the last assignment. No assignment, or one without a status,
    // means the search is still open, and a status other than the three tested below also leads to
    // another round.
    if (status->result().value) assignment = status->result().value;
    if (!assignment || !assignment->status) continue;
    if (*assignment->status == Status::Timeout) {
      spdlog::error("Failed to get ticket status. Ticket timed out.");
      _rankedSearchEnd = End::TimedOut;
      co_return;
    }
    if (*assignment->status == Status::Failed) {
      spdlog::error("Failed to get ticket status. Error: {}", assignment->message);
      _rankedSearchEnd = End::Failed;
      co_return;
    }
    if (*assignment->status == Status::Found) break;
  }
  // A cancel or a bot fight chosen while the last answer was on its way wins over the match:
  // the player has moved on, and the withdrawn ticket tells the server so.
  if (_cancelMatchMaking) {
    _cancelMatchMaking = false;
    _rankedSearchEnd = End::Cancelled;
    co_return;
  }
  // The match is taken: the ticket has done its work.
  ticket.Withdraw();
  LobbyOut lobby;
  co_await CreateOrJoinRankedLobby(assignment->matchId, &lobby);
  _connectedLobby = std::move(lobby);
  // A match was found either way; NoLobby tells that the relay or the lobby step after it failed.
  _rankedSearchEnd = _connectedLobby ? End::Matched : End::NoLobby;
  FinishConnectingToLobby();
}

engine::Routine LobbyManager::LeaveLobby() {
  _lastLeaveFailed = false;
  if (!_connectedLobby) {
    _lastLeaveFailed = true;
    co_return;
  }
  // A copy, because _connectedLobby can be replaced or reset while the call is awaited.
  const platform::LobbyRecord lobby = *_connectedLobby;
  // A lobby left stays quiet: no more heartbeats, and the host takes it down with it.
  StopHeartbeat(lobby.id);
  const bool host = lobby.hostId == _playerId;
  auto call = host ? _services.lobby->DeleteLobby(lobby.id) : _services.lobby->RemovePlayer(lobby.id, _playerId);
  co_await call;
  if (call->succeeded()) co_return;
  if (IsLobbyError(call->error())) {
    if (call->error()->reason == Reason::NOT_FOUND) {
      // The answer may come after another lobby was joined, and only the lobby that was asked
      // about may be cleared.
      if (IsCurrent(lobby.id)) _connectedLobby.reset();
      spdlog::info("Lobby not found -> _connected lobby = null");
    }
    // An error of the lobby kind, whatever its reason, leaves _lastLeaveFailed false. Other kinds,
    // and a missing answer, go on to the lines below and set it.
    co_return;
  }
  spdlog::warn("Leaving the lobby failed: {}", FailureText(call->error()));
  _lastLeaveFailed = true;
}

// ---- steps ----

engine::Routine LobbyManager::Authenticate() {
  auto* auth = _services.auth;
  if (auth->state() != platform::IPlatformAuth::ServicesState::Initialized) {
    auto init = auth->Initialize();
    co_await init;
    if (!init->succeeded()) {
      spdlog::error("The game services did not start: {}", FailureText(init->error()));
      // Clears an id kept from an earlier operation, so the callers' empty test stops them.
      _playerId.clear();
      co_return;
    }
  }
  // Read for every operation: the player may have signed in with another account since.
  _playerId = auth->isSignedIn() ? auth->playerId() : std::string();
  if (_playerId.empty()) spdlog::error("A duel lobby needs a signed-in player");
}

engine::Routine LobbyManager::PrepareConnectingToLobby() {
  co_await Authenticate();
  // Awaited, so the leave of the old lobby has been answered before the caller asks for a new one.
  if (_connectedLobby) co_await LeaveLobby();
  // The previous duel's link ends with its lobby.
  ShutDownNetwork();
}

engine::Routine LobbyManager::QuickJoinLobby(LobbyOut* out) {
  auto call = _services.lobby->QuickJoinLobby();
  co_await call;
  if (!call->succeeded()) {
    spdlog::warn("No lobbies available via quick join {}", FailureText(call->error()));
    co_return;
  }
  bool ok = false;
  co_await ConnectAsClient(call->result(), "No lobbies available via quick join ", &ok);
  // The lobby is handed over only with its link started. When ok is false, ConnectAsClient has
  // already asked to leave it.
  if (ok) *out = call->result();
}

engine::Routine LobbyManager::JoinLobby(std::string lobbyJoinCode, LobbyOut* out) {
  auto call = _services.lobby->JoinLobbyByCode(lobbyJoinCode);
  co_await call;
  bool ok = false;
  if (call->succeeded()) {
    co_await ConnectAsClient(call->result(), "Lobby not found ", &ok);
  } else {
    spdlog::warn("Lobby not found {}", FailureText(call->error()));
  }
  // An unknown code and a relay that cannot be joined end alike for the player: one
  // JoinLobbyFailed, and out stays empty.
  if (!ok) {
    JoinLobbyFailed();
    co_return;
  }
  *out = call->result();
}

// Writes ok only on success, so callers must start it at false. By now the service has put this
// player in the lobby, so each failure here must leave it again, or the seat would stay taken.
engine::Routine LobbyManager::ConnectAsClient(platform::LobbyRecord lobby, std::string warning, bool* ok) {
  const auto entry = lobby.data.find(std::string(JOIN_CODE_KEY));
  if (entry == lobby.data.end() || entry->second.value.empty()) {
    spdlog::warn("{}the lobby has no relay join code", warning);
    LeaveInBackground(lobby);
    co_return;
  }
  auto join = _services.relay->JoinAllocation(entry->second.value);
  co_await join;
  if (!join->succeeded()) {
    spdlog::warn("{}{}", warning, FailureText(join->error()));
    LeaveInBackground(lobby);
    co_return;
  }
  if (!SetTransformAsClient(join->result())) {
    spdlog::warn("{}the relay data is unusable", warning);
    LeaveInBackground(lobby);
    co_return;
  }
  // Set together with the start, because ShutDownNetwork stops the layer only while a role is set.
  _role = Role::Client;
  _services.network->StartClient(*_transport);
  *ok = true;
}

bool LobbyManager::SetTransformAsClient(const platform::RelayAllocation& allocation) {
  // Replaces the previous transport, which the layer must no longer be using.
  // PrepareConnectingToLobby sees to that by shutting the layer down before any connecting step
  // runs.
  _transport = _services.relay->OpenClientTransport(allocation);
  return _transport != nullptr;
}

// Both outputs are written together after the second answer, so a caller that finds allocation set
// can rely on joinCode as well.
engine::Routine LobbyManager::AllocateRelay(std::optional<platform::RelayAllocation>* allocation,
                                           std::string* joinCode) {
  auto made = _services.relay->CreateAllocation(MAX_PLAYERS);
  co_await made;
  if (!made->succeeded()) {
    spdlog::error("Relay allocation failed: {}", FailureText(made->error()));
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  auto code = _services.relay->GetJoinCode(made->result().allocationId);
  co_await code;
  if (!code->succeeded()) {
    spdlog::error("Relay join code failed: {}", FailureText(code->error()));
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  *joinCode = code->result();
  *allocation = made->result();
}

bool LobbyManager::HostLobby(const platform::LobbyRecord& lobby, const platform::RelayAllocation& allocation) {
  // Stored under the lobby's id so that StopHeartbeat can end this loop when the lobby is left or,
  // just below, when its transport cannot be opened.
  _heartbeats[lobby.id] = StartRoutine(HeartbeatLobbyLoop(lobby.id, HEARTBEAT_INTERVAL));
  _transport = _services.relay->OpenHostTransport(allocation);
  if (!_transport) {
    spdlog::error("The relay data is unusable");
    spdlog::error("Failed creating a lobby");
    // Nobody could reach a lobby without its host: take it down again.
    StopHeartbeat(lobby.id);
    _services.lobby->DeleteLobby(lobby.id);
    return false;
  }
  _role = Role::Host;
  _services.network->StartHost(*_transport);
  return true;
}

engine::Routine LobbyManager::CreateCasualLobby(bool privateLobby, LobbyOut* out) {
  std::optional<platform::RelayAllocation> allocation;
  std::string joinCode;
  // The relay comes before the lobby because the lobby is created with the join code already in
  // its data. A client that finds no code there leaves again.
  co_await AllocateRelay(&allocation, &joinCode);
  if (!allocation) co_return;
  platform::CreateLobbyOptions options;
  options.isPrivate = privateLobby;
  options.data[std::string(JOIN_CODE_KEY)] = {joinCode, "public"};
  // The number is drawn from the whole int range, so it can be negative: a draw of -17 gives the
  // prefix followed by -17.
  const std::string name = std::string(CASUAL_LOBBY_NAME_PREFIX) + std::to_string(_random.Range(INT_MIN, INT_MAX));
  auto created = _services.lobby->CreateLobby(name, MAX_PLAYERS, options);
  co_await created;
  if (!created->succeeded()) {
    spdlog::error("Lobby creation failed: {}", FailureText(created->error()));
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  const platform::LobbyRecord lobby = created->result();
  // On failure HostLobby has already asked for the lobby's deletion, so out stays empty and
  // nothing is announced.
  if (!HostLobby(lobby, *allocation)) co_return;
  *out = lobby;
}

engine::Routine LobbyManager::CreateOrJoinRankedLobby(std::string lobbyId, LobbyOut* out) {
  std::optional<platform::RelayAllocation> allocation;
  std::string joinCode;
  // Each player allocates a relay before it is known who will host. The one who turns out to be
  // the guest leaves its own allocation unused.
  co_await AllocateRelay(&allocation, &joinCode);
  if (!allocation) co_return;
  platform::CreateLobbyOptions options;
  options.isPrivate = true;
  options.data[std::string(JOIN_CODE_KEY)] = {joinCode, "public"};
  // The match id serves as the lobby id, so two players given the same match arrive in the same
  // lobby whichever call comes first.
  auto call = _services.lobby->CreateOrJoinLobby(lobbyId, std::string(RANKED_LOBBY_NAME_PREFIX) + lobbyId, MAX_PLAYERS,
                                                 options);
  co_await call;
  if (!call->succeeded()) {
    spdlog::error("Ranked lobby failed: {}", FailureText(call->error()));
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  const platform::LobbyRecord lobby = call->result();
  // The returned record decides the role. If it names this player as host, the allocation made
  // above is opened; otherwise the join code in the lobby's data leads to the host's relay.
  if (lobby.hostId == _playerId) {
    if (!HostLobby(lobby, *allocation)) co_return;
  } else {
    // The other player's lobby: its relay, not the one allocated above.
    bool ok = false;
    co_await ConnectAsClient(lobby, "Failed creating a lobby: ", &ok);
    if (!ok) {
      spdlog::error("Failed creating a lobby");
      co_return;
    }
  }
  *out = lobby;
}

void LobbyManager::FinishConnectingToLobby() {
  // An empty lobby means an earlier step failed and has logged why, so nothing is announced.
  if (!_connectedLobby) return;
  // Runs on its own, so ConnectedToLobby does not wait for the subscription's answer.
  StartRoutine(SetLobbyCallbacks(_connectedLobby->id));
  ConnectedToLobby();
}

engine::Routine LobbyManager::SetLobbyCallbacks(std::string lobbyId) {
  platform::LobbyEventCallbacks callbacks;
  std::weak_ptr<bool> alive = _alive;
  // The lobby's id is captured with the callback, so an event that arrives after a change of lobby
  // can be recognised as old and dropped.
  callbacks.lobbyChanged = [this, alive, lobbyId](const platform::LobbyChanges& changes) {
    if (!alive.expired()) OnLobbyChanged(lobbyId, changes);
  };
  callbacks.kickedFromLobby = [this, alive, lobbyId] {
    if (!alive.expired()) OnKickedFromLobby(lobbyId);
  };
  callbacks.connectionStateChanged = [this, alive, lobbyId](protocol::LobbyConnectionState state) {
    if (!alive.expired()) OnLobbyEventConnectionStateChanged(lobbyId, state);
  };
  auto call = _services.lobby->SubscribeToLobbyEvents(lobbyId, std::move(callbacks));
  co_await call;
  // Past this test the error is known to exist, because IsLobbyError is false without one. None of
  // the failures here gives up the lobby; they are only logged.
  if (call->succeeded() || !IsLobbyError(call->error())) {
    if (!call->succeeded()) spdlog::error("Lobby events: {}", FailureText(call->error()));
    co_return;
  }
  const auto& e = *call->error();
  switch (e.reason) {
    case Reason::ALREADY_SUBSCRIBED:
      spdlog::warn("Already subscribed to lobby[{}]. We did not need to try and subscribe again. Exception Message: {}",
                   lobbyId, e.message);
      break;
    case Reason::SUBSCRIPTION_LOST:
      spdlog::error("Subscription to lobby events was lost while it was busy trying to subscribe. Exception Message: {}",
                    e.message);
      break;
    case Reason::EVENTS_UNREACHABLE:
      spdlog::error("Failed to connect to lobby events. Exception Message: {}", e.message);
      break;
    default:
      break;
  }
}

// Never ends by itself: it runs until StopHeartbeat or StopAllRoutines stops it. The ping's answer
// is not awaited, so a failed ping does not break the loop.
engine::Routine LobbyManager::HeartbeatLobbyLoop(std::string lobbyId, double waitTimeSeconds) {
  for (;;) {
    _services.lobby->SendHeartbeatPing(lobbyId);
    co_await engine::WaitForSecondsRealtime(waitTimeSeconds);
  }
}

// ---- events ----

void LobbyManager::OnLobbyChanged(const std::string& lobbyId, const platform::LobbyChanges& changes) {
  // Events of a lobby this device has moved on from change nothing.
  if (!IsCurrent(lobbyId)) return;
  const std::size_t left = changes.playerLeft ? changes.playerLeft->size() : 0;
  // With one player gone and the lobby still there, a client ends the duel here, but the host does
  // nothing. The host reacts when the network layer reports the client's link gone, in
  // OnClientDisconnectCallback. A deleted lobby ends the duel on both sides.
  if ((left > 0 && !_services.network->IsServer()) || changes.lobbyDeleted) {
    OnOtherPlayerDisconnect();
    LobbyErrorOccured();
  }
}

void LobbyManager::OnKickedFromLobby(const std::string& lobbyId) {
  if (!IsCurrent(lobbyId)) return;
  // Cleared first, so LobbyErrorOccured does not ask to leave a lobby this player is already out
  // of.
  _connectedLobby.reset();
  LobbyErrorOccured();
}

void LobbyManager::OnLobbyEventConnectionStateChanged(const std::string& lobbyId, protocol::LobbyConnectionState state) {
  if (!IsCurrent(lobbyId)) return;
  using State = protocol::LobbyConnectionState;
  if (state == State::Unknown || state == State::Unsynchronised || state == State::Error) LobbyErrorOccured();
}

void LobbyManager::LobbyErrorOccured() {
  if (_connectedLobby) StartRoutine(LeaveLobby());
  // Raised before the shutdown, so listeners still find the role and the link in place.
  OnDisconnect();
  ShutDownNetwork();
}

// Drops only the link. _connectedLobby stays as it is, so the next PrepareConnectingToLobby still
// sends the leave.
void LobbyManager::TransportFailure() {
  OnDisconnect();
  ShutDownNetwork();
}

void LobbyManager::OnClientDisconnectCallback(std::uint64_t clientId) {
  // On the host the client left; on the client the host did (its process died, it hung, or it
  // closed the link), as the relay saw while this device's own link was fine.
  if (clientId == _services.network->LocalClientId()) return;
  OnOtherPlayerDisconnect();
  // The relay ends the allocation with the other side, so nobody can join this lobby again:
  // leave it (the host takes it down) and let the link go; the next duel starts from the menu.
  if (_connectedLobby) StartRoutine(LeaveLobby());
  ShutDownNetwork();
}

// ---- helpers ----

void LobbyManager::StopHeartbeat(const std::string& lobbyId) {
  const auto it = _heartbeats.find(lobbyId);
  // LeaveLobby calls this for clients too, and they have no heartbeat, so an unknown id is normal.
  if (it == _heartbeats.end()) return;
  StopRoutine(it->second);
  _heartbeats.erase(it);
}

void LobbyManager::ShutDownNetwork() {
  // The layer uses the transport until Shutdown, so it must let go before Close. Resetting _role
  // keeps a repeated call from shutting the layer down twice.
  if (_role != Role::None) _services.network->Shutdown();
  _role = Role::None;
  if (_transport) _transport->Close();
}

// Takes the record as an argument because a lobby whose link failed was never stored in
// _connectedLobby. Nobody waits for the answer, so a failed request goes unnoticed.
void LobbyManager::LeaveInBackground(const platform::LobbyRecord& lobby) {
  if (lobby.hostId == _playerId) {
    _services.lobby->DeleteLobby(lobby.id);
  } else {
    _services.lobby->RemovePlayer(lobby.id, _playerId);
  }
}

}  // namespace vestrel
