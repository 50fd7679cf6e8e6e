/*
 * Coroutine flows that bring two players together through a lobby and a relay, or through the
 * relay alone, and then start the network as client or host. The public operations clear the fault
 * text when they begin; the two lobby helpers instead log a failure and leave their output empty.
 * The transport is stored as a member before the network starts, because the network is handed a
 * reference to it. Lobby events come back through callbacks, which may start a leave or shut the
 * network down, and destruction gives up the lobby before closing the transport.
 */
#include "support/SimpleMatchmaking.h"

#include <spdlog/spdlog.h>

#include "game/multiplayer/IDuelNetwork.h"
#include "platform/online/ILobbyService.h"
#include "platform/online/IPlatformAuth.h"
#include "platform/online/IRelayService.h"

namespace vestrel::test {

namespace {

namespace Reason = protocol::LobbyReason;

// An error with code "X" and message "Y" becomes "X: Y", while a missing error object becomes "no
// answer".
std::string FailureText(const std::optional<platform::OnlineError>& e) {
  if (!e) return "no answer";
  return e->code + ": " + e->message;
}

const char* StateName(protocol::LobbyConnectionState state) {
  using State = protocol::LobbyConnectionState;
  switch (state) {
    case State::Unsubscribed: return "Unsubscribed";
    case State::Subscribing: return "Subscribing";
    case State::Subscribed: return "Subscribed";
    case State::Unsynchronised: return "Unsynchronised";
    case State::Error: return "Error";
    // Leaves the switch so that it shares the final return with values that are no enumerator.
    case State::Unknown: break;
  }
  return "Unknown";
}

}  // namespace

SimpleMatchmaking::SimpleMatchmaking(Services services) : _services(services) {}

// A routine hands back no value, so the result travels through _fault: the caller clears it before
// and tests it after. Services that are already initialised are not started again. An empty player
// id counts as not signed in.
engine::Routine SimpleMatchmaking::Authenticate() {
  auto* auth = _services.auth;
  if (auth->state() != platform::IPlatformAuth::ServicesState::Initialized) {
    auto init = auth->Initialize();
    co_await init;
    if (!init->succeeded()) {
      _fault = "the game services did not start: " + FailureText(init->error());
      co_return;
    }
  }
  _playerId = auth->isSignedIn() ? auth->playerId() : std::string();
  if (_playerId.empty()) _fault = "no signed-in player";
}

engine::Routine SimpleMatchmaking::CreateOrJoinLobby() {
  _fault.clear();
  co_await Authenticate();
  if (!_fault.empty()) co_return;
  LobbyOut lobby;
  co_await QuickJoinLobby(&lobby);
  if (!lobby) co_await CreateLobby(&lobby);
  // Assigned even when both attempts failed, so a failed call also forgets a lobby remembered
  // earlier.
  _connectedLobby = std::move(lobby);
  if (!_connectedLobby) co_return;
  spdlog::info("Connected to {}", _connectedLobby->id);
  // Started on its own and not awaited, so this operation ends without waiting for the
  // subscription. A failed subscription can therefore set _fault after this routine has finished.
  StartRoutine(SetLobbyCallbacks(_connectedLobby->id));
}

// The output is written only on the last line, after the network has started. Each early exit
// leaves it empty, which is what sends the caller on to CreateLobby.
engine::Routine SimpleMatchmaking::QuickJoinLobby(LobbyOut* out) {
  auto call = _services.lobby->QuickJoinLobby();
  co_await call;
  if (!call->succeeded()) {
    spdlog::warn("No lobbies available via quick join {}", FailureText(call->error()));
    co_return;
  }
  // The relay join code in the lobby's data is the only route to the host, so a lobby without the
  // entry cannot be used.
  const auto entry = call->result().data.find(std::string(JoinCodeKey));
  if (entry == call->result().data.end()) {
    spdlog::warn("No lobbies available via quick join the lobby has no relay join code");
    co_return;
  }
  auto join = _services.relay->JoinAllocation(entry->second.value);
  co_await join;
  if (!join->succeeded() || !SetTransformAsClient(join->result())) {
    spdlog::warn("No lobbies available via quick join {}", FailureText(join->error()));
    co_return;
  }
  _started = true;
  _services.network->StartClient(*_transport);
  *out = call->result();
}

engine::Routine SimpleMatchmaking::CreateLobby(LobbyOut* out) {
  auto allocation = _services.relay->CreateAllocation(2);
  co_await allocation;
  if (!allocation->succeeded()) {
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  auto joinCode = _services.relay->GetJoinCode(allocation->result().allocationId);
  co_await joinCode;
  if (!joinCode->succeeded()) {
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  platform::CreateLobbyOptions options;
  // The counterpart of the lookup in QuickJoinLobby: same key, and public.
  options.data[std::string(JoinCodeKey)] = {joinCode->result(), "public"};
  auto created = _services.lobby->CreateLobby(std::string(LOBBY_NAME), 2, options);
  co_await created;
  if (!created->succeeded()) {
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  // Runs beside this routine from here on; it has to start after the lobby exists because it needs
  // its id.
  StartRoutine(HeartbeatLobbyLoop(created->result().id, HEARTBEAT_INTERVAL));
  _transport = _services.relay->OpenHostTransport(allocation->result());
  if (!_transport) {
    spdlog::error("Failed creating a lobby");
    co_return;
  }
  _started = true;
  _services.network->StartHost(*_transport);
  *out = created->result();
}

engine::Routine SimpleMatchmaking::CreatePrivateLobby() {
  _fault.clear();
  auto allocation = _services.relay->CreateAllocation(2);
  co_await allocation;
  if (!allocation->succeeded()) {
    _fault = FailureText(allocation->error());
    co_return;
  }
  auto joinCode = _services.relay->GetJoinCode(allocation->result().allocationId);
  co_await joinCode;
  if (!joinCode->succeeded()) {
    _fault = FailureText(joinCode->error());
    co_return;
  }
  spdlog::info("Join code:{}", joinCode->result());
  _transport = _services.relay->OpenHostTransport(allocation->result());
  if (!_transport) {
    _fault = "the relay data is unusable";
    co_return;
  }
  _started = true;
  _services.network->StartHost(*_transport);
}

engine::Routine SimpleMatchmaking::JoinPrivateLobby(std::string joinCode) {
  _fault.clear();
  auto join = _services.relay->JoinAllocation(joinCode);
  co_await join;
  if (!join->succeeded()) {
    _fault = FailureText(join->error());
    co_return;
  }
  if (!SetTransformAsClient(join->result())) {
    _fault = "the relay data is unusable";
    co_return;
  }
  _started = true;
  _services.network->StartClient(*_transport);
}

engine::Routine SimpleMatchmaking::LeaveLobby() {
  _fault.clear();
  if (!_connectedLobby) {
    _fault = "no lobby";
    co_return;
  }
  // Asks the service to drop this player and touches nothing else: the stored lobby record and the
  // network stay as they are.
  auto call = _services.lobby->RemovePlayer(_connectedLobby->id, _playerId);
  co_await call;
  if (!call->succeeded()) _fault = FailureText(call->error());
}

bool SimpleMatchmaking::SetTransformAsClient(const platform::RelayAllocation& allocation) {
  _transport = _services.relay->OpenClientTransport(allocation);
  return _transport != nullptr;
}

engine::Routine SimpleMatchmaking::SetLobbyCallbacks(std::string lobbyId) {
  platform::LobbyEventCallbacks callbacks;
  // The callbacks hold only a weak reference, so they do not keep the flag alive. Once the
  // component's memory is gone the reference has expired, and the test in each callback keeps it
  // from using a dangling this.
  std::weak_ptr<bool> alive = _alive;
  callbacks.lobbyChanged = [this, alive](const platform::LobbyChanges& changes) {
    if (!alive.expired()) OnLobbyChanged(changes);
  };
  callbacks.kickedFromLobby = [this, alive] {
    if (!alive.expired()) OnKickedFromLobby();
  };
  callbacks.connectionStateChanged = [this, alive](protocol::LobbyConnectionState state) {
    if (!alive.expired()) OnLobbyEventConnectionStateChanged(state);
  };
  auto call = _services.lobby->SubscribeToLobbyEvents(lobbyId, std::move(callbacks));
  co_await call;
  if (call->succeeded()) co_return;
  const int reason = call->error() ? call->error()->reason : 0;
  const std::string message = call->error() ? call->error()->message : "no answer";
  // An existing subscription already serves the purpose, so this case warns and leaves _fault
  // alone, unlike the cases below.
  if (reason == Reason::ALREADY_SUBSCRIBED) {
    spdlog::warn("Already subscribed to lobby[{}]. We did not need to try and subscribe again. Exception Message: {}",
                 lobbyId, message);
    co_return;
  }
  if (reason == Reason::SUBSCRIPTION_LOST) {
    spdlog::error("Subscription to lobby events was lost while it was busy trying to subscribe. Exception Message: {}",
                  message);
  } else if (reason == Reason::EVENTS_UNREACHABLE) {
    spdlog::error("Failed to connect to lobby events. Exception Message: {}", message);
  }
  _fault = "lobby events: " + FailureText(call->error());
}

// Has no exit of its own; StopAllRoutines in OnDestroy ends it. The ping goes out before the first
// wait, so the lobby gets one at once.
engine::Routine SimpleMatchmaking::HeartbeatLobbyLoop(std::string lobbyId, double waitTimeSeconds) {
  for (;;) {
    _services.lobby->SendHeartbeatPing(lobbyId);
    co_await engine::WaitForSecondsRealtime(waitTimeSeconds);
  }
}

void SimpleMatchmaking::OnLobbyChanged(const platform::LobbyChanges& changes) {
  const std::size_t left = changes.playerLeft ? changes.playerLeft->size() : 0;
  // An absent list counts as nobody left. Only the client side follows a departure by leaving; the
  // server keeps its lobby.
  if (!_services.network->IsServer() && left > 0) StartRoutine(LeaveLobby());
}

void SimpleMatchmaking::OnKickedFromLobby() {
  ShutDownNetwork();
  HideLobbyDisplay.Invoke();
}

void SimpleMatchmaking::OnLobbyEventConnectionStateChanged(protocol::LobbyConnectionState state) {
  using State = protocol::LobbyConnectionState;
  spdlog::info("LOBBY STATE {}", StateName(state));
  if (state == State::Unknown || state == State::Unsynchronised || state == State::Error) ShutDownNetwork();
}

// May be called repeatedly: _started lets Shutdown run once per start. The network stops first,
// while its transport is still open, and the transport object stays owned here after Close.
void SimpleMatchmaking::ShutDownNetwork() {
  if (_started) _services.network->Shutdown();
  _started = false;
  if (_transport) _transport->Close();
}

void SimpleMatchmaking::OnDestroy() {
  *_alive = false;
  // Stops the heartbeat before the lobby is given up, so no further ping goes out for it.
  StopAllRoutines();
  if (_connectedLobby) {
    // The host takes the whole lobby down, while a client removes only itself. Neither call is
    // awaited.
    if (_connectedLobby->hostId == _playerId) {
      _services.lobby->DeleteLobby(_connectedLobby->id);
    } else {
      _services.lobby->RemovePlayer(_connectedLobby->id, _playerId);
    }
    spdlog::info("Remove/destroy lobby");
  }
  ShutDownNetwork();
}

}  // namespace vestrel::test
