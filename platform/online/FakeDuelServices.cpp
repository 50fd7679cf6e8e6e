/*
 * Plays a lobby server and a relay in memory. In both, the calls that return an OnlineCall go
 * through a Complete template, which logs the operation, takes a queued failure at call time and
 * leaves the work to the queue, so state changes and results appear only after a pump. Heartbeats,
 * raised events and the opening of transports skip the queue and act at once. A relay session runs
 * CreateAllocation, GetJoinCode, JoinAllocation and then one open per side, matched by allocation
 * id.
 */
#include "platform/online/FakeDuelServices.h"

#include <algorithm>

namespace vestrel::platform {

namespace Reason = protocol::LobbyReason;

// Builds the same error as the lobby's own checks, with the numeric reason as its last field, so a
// test can hand an identical refusal to FailNext.
OnlineError FakeLobbyService::Refusal(int reason, std::string message) {
  return OnlineError{OnlineError::Kind::Auth, "LOBBY_REFUSED", std::move(message), 409, reason};
}

template <class T>
std::shared_ptr<OnlineCall<T>> FakeLobbyService::Complete(const std::string& operation,
                                                          std::function<std::optional<OnlineError>(T&)> work) {
  // work fills in its argument and returns nullopt, or returns the error to fail with. It runs
  // after the calling method has returned, so the lambdas passed in must hold their arguments by
  // value.
  calls.push_back(operation);
  auto call = std::make_shared<OnlineCall<T>>();
  std::optional<OnlineError> failure;
  // The failure is picked when the call is made, not when it completes: a FailNext issued
  // afterwards hits the following call. With errors A and B queued, the first call fails with A,
  // the second with B, and the third does its work.
  if (auto& queued = _failures[operation]; !queued.empty()) {
    failure = queued.front();
    queued.pop_front();
  }
  _queue.Post([call, failure, work = std::move(work)] {
    // An injected failure returns before work runs, so the lobbies and subscriptions stay as they
    // were.
    if (failure) return call->Fail(*failure);
    T value{};
    if (auto error = work(value)) return call->Fail(*error);
    call->Succeed(std::move(value));
  });
  return call;
}

// The pointer goes into the lobbies vector and is invalid after a push_back or erase there, so use
// it within one step and do not store it.
LobbyRecord* FakeLobbyService::Find(const std::string& lobbyId) {
  const auto it = std::find_if(lobbies.begin(), lobbies.end(), [&](const LobbyRecord& l) { return l.id == lobbyId; });
  return it == lobbies.end() ? nullptr : &*it;
}

std::shared_ptr<OnlineCall<LobbyRecord>> FakeLobbyService::QuickJoinLobby() {
  return Complete<LobbyRecord>("QuickJoinLobby", [this](LobbyRecord& out) -> std::optional<OnlineError> {
    // The player is read when the queue runs this step, so a sign-in that completes between call
    // and pump counts.
    const std::string me = _auth.playerId();
    for (auto& l : lobbies) {
      // Full means the player count has reached maxPlayers: with 2 of 2 seats taken, 2 >= 2 skips
      // the lobby.
      if (l.isPrivate || static_cast<int>(l.players.size()) >= l.maxPlayers) continue;
      // A lobby the player already sits in is passed over, so a player whose own lobby is the sole
      // open one gets NO_OPEN_LOBBY.
      if (std::find(l.players.begin(), l.players.end(), me) != l.players.end()) continue;
      l.players.push_back(me);
      // Copied after the push, so the caller's record already lists the new player.
      out = l;
      return std::nullopt;
    }
    return Refusal(Reason::NO_OPEN_LOBBY, "no open lobby");
  });
}

std::shared_ptr<OnlineCall<LobbyRecord>> FakeLobbyService::JoinLobbyByCode(const std::string& lobbyCode) {
  return Complete<LobbyRecord>("JoinLobbyByCode", [this, lobbyCode](LobbyRecord& out) -> std::optional<OnlineError> {
    for (auto& l : lobbies) {
      if (l.lobbyCode != lobbyCode) continue;
      // The first lobby with the code decides the answer; the search does not go on past a full
      // one. Privacy is not tested here, so a code also opens a private lobby.
      if (static_cast<int>(l.players.size()) >= l.maxPlayers) return Refusal(Reason::LOBBY_FULL, "the lobby is full");
      l.players.push_back(_auth.playerId());
      out = l;
      return std::nullopt;
    }
    return Refusal(Reason::NOT_FOUND, "no lobby has this code");
  });
}

std::shared_ptr<OnlineCall<LobbyRecord>> FakeLobbyService::CreateLobby(const std::string& name, int maxPlayers,
                                                                       const CreateLobbyOptions& options) {
  return Complete<LobbyRecord>("CreateLobby", [this, name, maxPlayers, options](LobbyRecord& out) -> std::optional<OnlineError> {
    LobbyRecord l;
    // Id and code share one counter, which only the code's line advances: a fresh service gives
    // lobby-1 with CODE11, then lobby-2 with CODE12.
    l.id = "lobby-" + std::to_string(_next);
    l.lobbyCode = "CODE" + std::to_string(10 + _next++);
    l.name = name;
    l.maxPlayers = maxPlayers;
    l.isPrivate = options.isPrivate;
    l.data = options.data;
    l.hostId = _auth.playerId();
    l.players = {l.hostId};
    lobbies.push_back(l);
    out = l;
    return std::nullopt;
  });
}

std::shared_ptr<OnlineCall<LobbyRecord>> FakeLobbyService::CreateOrJoinLobby(const std::string& lobbyId,
                                                                             const std::string& name, int maxPlayers,
                                                                             const CreateLobbyOptions& options) {
  return Complete<LobbyRecord>("CreateOrJoinLobby",
                               [this, lobbyId, name, maxPlayers, options](LobbyRecord& out) -> std::optional<OnlineError> {
                                 // When the id exists this is a plain join: name, maxPlayers and
                                 // options are ignored and the lobby keeps the settings it was
                                 // created with.
                                 if (auto* l = Find(lobbyId)) {
                                   l->players.push_back(_auth.playerId());
                                   out = *l;
                                   return std::nullopt;
                                 }
                                 LobbyRecord l;
                                 l.id = lobbyId;
                                 // The counter advances here although the id comes from the
                                 // caller. After one such creation on a fresh service (CODE11),
                                 // the next CreateLobby makes lobby-2 with CODE12.
                                 l.lobbyCode = "CODE" + std::to_string(10 + _next++);
                                 l.name = name;
                                 l.maxPlayers = maxPlayers;
                                 l.isPrivate = options.isPrivate;
                                 l.data = options.data;
                                 l.hostId = _auth.playerId();
                                 l.players = {l.hostId};
                                 lobbies.push_back(l);
                                 out = l;
                                 return std::nullopt;
                               });
}

std::shared_ptr<OnlineCompletion> FakeLobbyService::RemovePlayer(const std::string& lobbyId, const std::string& playerId) {
  return Complete<Done>("RemovePlayer", [this, lobbyId, playerId](Done&) -> std::optional<OnlineError> {
    auto* l = Find(lobbyId);
    if (l == nullptr) return Refusal(Reason::NOT_FOUND, "no such lobby");
    // Removing a player who is not in the lobby changes no list and still succeeds. The lobby
    // stays even when its last player goes; DeleteLobby takes it away.
    std::erase(l->players, playerId);
    // Subscriptions are kept per lobby, not per player; once the entry is gone, a new subscribe to
    // this lobby is accepted.
    subscriptions.erase(lobbyId);
    return std::nullopt;
  });
}

void FakeLobbyService::SendHeartbeatPing(const std::string& lobbyId) {
  // There is no call object to complete, so the ping is recorded at once, and for an unknown lobby
  // id too.
  calls.push_back("SendHeartbeatPing");
  heartbeats.push_back(lobbyId);
}

std::shared_ptr<OnlineCompletion> FakeLobbyService::DeleteLobby(const std::string& lobbyId) {
  return Complete<Done>("DeleteLobby", [this, lobbyId](Done&) -> std::optional<OnlineError> {
    if (Find(lobbyId) == nullptr) return Refusal(Reason::NOT_FOUND, "no such lobby");
    std::erase_if(lobbies, [&](const LobbyRecord& l) { return l.id == lobbyId; });
    subscriptions.erase(lobbyId);
    return std::nullopt;
  });
}

std::shared_ptr<OnlineCompletion> FakeLobbyService::SubscribeToLobbyEvents(const std::string& lobbyId,
                                                                           LobbyEventCallbacks callbacks) {
  return Complete<Done>("SubscribeToLobbyEvents", [this, lobbyId, callbacks](Done&) -> std::optional<OnlineError> {
    // One subscription per lobby id: a second is refused until RemovePlayer or DeleteLobby drops
    // the first. The id is not looked up in lobbies.
    if (subscriptions.count(lobbyId) > 0) return Refusal(Reason::ALREADY_SUBSCRIBED, "already subscribed");
    subscriptions[lobbyId] = callbacks;
    return std::nullopt;
  });
}

// Runs the callback directly on the caller's stack, without a pump. An id without subscription, or
// a callback left unset, makes it a no-op. The changes are only passed on; the record in lobbies
// is not updated from them.
void FakeLobbyService::RaiseLobbyChanged(const std::string& lobbyId, LobbyChanges changes) {
  if (auto it = subscriptions.find(lobbyId); it != subscriptions.end() && it->second.lobbyChanged)
    it->second.lobbyChanged(changes);
}

void FakeLobbyService::RaiseKicked(const std::string& lobbyId) {
  if (auto it = subscriptions.find(lobbyId); it != subscriptions.end() && it->second.kickedFromLobby)
    it->second.kickedFromLobby();
}

void FakeLobbyService::RaiseConnectionState(const std::string& lobbyId, protocol::LobbyConnectionState state) {
  if (auto it = subscriptions.find(lobbyId); it != subscriptions.end() && it->second.connectionStateChanged)
    it->second.connectionStateChanged(state);
}

// ---- relay ----

template <class T>
std::shared_ptr<OnlineCall<T>> FakeRelayService::Complete(const std::string& operation,
                                                          std::function<std::optional<OnlineError>(T&)> work) {
  // Same steps as the lobby's Complete, but with this service's own log and failure queues, so a
  // failure queued on one service never reaches the other.
  calls.push_back(operation);
  auto call = std::make_shared<OnlineCall<T>>();
  std::optional<OnlineError> failure;
  if (auto& queued = _failures[operation]; !queued.empty()) {
    failure = queued.front();
    queued.pop_front();
  }
  _queue.Post([call, failure, work = std::move(work)] {
    if (failure) return call->Fail(*failure);
    T value{};
    if (auto error = work(value)) return call->Fail(*error);
    call->Succeed(std::move(value));
  });
  return call;
}

std::shared_ptr<OnlineCall<RelayAllocation>> FakeRelayService::CreateAllocation(int maxConnections) {
  // Stored at call time, so it is set before the pump and even when an injected failure ends the
  // call.
  maxConnectionsAsked = maxConnections;
  return Complete<RelayAllocation>("CreateAllocation", [this](RelayAllocation& out) -> std::optional<OnlineError> {
    out.allocationId = "alloc-" + std::to_string(_next++);
    out.relayUrl = "loopback";
    out.connectionData = "host";
    return std::nullopt;
  });
}

std::shared_ptr<OnlineCall<std::string>> FakeRelayService::GetJoinCode(const std::string& allocationId) {
  return Complete<std::string>("GetJoinCode", [this, allocationId](std::string& out) -> std::optional<OnlineError> {
    // The code is derived from the id (alloc-1 gives JOIN-alloc-1), so asking again returns the
    // same code and rewrites the same entry.
    out = "JOIN-" + allocationId;
    allocationOfJoinCode[out] = allocationId;
    return std::nullopt;
  });
}

std::shared_ptr<OnlineCall<RelayAllocation>> FakeRelayService::JoinAllocation(const std::string& joinCode) {
  return Complete<RelayAllocation>("JoinAllocation", [this, joinCode](RelayAllocation& out) -> std::optional<OnlineError> {
    // Only codes already recorded in allocationOfJoinCode are known, so GetJoinCode's step must
    // have run on the queue first.
    const auto it = allocationOfJoinCode.find(joinCode);
    if (it == allocationOfJoinCode.end())
      return OnlineError{OnlineError::Kind::Auth, "NOT_FOUND", "no allocation has this join code", 404};
    out.allocationId = it->second;
    out.relayUrl = "loopback";
    out.connectionData = "client";
    out.hostConnectionData = "host";
    return std::nullopt;
  });
}

// Side 0 is the host and any other value the client. The result is returned directly, without the
// queue.
std::unique_ptr<IPeerTransport> FakeRelayService::Open(const RelayAllocation& allocation, int side) {
  calls.push_back(side == 0 ? "OpenHostTransport" : "OpenClientTransport");
  // The refusal is used up by one open and leaves waiting halves in place, so a retry can still
  // pair up.
  if (refuseNextOpen) {
    refuseNextOpen = false;
    return nullptr;
  }
  // The first side to open makes the pair and leaves the other half for the other side.
  const std::string key = allocation.allocationId + (side == 0 ? "/host" : "/client");
  // The key names the half meant for this side. If the host opens alloc-1 first, the client's half
  // waits under alloc-1/client and the client's open finds it there. The entry is erased on
  // pick-up, so each half is handed out once and later opens start a new pair.
  if (auto it = _waitingHalves.find(key); it != _waitingHalves.end()) {
    auto half = std::move(it->second);
    _waitingHalves.erase(it);
    return half;
  }
  auto [host, client] = LoopbackPeerTransport::MakePair();
  if (side == 0) {
    _waitingHalves[allocation.allocationId + "/client"] = std::move(client);
    return std::move(host);
  }
  _waitingHalves[allocation.allocationId + "/host"] = std::move(host);
  return std::move(client);
}

std::unique_ptr<IPeerTransport> FakeRelayService::OpenHostTransport(const RelayAllocation& allocation) {
  return Open(allocation, 0);
}

std::unique_ptr<IPeerTransport> FakeRelayService::OpenClientTransport(const RelayAllocation& allocation) {
  return Open(allocation, 1);
}

}  // namespace vestrel::platform
