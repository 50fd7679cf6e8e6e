#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/multiplayer/BattlefieldRpcHandler.h"

namespace vestrel {

class DuelTimer;
class IDuelLobby;
class NetworkLayer;
class SyncingIcon;

// The battle scene's end of a realtime duel: on the host it spawns the duel's message handler
// (which then appears on both devices, beyond the scene's life) and despawns it when the scene
// goes; on both it hands the handler the scene's battle, feeds the turn clock, the syncing mark and
// the handler real time every frame, turns the lobby's lost-link events into the battle's result,
// and at the end of the duel stops the clock and leaves the lobby. Outside a realtime duel it does
// nothing.
class BattlefieldRpcHandlerSpawner : public engine::Component {
public:
  ~BattlefieldRpcHandlerSpawner() override;

  // layer and lobby outlive the scene. The battle's clock and mark are the spawner's own when the
  // battle names none.
  void Setup(NetworkLayer* layer, IDuelLobby* lobby, const BattlefieldRpcHandler::Battle& battle);

  BattlefieldRpcHandler* handler() const;
  DuelTimer* duelTimer() const { return _battle.duelTimer; }
  SyncingIcon* syncingIcon() const { return _battle.syncingIcon; }
  bool duelEnded() const { return _duelEnded; }

protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  void Found(NetworkObject& object);
  void EndDuel();
  void Unhook();

  NetworkLayer* _layer = nullptr;
  IDuelLobby* _lobby = nullptr;
  BattlefieldRpcHandler::Battle _battle;
  std::unique_ptr<DuelTimer> _ownTimer;
  std::unique_ptr<SyncingIcon> _ownIcon;
  std::uint32_t _handlerId = 0;
  bool _active = false;
  bool _duelEnded = false;
};

}  // namespace vestrel
