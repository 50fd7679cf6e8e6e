#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/online/ILobbyService.h"
#include "platform/online/IRelayService.h"

namespace vestrel::platform {

class HttpTransport;
class IPlatformAuth;
class MainThreadQueue;
class WebSocketLink;

// The lobby service on the game's own server (protocol/LobbyRoutes.h): the calls over HTTP with
// the signed-in player's access token, read again for every call, and each subscription on its
// own events WebSocket whose events are handed to the main-thread queue.
class ServerLobbyService final : public ILobbyService {
public:
  ServerLobbyService(std::string serverUrl, HttpTransport& transport, MainThreadQueue& queue, const IPlatformAuth& auth);
  ~ServerLobbyService() override;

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

  struct Subscription;

private:
  std::shared_ptr<OnlineCall<LobbyRecord>> LobbyCall(std::string method, std::string route, std::string body);
  std::shared_ptr<OnlineCompletion> PlainCall(std::string method, std::string route);
  void EndSubscription(const std::string& lobbyId);
  void EndSubscriptionOn(const std::shared_ptr<OnlineCompletion>& call, const std::string& lobbyId);

  std::string _url;
  HttpTransport& _transport;
  MainThreadQueue& _queue;
  const IPlatformAuth& _auth;
  std::map<std::string, std::shared_ptr<Subscription>> _subscriptions;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The relay allocations on the game's own server, and RelayPeerTransport over them.
class ServerRelayService final : public IRelayService {
public:
  ServerRelayService(std::string serverUrl, HttpTransport& transport, const IPlatformAuth& auth);

  std::shared_ptr<OnlineCall<RelayAllocation>> CreateAllocation(int maxConnections) override;
  std::shared_ptr<OnlineCall<std::string>> GetJoinCode(const std::string& allocationId) override;
  std::shared_ptr<OnlineCall<RelayAllocation>> JoinAllocation(const std::string& joinCode) override;
  std::unique_ptr<IPeerTransport> OpenHostTransport(const RelayAllocation& allocation) override;
  std::unique_ptr<IPeerTransport> OpenClientTransport(const RelayAllocation& allocation) override;

private:
  std::shared_ptr<OnlineCall<RelayAllocation>> AllocationCall(std::string route, std::string body, bool join);

  std::string _url;
  HttpTransport& _transport;
  const IPlatformAuth& _auth;
};

// Lobby refusals from an HTTP answer: the server's numeric reason kept in OnlineError::reason.
OnlineError LobbyErrorOf(long status, const std::string& body, const std::string& transportError);

}  // namespace vestrel::platform
