#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/online/ILobbyService.h"
#include "platform/online/IPlatformAuth.h"
#include "platform/online/IRelayService.h"
#include "platform/online/LoopbackPeerTransport.h"
#include "platform/online/MainThreadQueue.h"

namespace vestrel::platform {

// In-process lobby and relay services for tests, completing on the queue's next pump like the
// real clients. FailNext makes the next call of an operation fail (several queue up, in order);
// `calls` records each operation. The lobby keeps its lobbies in `lobbies`, so a test can put an
// open lobby there for a quick join, and raises a member's events through the Raise functions.
class FakeLobbyService final : public ILobbyService {
public:
  FakeLobbyService(MainThreadQueue& queue, const IPlatformAuth& auth) : _queue(queue), _auth(auth) {}

  std::shared_ptr<OnlineCall<LobbyRecord>> QuickJoinLobby() override;
  std::shared_ptr<OnlineCall<LobbyRecord>> JoinLobbyByCode(const std::string& lobbyCode) override;
  std::shared_ptr<OnlineCall<LobbyRecord>> CreateLobby(const std::string& name, int maxPlayers,
                                                       const CreateLobbyOptions& options) override;
  std::shared_ptr<OnlineCall<LobbyRecord>> CreateOrJoinLobby(const std::string& lobbyId, const std::string& name,
                                                             int maxPlayers, const CreateLobbyOptions& options) override;
  std::shared_ptr<OnlineCompletion> RemovePlayer(const std::string& lobbyId, const std::string& playerId) override;
  void SendHeartbeatPing(const std::string& lobbyId) override;
  std::shared_ptr<OnlineCompletion> DeleteLobby(const std::string& lobbyId) override;
  std::shared_ptr<OnlineCompletion> SubscribeToLobbyEvents(const std::string& lobbyId,
                                                           LobbyEventCallbacks callbacks) override;

  // Operations: the names of the calls above.
  void FailNext(const std::string& operation, OnlineError error) { _failures[operation].push_back(std::move(error)); }
  static OnlineError Refusal(int reason, std::string message = "refused");

  void RaiseLobbyChanged(const std::string& lobbyId, LobbyChanges changes);
  void RaiseKicked(const std::string& lobbyId);
  void RaiseConnectionState(const std::string& lobbyId, protocol::LobbyConnectionState state);

  std::vector<LobbyRecord> lobbies;
  std::vector<std::string> calls;
  std::vector<std::string> heartbeats;  // lobby ids, one per ping
  std::map<std::string, LobbyEventCallbacks> subscriptions;

private:
  template <class T>
  std::shared_ptr<OnlineCall<T>> Complete(const std::string& operation, std::function<std::optional<OnlineError>(T&)> work);
  LobbyRecord* Find(const std::string& lobbyId);

  MainThreadQueue& _queue;
  const IPlatformAuth& _auth;
  std::map<std::string, std::deque<OnlineError>> _failures;
  int _next = 1;
};

// The relay's stand-in: allocations and join codes in memory, and for each allocation a pair of
// in-process transports (LoopbackPeerTransport), the host's half and the client's.
class FakeRelayService final : public IRelayService {
public:
  explicit FakeRelayService(MainThreadQueue& queue) : _queue(queue) {}

  std::shared_ptr<OnlineCall<RelayAllocation>> CreateAllocation(int maxConnections) override;
  std::shared_ptr<OnlineCall<std::string>> GetJoinCode(const std::string& allocationId) override;
  std::shared_ptr<OnlineCall<RelayAllocation>> JoinAllocation(const std::string& joinCode) override;
  std::unique_ptr<IPeerTransport> OpenHostTransport(const RelayAllocation& allocation) override;
  std::unique_ptr<IPeerTransport> OpenClientTransport(const RelayAllocation& allocation) override;

  void FailNext(const std::string& operation, OnlineError error) { _failures[operation].push_back(std::move(error)); }
  // The next Open*Transport gives null (unusable relay data).
  bool refuseNextOpen = false;

  std::vector<std::string> calls;
  std::map<std::string, std::string> allocationOfJoinCode;
  int maxConnectionsAsked = 0;

private:
  template <class T>
  std::shared_ptr<OnlineCall<T>> Complete(const std::string& operation, std::function<std::optional<OnlineError>(T&)> work);
  std::unique_ptr<IPeerTransport> Open(const RelayAllocation& allocation, int side);

  MainThreadQueue& _queue;
  std::map<std::string, std::deque<OnlineError>> _failures;
  std::map<std::string, std::unique_ptr<LoopbackPeerTransport>> _waitingHalves;
  int _next = 1;
};

}  // namespace vestrel::platform
