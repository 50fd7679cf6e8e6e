#pragma once

#include <functional>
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
  // battle names none. computerPlaysPlayer: the computer makes this side's moves, so its clock
  // counts the turn's real time through the battle's animations too (it pauses only while the
  // other device is awaited); a player's clock stands still while the input is blocked.
  void Setup(NetworkLayer* layer, IDuelLobby* lobby, const BattlefieldRpcHandler::Battle& battle,
             bool computerPlaysPlayer = false);

  BattlefieldRpcHandler* handler() const;
  DuelTimer* duelTimer() const { return _battle.duelTimer; }
  // How often a counting clock is told to the other device again.
  static constexpr double CLOCK_RETELL_SECONDS = 2.0;
  // Real seconds between two frames beyond which this device itself was away (its process stopped
  // or frozen): the other device has since taken it for gone, so whatever this one hears on waking
  // (the other player leaving, the lobby deleted) is its own lost link.
  static constexpr double OWN_STALL_SECONDS = 10.0;

  // The real clock the stall check reads (seconds); tests move it by hand.
  void SetRealClock(std::function<double()> now) { _realNow = std::move(now); }
  // This device was away mid-duel (see OWN_STALL_SECONDS).
  bool stalled() const { return _stalled; }

  // The other side's turn clock as its device tells it (TurnClockRpc) and counted on here between
  // its words; drawn only, it never ends the duel (the other device's own clock does).
  DuelTimer* otherSideTimer() const { return _otherTimer.get(); }
  // The clock of the side whose turn it is, for the ring: the other side's during its turn.
  DuelTimer* shownTimer() const;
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
  // Tells the other device this side's clock when it starts or stops counting.
  void TellTurnClock(double delta);

  NetworkLayer* _layer = nullptr;
  IDuelLobby* _lobby = nullptr;
  BattlefieldRpcHandler::Battle _battle;
  std::unique_ptr<DuelTimer> _ownTimer;
  std::unique_ptr<DuelTimer> _otherTimer;
  std::unique_ptr<SyncingIcon> _ownIcon;
  std::uint32_t _handlerId = 0;
  bool _active = false;
  bool _duelEnded = false;
  // Notes a frame's real time; true when it came long after the last one.
  bool NoteFrame(bool keep);
  std::function<double()> _realNow;
  double _lastFrameReal = -1.0;
  bool _stalled = false;
  bool _clockToldCounting = false;
  double _sinceClockTold = 0.0;
};

}  // namespace vestrel
