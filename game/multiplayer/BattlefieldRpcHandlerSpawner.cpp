#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"

#include <spdlog/spdlog.h>

#include "engine/time/Time.h"
#include "game/combat/BattleResultManager.h"
#include "game/combat/CombatSettings.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/IDuelLobby.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/SyncingIcon.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel {

BattlefieldRpcHandlerSpawner::~BattlefieldRpcHandlerSpawner() {
  if (BattlefieldRpcHandler* h = handler()) h->Detach();
  Unhook();
}

void BattlefieldRpcHandlerSpawner::Setup(NetworkLayer* layer, IDuelLobby* lobby,
                                         const BattlefieldRpcHandler::Battle& battle) {
  _layer = layer;
  _lobby = lobby;
  _battle = battle;
  const bool duel = CombatSettings::gameMode() == GameMode::RealtimeDuel;
  if (_battle.duelTimer == nullptr) {
    InputBlocker* blocker = _battle.inputBlocker;
    _ownTimer = std::make_unique<DuelTimer>(duel, [blocker] { return blocker && blocker->blockingActiveRealtimeDuel(); });
    _battle.duelTimer = _ownTimer.get();
  }
  if (_battle.syncingIcon == nullptr) {
    _ownIcon = std::make_unique<SyncingIcon>();
    _battle.syncingIcon = _ownIcon.get();
  }
}

BattlefieldRpcHandler* BattlefieldRpcHandlerSpawner::handler() const {
  NetworkObject* object = _layer && _handlerId != 0 ? _layer->Find(_handlerId) : nullptr;
  return object ? object->behaviour<BattlefieldRpcHandler>() : nullptr;
}

void BattlefieldRpcHandlerSpawner::Start() {
  if (CombatSettings::gameMode() != GameMode::RealtimeDuel || _layer == nullptr) return;
  _active = true;
  if (_lobby) {
    BattleResultManager* judge = _battle.judge;
    _lobby->OnDisconnect.Add(this, [judge] {
      if (judge) judge->DefeatFromDisconnect();
    });
    _lobby->OnOtherPlayerDisconnect.Add(this, [judge] {
      if (judge) judge->VictoryFromOpponentDisconnect();
    });
  }
  if (_battle.judge) _battle.judge->ResultDecided.Add(this, [this](bool) { EndDuel(); });
  _layer->ObjectSpawned.Add(this, [this](NetworkObject& object) { Found(object); });
  // On the client the handler may have come before the scene.
  for (NetworkObject* object : _layer->Objects()) Found(*object);
  if (_layer->isServer() && _handlerId == 0) {
    // Not bound to the scene: the spawner despawns it itself when the scene goes.
    _layer->Spawn(BattlefieldRpcHandler::TEMPLATE, false);
  }
}

void BattlefieldRpcHandlerSpawner::Found(NetworkObject& object) {
  if (object.templateName() != BattlefieldRpcHandler::TEMPLATE || _handlerId != 0) return;
  auto* handler = object.behaviour<BattlefieldRpcHandler>();
  if (handler == nullptr) return;
  _handlerId = object.networkObjectId();
  object.SetName(object.name() + " " + std::to_string(_handlerId));
  handler->Initialize(_battle);
}

void BattlefieldRpcHandlerSpawner::Update() {
  if (!_active) return;
  const double delta = time().unscaledDeltaTime();
  if (BattlefieldRpcHandler* h = handler()) h->Update(delta);
  if (_battle.duelTimer) _battle.duelTimer->Update(static_cast<float>(delta));
  if (_battle.syncingIcon) _battle.syncingIcon->Update(static_cast<float>(delta));
}

void BattlefieldRpcHandlerSpawner::EndDuel() {
  if (_duelEnded) return;
  _duelEnded = true;
  if (_battle.duelTimer) _battle.duelTimer->Stop();
  if (_battle.syncingIcon) _battle.syncingIcon->Hide();
  if (_lobby) {
    _lobby->OnDisconnect.Remove(this);
    _lobby->OnOtherPlayerDisconnect.Remove(this);
    _lobby->LeaveLobby([](const std::string& failure) {
      if (!failure.empty()) spdlog::warn("BattlefieldRpcHandlerSpawner: leaving the lobby after the duel failed: {}", failure);
    });
  }
}

void BattlefieldRpcHandlerSpawner::OnDestroy() {
  // The clock and the mark go with this component; the handler may stay a while on the client.
  if (BattlefieldRpcHandler* h = handler()) h->Detach();
  if (_active && _layer && _layer->isServer() && _handlerId != 0) _layer->Despawn(_handlerId);
  Unhook();
}

void BattlefieldRpcHandlerSpawner::Unhook() {
  if (!_active) return;
  _active = false;
  if (_lobby) {
    _lobby->OnDisconnect.Remove(this);
    _lobby->OnOtherPlayerDisconnect.Remove(this);
  }
  if (_layer) _layer->ObjectSpawned.Remove(this);
}

}  // namespace vestrel
