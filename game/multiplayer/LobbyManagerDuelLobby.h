#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/multiplayer/IDuelLobby.h"

namespace vestrel {

class LobbyManager;

// The lobby manager as the duel's screens and battle see it: its two lost-link events passed on,
// and its leave run on the manager with the outcome handed to the caller. A leave the manager
// never finishes (the manager destroyed meanwhile) still reports, as a failure.
class LobbyManagerDuelLobby final : public IDuelLobby {
public:
  explicit LobbyManagerDuelLobby(LobbyManager& manager);
  ~LobbyManagerDuelLobby() override;
  LobbyManagerDuelLobby(const LobbyManagerDuelLobby&) = delete;
  LobbyManagerDuelLobby& operator=(const LobbyManagerDuelLobby&) = delete;

  void LeaveLobby(std::function<void(const std::string& failure)> done) override;
  void EndLink() override;

private:
  engine::Ref<LobbyManager> _manager;
};

}  // namespace vestrel
