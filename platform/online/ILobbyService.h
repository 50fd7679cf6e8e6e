#pragma once

#include <memory>
#include <string>

#include "platform/online/LobbyResults.h"
#include "platform/online/OnlineCall.h"

namespace vestrel::platform {

// The lobby service: lobbies of two players met by quick join, by code or by an agreed id.
// A refusal is an Auth error whose `reason` is the service's number (protocol::LobbyReason).
class ILobbyService {
public:
  virtual ~ILobbyService() = default;

  virtual std::shared_ptr<OnlineCall<LobbyRecord>> QuickJoinLobby() = 0;
  virtual std::shared_ptr<OnlineCall<LobbyRecord>> JoinLobbyByCode(const std::string& lobbyCode) = 0;
  virtual std::shared_ptr<OnlineCall<LobbyRecord>> CreateLobby(const std::string& name, int maxPlayers,
                                                               const CreateLobbyOptions& options) = 0;
  virtual std::shared_ptr<OnlineCall<LobbyRecord>> CreateOrJoinLobby(const std::string& lobbyId, const std::string& name,
                                                                     int maxPlayers, const CreateLobbyOptions& options) = 0;
  virtual std::shared_ptr<OnlineCompletion> RemovePlayer(const std::string& lobbyId, const std::string& playerId) = 0;
  // Fire and forget: nothing comes back.
  virtual void SendHeartbeatPing(const std::string& lobbyId) = 0;
  virtual std::shared_ptr<OnlineCompletion> DeleteLobby(const std::string& lobbyId) = 0;
  // Completes once subscribed; the callbacks then run on the main thread until the lobby is
  // left or gone. A lost events connection reports its state through connectionStateChanged.
  virtual std::shared_ptr<OnlineCompletion> SubscribeToLobbyEvents(const std::string& lobbyId,
                                                                   LobbyEventCallbacks callbacks) = 0;
};

}  // namespace vestrel::platform
