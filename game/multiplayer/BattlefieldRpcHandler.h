#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "game/combat/BattleAction.h"
#include "game/combat/IDuelLink.h"
#include "game/multiplayer/NetworkObject.h"

namespace vestrel {

class BattleResultManager;
class BattleSequencer;
class CardController;
class DuelByteReader;
class DuelTimer;
class InputBlocker;
class NetworkLayer;
class SyncingIcon;

// The realtime duel's message handler in the battle: one networked object both devices hold. Each
// action of the local player's side goes to the other device as a remote call and is replayed
// there on its other side through BattleActions; the shared seeds give both devices the same
// random draws. A sync-counted action (draw, play, skill, counter) holds the player's input until
// the peer confirms it has replayed it. After every mirrored action each device sends the state
// hash it reached; a hash that differs, a peer action this device refuses, or a confirmation that
// never comes ends the link as a failure, which ends the duel as a lost connection.
class BattlefieldRpcHandler final : public NetworkBehaviour, public IDuelLink {
public:
  static constexpr const char* TEMPLATE = "BattlefieldRpcHandler";
  // Real seconds a counted action, or a double attack's second hit, may wait for the peer.
  static constexpr double SYNC_TIMEOUT = 20.0;

  // The calls' fixed ids, shared by both devices.
  enum Rpc : std::uint32_t {
    OtherPlayerInitializedRpc = 0x4D420001,
    InitialDrawReadyRpc,
    TimeLimitExceededRpc,
    SurrenderRpc,
    SwipeDrawCardRpc,
    PlayCardRpc,
    EndTurnRpc,
    SkillClickedRpc,
    TargetCardSelectedRpc,
    SummonSelectedCreatureRpc,
    DestroyCounterRpc,
    DoubleAttackSyncedRpc,
    OtherPlayerSyncedRpc,
    StateHashRpc,
    TurnClockRpc,
  };

  // The battle scene's pieces the handler drives.
  struct Battle {
    CardController* player = nullptr;
    CardController* enemy = nullptr;
    BattleSequencer* sequencer = nullptr;
    InputBlocker* inputBlocker = nullptr;
    DuelTimer* duelTimer = nullptr;
    SyncingIcon* syncingIcon = nullptr;
    BattleResultManager* judge = nullptr;
  };

  // Lets the layer make the handler on both devices.
  static void RegisterTemplate(NetworkLayer& layer);

  explicit BattlefieldRpcHandler(NetworkObject& object);
  ~BattlefieldRpcHandler() override;

  // The scene's battle is there: hook the turn clock, attach when the peer is initialised too, and
  // tell the peer.
  void Initialize(const Battle& battle);
  // One frame: the drained-sequence checks and the confirmation watchdog.
  void Update(double unscaledDeltaSeconds);

  void SendInitialDrawReadyRpc() override;
  void SendDoubleAttackSynced() override;
  void DoubleAttackWaitStarted() override;
  void DoubleAttackWaitEnded() override;
  void SendSurrenderRpc();
  // This device's turn clock for the other one to show: milliseconds left, and whether it counts.
  void SendTurnClock(int millisecondsLeft, bool counting);
  // The other device's turn clock, as it sent it.
  engine::Callback<int, bool> TurnClockHeard;

  bool initialized() const { return _initialized; }
  bool attached() const { return _attached; }
  // The peer's seed arrived; the clock runs and the player may act.
  bool seeded() const { return _seeded; }
  int syncCounter() const { return _syncCounter; }
  // Whether the local player must wait for the peer (not seeded yet, or a confirmation is due).
  bool awaitingPeer() const { return !_seeded || _syncCounter != 0 || _doubleAttackWaiting; }
  // The local side holds a double attack's second hit until the peer has reached it.
  bool awaitingDoubleAttack() const { return _doubleAttackWaiting; }
  // Double attacks whose second hit both devices reached together, seen from each side.
  int doubleAttacksSent() const { return _doubleAttacksSent; }
  int doubleAttacksReceived() const { return _doubleAttacksReceived; }
  // Mirrored actions whose state hashes both devices have compared, equal.
  std::size_t hashesCompared() const { return _hashesCompared; }
  // Raised for each compared hash (the action's number, the hash), for tests and logs.
  engine::Event<std::size_t, std::uint64_t> HashCompared;
  engine::Event<const BattleAction&> ActionMirrored;

  void OnNetworkDespawn() override;
  // Lets go of the battle (its scene is going); the handler then ignores the peer's calls.
  void Detach();

private:
  struct Outgoing {
    BattleAction action;
    bool resolved = false;
    bool taken = false;
    // A graveyard pick: the summon as the peer replays it.
    std::optional<std::vector<int>> summon;
  };

  void Register();
  void Attach();
  void OnApplying(const BattleAction& action);
  void OnApplied(const BattleAction& action, bool taken);
  void FlushOutgoing();
  void Send(const Outgoing& outgoing);
  bool SendCall(std::uint32_t rpcId, std::vector<int> integers = {}, std::vector<bool> flags = {});
  void BlockInputUntilOtherPlayerHasSynced();
  void PauseTimerAndShowSyncingIcon();
  void ResumeTimerAndHideSyncingIcon();
  void SendOtherPlayerSynced();
  void TimeLimitExceeded();
  // A peer action for the local other side; counted ones are confirmed once replayed.
  void Replay(const BattleAction& action, bool counted);
  void ProcessIncoming();
  void ApplyPeerSummon();
  // A mirrored action happened here: its hash is taken when the battle next stands still.
  void Mirrored();
  bool Idle() const;
  void TakeHashes();
  void CompareHashes();
  void Desync(const std::string& reason);

  NetworkObject& _object;
  Battle _battle;
  // The scene's pieces may go before the handler (which outlives the scene on the client).
  engine::Ref<CardController> _playerRef;
  engine::Ref<CardController> _enemyRef;
  engine::Ref<BattleResultManager> _judgeRef;
  bool _initialized = false;
  bool _attached = false;
  bool _otherPlayerInitReady = false;
  bool _seeded = false;
  bool _broken = false;
  int _syncCounter = 0;
  double _syncWait = 0.0;
  bool _doubleAttackWaiting = false;
  double _doubleAttackWait = 0.0;
  int _doubleAttacksSent = 0;
  int _doubleAttacksReceived = 0;
  struct Incoming {
    BattleAction action;
    bool counted = false;
    // A graveyard pick: the summon's graveyard index, slot, lifetime and health.
    std::optional<std::vector<int>> summon;
  };

  std::deque<Outgoing> _outgoing;
  std::deque<Incoming> _incoming;
  std::vector<std::function<void()>> _whenDrained;
  std::optional<std::vector<int>> _peerSummon;
  std::size_t _mirrored = 0;
  std::vector<std::size_t> _awaitingHash;
  std::map<std::size_t, std::uint64_t> _ownHashes;
  std::map<std::size_t, std::uint64_t> _peerHashes;
  std::size_t _hashesCompared = 0;
};

}  // namespace vestrel
