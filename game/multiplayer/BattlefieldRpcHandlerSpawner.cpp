#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/time/Time.h"
#include "game/combat/BattleResultManager.h"
#include "game/combat/CardController.h"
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
                                         const BattlefieldRpcHandler::Battle& battle, bool computerPlaysPlayer) {
  _layer = layer;
  _lobby = lobby;
  _battle = battle;
  const bool duel = CombatSettings::gameMode() == GameMode::RealtimeDuel;
  InputBlocker* blocker = _battle.inputBlocker;
  const auto blocked = [blocker] { return blocker && blocker->blockingActiveRealtimeDuel(); };
  if (_battle.duelTimer == nullptr) {
    // The computer is not held up by the block that keeps a player's taps out of animations: it
    // acts through them, so its turn's time runs through them too.
    if (computerPlaysPlayer) {
      _ownTimer = std::make_unique<DuelTimer>(duel, nullptr);
    } else {
      _ownTimer = std::make_unique<DuelTimer>(duel, blocked);
    }
    _battle.duelTimer = _ownTimer.get();
  }
  // Counted on the other device by its own rules; here it follows what that device says.
  _otherTimer = std::make_unique<DuelTimer>(DuelTimer::OtherSide{}, duel, nullptr);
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
    _lobby->OnOtherPlayerDisconnect.Add(this, [this, judge] {
      if (judge == nullptr) return;
      // A device that was itself away hears of the other's leaving only on waking: it was the
      // one gone, and the other side has already counted its victory.
      if (NoteFrame(false)) {
        judge->DefeatFromDisconnect();
      } else {
        judge->VictoryFromOpponentDisconnect();
      }
    });
  }
  if (_battle.judge) _battle.judge->ResultDecided.Add(this, [this](bool) { EndDuel(); });
  if (_battle.enemy && _otherTimer) {
    // Full again for the next turn even if the other device's last word is late.
    DuelTimer* other = _otherTimer.get();
    _battle.enemy->TurnEnded.Add(this, [other] { other->Reset(); });
  }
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
  handler->TurnClockHeard = [this](int millisecondsLeft, bool counting) {
    if (_otherTimer) _otherTimer->Mirror(static_cast<float>(millisecondsLeft) / 1000.0f, counting);
  };
}

void BattlefieldRpcHandlerSpawner::Update() {
  if (!_active) return;
  NoteFrame(true);
  const double delta = time().unscaledDeltaTime();
  if (BattlefieldRpcHandler* h = handler()) h->Update(delta);
  if (_battle.duelTimer) _battle.duelTimer->Update(static_cast<float>(delta));
  if (_otherTimer) _otherTimer->Update(static_cast<float>(delta));
  TellTurnClock(delta);
  if (_battle.syncingIcon) _battle.syncingIcon->Update(static_cast<float>(delta));
}

void BattlefieldRpcHandlerSpawner::EndDuel() {
  if (_duelEnded) return;
  _duelEnded = true;
  if (_battle.duelTimer) _battle.duelTimer->Stop();
  if (_otherTimer) _otherTimer->Stop();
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
  if (_battle.enemy) {
    _battle.enemy->TurnStarted.Remove(this);
    _battle.enemy->TurnEnded.Remove(this);
  }
}

bool BattlefieldRpcHandlerSpawner::NoteFrame(bool keep) {
  if (!_realNow) _realNow = NetworkLayer::SteadySeconds;
  const double now = _realNow();
  if (!_duelEnded && !_stalled && _lastFrameReal >= 0.0 && now - _lastFrameReal > OWN_STALL_SECONDS) {
    spdlog::warn("BattlefieldRpcHandlerSpawner: this device did not run for {:.0f} s; a lost link now is its own",
                 now - _lastFrameReal);
    _stalled = true;
  }
  if (keep) _lastFrameReal = now;
  return _stalled;
}

void BattlefieldRpcHandlerSpawner::TellTurnClock(double delta) {
  BattlefieldRpcHandler* h = handler();
  const DuelTimer* own = _battle.duelTimer;
  if (h == nullptr || own == nullptr || !h->attached() || _duelEnded) return;
  // Whenever it starts or stops counting, and now and then while it counts, so the other
  // device's copy never drifts far.
  const bool counting = own->counting();
  _sinceClockTold += delta;
  if (counting == _clockToldCounting && (!counting || _sinceClockTold < CLOCK_RETELL_SECONDS)) return;
  _clockToldCounting = counting;
  _sinceClockTold = 0.0;
  h->SendTurnClock(static_cast<int>(std::lround(own->timeLeft() * 1000.0f)), counting);
}

DuelTimer* BattlefieldRpcHandlerSpawner::shownTimer() const {
  if (_otherTimer && _battle.enemy && _battle.enemy->turnActive() && !_otherTimer->isStopped()) return _otherTimer.get();
  return _battle.duelTimer;
}

}  // namespace vestrel
