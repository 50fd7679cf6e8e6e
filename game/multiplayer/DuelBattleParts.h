#pragma once

#include "game/multiplayer/BattlefieldRpcHandler.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class BattlefieldRpcHandlerSpawner;
class IDuelLobby;
class TargetSelector;
class NetworkLayer;

// The battle scene's part of a realtime duel: the message handler's spawner over the scene's
// battle, and the turn clock with the syncing mark drawn under hud. With targetSelector the
// computer plays the local side (timed and scripted runs), waiting for the peer as a player would.
class DuelBattleParts {
 public:
  // Null (nothing built) outside a realtime duel or without a layer.
  static BattlefieldRpcHandlerSpawner* Build(engine::Scene& scene, engine::GameObject* hud, NetworkLayer* layer,
                                             IDuelLobby* lobby, const BattlefieldRpcHandler::Battle& battle,
                                             TargetSelector* computerTargets = nullptr);
};

}  // namespace vestrel
