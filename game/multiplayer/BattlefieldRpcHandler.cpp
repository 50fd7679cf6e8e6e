/*
 * Runs both directions of the duel link on one device. Local actions are seen through the Applying
 * and Applied events, wait in _outgoing until they are resolved, and leave through SendCall; the
 * peer's calls come in through the lambdas set in Register, and most battle actions wait in
 * _incoming until the sequencer has drained. Both paths number their actions with Mirrored, and
 * these numbers pair the state hashes of the two devices. Initialize has to come first, Attach
 * follows once both devices are initialised, and Update then drives retries, deferred callbacks
 * and timeouts. After a Desync, _broken stops the replaying and the hashing.
 */
#include "game/multiplayer/BattlefieldRpcHandler.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/combat/BattleActions.h"
#include "game/combat/BattleResultManager.h"
#include "game/combat/BattleSequencer.h"
#include "game/combat/BattleState.h"
#include "game/combat/CardController.h"
#include "game/combat/CardStack.h"
#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/SyncingIcon.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

// The seed as both devices give it to a side's generator.
std::uint64_t SeedOf(std::int32_t value) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(value)); }

}  // namespace

void BattlefieldRpcHandler::RegisterTemplate(NetworkLayer& layer) {
  layer.RegisterTemplate(TEMPLATE, [](NetworkObject& object) {
    object.SetBehaviour(std::make_unique<BattlefieldRpcHandler>(object));
  });
}

// The calls are registered before any battle is known, so a message that comes before Initialize
// still finds its receiver; the state flags decide what is done with it.
BattlefieldRpcHandler::BattlefieldRpcHandler(NetworkObject& object) : _object(object) { Register(); }

BattlefieldRpcHandler::~BattlefieldRpcHandler() { Detach(); }

void BattlefieldRpcHandler::OnNetworkDespawn() { Detach(); }

void BattlefieldRpcHandler::Register() {
  // A failed read is stored as 0, so the list has the full count of entries; callers ask
  // in.failed() before they use it, to tell a real 0 from a missing one.
  const auto integers = [](DuelByteReader& in, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(in.ReadPackedInt().value_or(0));
    return values;
  };
  NetworkObject& o = _object;
  // The devices may become ready in either order. If the peer is first, the flag is kept and
  // Initialize attaches; if this device is first, the attach happens here.
  o.RegisterRpc(OtherPlayerInitializedRpc, RpcTarget::NotMe, [this](DuelByteReader&) {
    _otherPlayerInitReady = true;
    if (_initialized) Attach();
  });
  o.RegisterRpc(InitialDrawReadyRpc, RpcTarget::NotMe, [this](DuelByteReader& in) {
    const std::optional<std::int32_t> seed = in.ReadPackedInt();
    // Exactly one seed is accepted, and only after Initialize. A second or early one ends the
    // duel, because the two devices could then draw different random numbers; an unreadable one is
    // just dropped.
    if (!seed || !_initialized || _seeded) {
      if (seed) Desync(_seeded ? "a second seed from the other device" : "a seed before the battle is there");
      return;
    }
    // The sender gave this seed to its own player side, which is the enemy side here, so both
    // generators run alike.
    _battle.enemy->SetSyncedRnd(SeedOf(*seed));
    _seeded = true;
    // The block the player's side raised at the duel's start.
    if (_battle.inputBlocker) _battle.inputBlocker->DeblockInput();
    if (_battle.duelTimer) _battle.duelTimer->SetEnabled(true);
  });
  // Applied at once instead of through Replay, so it is neither queued, confirmed nor numbered for
  // a hash.
  o.RegisterRpc(TimeLimitExceededRpc, RpcTarget::NotMe, [this](DuelByteReader&) {
    if (_attached) _battle.player->actions().Apply(BattleAction::TimeLimit(false));
  });
  o.RegisterRpc(SurrenderRpc, RpcTarget::NotMe, [this](DuelByteReader&) {
    if (_attached) _battle.enemy->SetOpponentSurrendered();
  });
  // The first argument, false, marks an action of the other side; OnApplying skips those, so a
  // replay is not sent back. The last argument asks for a confirmation and has to agree with the
  // counted kinds in Send, or the sender's counter would not return to 0.
  o.RegisterRpc(SwipeDrawCardRpc, RpcTarget::NotMe, [this](DuelByteReader&) { Replay(BattleAction::Draw(false), true); });
  o.RegisterRpc(PlayCardRpc, RpcTarget::NotMe, [this, integers](DuelByteReader& in) {
    const std::vector<int> v = integers(in, 2);
    if (!in.failed()) Replay(BattleAction::PlayCard(false, v[0], v[1]), true);
  });
  o.RegisterRpc(EndTurnRpc, RpcTarget::NotMe, [this](DuelByteReader&) { Replay(BattleAction::EndTurn(false), false); });
  o.RegisterRpc(SkillClickedRpc, RpcTarget::NotMe, [this](DuelByteReader& in) {
    const std::optional<std::int32_t> slot = in.ReadPackedInt();
    const std::optional<bool> first = in.ReadBool();
    if (slot && first) Replay(BattleAction::UseSkill(false, *slot, *first), true);
  });
  o.RegisterRpc(TargetCardSelectedRpc, RpcTarget::NotMe, [this](DuelByteReader& in) {
    const std::optional<std::int32_t> slot = in.ReadPackedInt();
    const std::optional<bool> onEnemyField = in.ReadBool();
    if (slot && onEnemyField) Replay(BattleAction::ChooseTarget(false, *slot, *onEnemyField), false);
  });
  o.RegisterRpc(SummonSelectedCreatureRpc, RpcTarget::NotMe, [this, integers](DuelByteReader& in) {
    const std::vector<int> v = integers(in, 4);
    if (in.failed() || !_attached || _broken) return;
    // Queued here and not through Replay, because the four summon numbers have to travel with the
    // action; ProcessIncoming carries out the summon from them and does not apply the action
    // itself.
    _incoming.push_back(Incoming{BattleAction::ChooseGraveyard(false, v[0]), false, v});
    ProcessIncoming();
  });
  o.RegisterRpc(DestroyCounterRpc, RpcTarget::NotMe,
                [this](DuelByteReader&) { Replay(BattleAction::DestroyCounter(false), true); });
  // The other device has replayed the first hit of the local side's double attack.
  o.RegisterRpc(DoubleAttackSyncedRpc, RpcTarget::NotMe, [this](DuelByteReader&) {
    if (!_attached || _broken) return;
    ++_doubleAttacksReceived;
    _battle.player->SetDoubleAttackSynced();
  });
  o.RegisterRpc(OtherPlayerSyncedRpc, RpcTarget::NotMe, [this](DuelByteReader&) {
    if (!_attached) return;
    if (_battle.inputBlocker) _battle.inputBlocker->DeblockInput();
    // Takes back the one added in BlockInputUntilOtherPlayerHasSynced, so 0 is the expected
    // result. The wait restarts as well, giving a confirmation still due its full time.
    --_syncCounter;
    _syncWait = 0.0;
    if (_syncCounter != 0) spdlog::error("Sync counter is {}", _syncCounter);
    ResumeTimerAndHideSyncingIcon();
  });
  o.RegisterRpc(TurnClockRpc, RpcTarget::NotMe, [this](DuelByteReader& in) {
    const std::optional<std::int32_t> left = in.ReadPackedInt();
    const std::optional<bool> counting = in.ReadBool();
    if (!left || !counting) return;
    // Only drawn here: a value out of a turn's bounds is clamped, never trusted to end anything.
    const int bounded = std::clamp(*left, 0, static_cast<int>(DuelTimer::TIME_PER_TURN * 1000.0f));
    if (_attached) TurnClockHeard(bounded, *counting);
  });
  o.RegisterRpc(StateHashRpc, RpcTarget::NotMe, [this](DuelByteReader& in) {
    const std::optional<std::int32_t> number = in.ReadPackedInt();
    const std::optional<std::uint32_t> low = in.ReadUInt32();
    const std::optional<std::uint32_t> high = in.ReadUInt32();
    if (!number || !low || !high) return;
    // Mirrored counts up before it stores, so numbers start at 1. A negative number would also
    // turn into a huge key in the cast below.
    if (*number < 1) {
      in.Fail("a state hash for action " + std::to_string(*number));
      return;
    }
    // Joins the halves: high 0x1 and low 0x2 give 0x0000000100000002. The widening comes before
    // the shift, since shifting a 32-bit value by 32 is undefined. The hash may be here before
    // this device has its own and then stays in the map.
    _peerHashes[static_cast<std::size_t>(*number)] = (static_cast<std::uint64_t>(*high) << 32) | *low;
    CompareHashes();
  });
}

void BattlefieldRpcHandler::Initialize(const Battle& battle) {
  if (_initialized) return;
  if (battle.player == nullptr || battle.enemy == nullptr || battle.sequencer == nullptr) {
    spdlog::error("BattlefieldRpcHandler: the battle lacks its sides or sequencer; the duel cannot start");
    return;
  }
  _battle = battle;
  // These references let Detach find out whether the sides and the judge still exist when it
  // unhooks from them.
  _playerRef = battle.player;
  _enemyRef = battle.enemy;
  _judgeRef = battle.judge;
  if (DuelTimer* timer = _battle.duelTimer) {
    _battle.player->TurnStarted.Add(this, [timer] { timer->Run(); });
    _battle.player->TurnEnded.Add(this, [timer] { timer->Reset(); });
    timer->TimeLimitExceeded = [this] { TimeLimitExceeded(); };
    // The clock waits for the peer's seed.
    timer->SetEnabled(false);
  }
  if (_battle.judge) _battle.judge->SurrenderSent = [this] { SendSurrenderRpc(); };
  BattleActions& actions = _battle.player->actions();
  // Applying opens an entry in _outgoing and Applied closes it. Entries nest when one action sets
  // off another while it is being applied.
  actions.Applying.Add(this, [this](const BattleAction& action) { OnApplying(action); });
  actions.Applied.Add(this, [this](const BattleAction& action, bool taken) { OnApplied(action, taken); });
  _battle.player->SummonChosen.Add(this, [this](int gyIndex, int fieldIndex, int turnsToLive, int health) {
    // Searched from the newest entry, so the pick goes to the innermost open graveyard choice.
    // SummonChosen has to be raised before that choice's Applied, as resolved entries are passed
    // over.
    for (auto it = _outgoing.rbegin(); it != _outgoing.rend(); ++it) {
      if (!it->resolved && it->action.kind == BattleAction::Kind::ChooseGraveyard) {
        it->summon = std::vector<int>{gyIndex, fieldIndex, turnsToLive, health};
        return;
      }
    }
    spdlog::error("BattlefieldRpcHandler: a summon pick outside a graveyard choice; the other device does not hear it");
  });
  _initialized = true;
  // If device A initialises first, it finds no flag and only sends its call. B has the flag by the
  // time it initialises, attaches here and sends its own call, on which A attaches. The call is
  // therefore sent whether or not this device could attach yet.
  if (_otherPlayerInitReady) Attach();
  SendCall(OtherPlayerInitializedRpc);
}

void BattlefieldRpcHandler::Attach() {
  if (_attached) return;
  _attached = true;
  _battle.player->SetBattlefieldRpcHandler(this);
  _battle.enemy->SetBattlefieldRpcHandler(this);
}

void BattlefieldRpcHandler::Detach() {
  // The destructor, the despawn and the spawner can each call this; after the first call the rest
  // return here.
  if (!_initialized) return;
  _initialized = false;
  if (CardController* player = _playerRef.get()) {
    player->TurnStarted.Remove(this);
    player->TurnEnded.Remove(this);
    player->SummonChosen.Remove(this);
    player->actions().Applying.Remove(this);
    player->actions().Applied.Remove(this);
    // Cleared only while it still points here, so a handler set later keeps its place.
    if (player->battlefieldRpcHandler() == this) player->SetBattlefieldRpcHandler(nullptr);
  }
  if (CardController* enemy = _enemyRef.get()) {
    if (enemy->battlefieldRpcHandler() == this) enemy->SetBattlefieldRpcHandler(nullptr);
  }
  if (BattleResultManager* judge = _judgeRef.get()) judge->SurrenderSent = nullptr;
  // The timer and the icon are held by plain pointers, so Detach has to run while they still
  // exist.
  if (_battle.duelTimer) _battle.duelTimer->TimeLimitExceeded = nullptr;
  TurnClockHeard = nullptr;
  if (_battle.syncingIcon) _battle.syncingIcon->Hide();
  // Emptied last, since the lines above still use it. With _attached false, later battle calls
  // from the peer are ignored.
  _battle = Battle{};
  _attached = false;
  _doubleAttackWaiting = false;
}

void BattlefieldRpcHandler::Update(double unscaledDeltaSeconds) {
  if (!_initialized || _broken) return;
  // A waiting pick goes first: Idle is false as long as _peerSummon is set, which would hold up
  // the queue, the callbacks and the hashes below.
  if (_peerSummon) ApplyPeerSummon();
  ProcessIncoming();
  if (Idle()) {
    // Moved out before the calls run, so a callback can add another without changing the list
    // being walked; the new one waits for a later idle frame.
    std::vector<std::function<void()>> drained = std::move(_whenDrained);
    _whenDrained.clear();
    for (auto& call : drained) call();
    TakeHashes();
  }
  if (_doubleAttackWaiting) {
    _doubleAttackWait += unscaledDeltaSeconds;
    // The limit itself still passes: at exactly 20 s the wait goes on, and the first frame beyond
    // it ends the duel.
    if (_doubleAttackWait > SYNC_TIMEOUT) {
      Desync("the other device has not reached the double attack's second hit for " +
             std::to_string(static_cast<int>(SYNC_TIMEOUT)) + " s");
      return;
    }
  }
  if (_syncCounter > 0) {
    _syncWait += unscaledDeltaSeconds;
    if (_syncWait > SYNC_TIMEOUT) {
      Desync("the other device has not confirmed the last action for " + std::to_string(static_cast<int>(SYNC_TIMEOUT)) +
             " s");
    }
  }
}

// ---- what this device sends ----

void BattlefieldRpcHandler::OnApplying(const BattleAction& action) {
  // The player's BattleActions also applies the peer's replayed actions, which must not be sent
  // back. Once the battle is decided, no new entry is opened.
  if (!action.player || _battle.player->battleFinished()) return;
  // Earlier actions must be hashed before this one changes the state. A nested action skips this,
  // as the state is then in the middle of its outer action.
  if (_outgoing.empty() && Idle()) TakeHashes();
  _outgoing.push_back(Outgoing{action, false, false, std::nullopt});
}

void BattlefieldRpcHandler::OnApplied(const BattleAction& action, bool taken) {
  if (!action.player) return;
  // An action begun after the battle was decided has no entry. The action that decided it does
  // have one, and still has to be resolved and sent.
  if (_battle.player->battleFinished() && _outgoing.empty()) return;
  // The innermost open action is the one that ended.
  for (auto it = _outgoing.rbegin(); it != _outgoing.rend(); ++it) {
    if (!it->resolved && it->action == action) {
      it->resolved = true;
      it->taken = taken;
      break;
    }
  }
  FlushOutgoing();
}

// Only a resolved front entry may leave. If a target T is chosen while skill S is being applied,
// the queue is S, T; T resolves first but nothing goes out, and when S resolves both are sent, S
// before T.
void BattlefieldRpcHandler::FlushOutgoing() {
  // Sent in the order the actions began, so the peer replays a skill before the target it set off.
  while (!_outgoing.empty() && _outgoing.front().resolved) {
    const Outgoing outgoing = std::move(_outgoing.front());
    _outgoing.pop_front();
    // A refused action is dropped here without a message or a number, so the peer's count stays in
    // step.
    if (outgoing.taken) Send(outgoing);
  }
}

void BattlefieldRpcHandler::Send(const Outgoing& outgoing) {
  using Kind = BattleAction::Kind;
  const BattleAction& a = outgoing.action;
  // These are the kinds that block input and await a confirmation; they match the calls registered
  // with true for Replay.
  const bool counted = a.kind == Kind::Draw || a.kind == Kind::PlayCard || a.kind == Kind::UseSkill ||
                       a.kind == Kind::DestroyCounter;
  bool sent = false;
  switch (a.kind) {
    // The block and the counter come before the send, so they are already in place whenever the
    // confirmation arrives.
    case Kind::Draw: BlockInputUntilOtherPlayerHasSynced(); sent = SendCall(SwipeDrawCardRpc); break;
    case Kind::PlayCard: BlockInputUntilOtherPlayerHasSynced(); sent = SendCall(PlayCardRpc, {a.index, a.slot}); break;
    case Kind::UseSkill:
      BlockInputUntilOtherPlayerHasSynced();
      sent = SendCall(SkillClickedRpc, {a.index}, {a.flag});
      break;
    case Kind::DestroyCounter: BlockInputUntilOtherPlayerHasSynced(); sent = SendCall(DestroyCounterRpc); break;
    case Kind::EndTurn: sent = SendCall(EndTurnRpc); break;
    case Kind::ChooseTarget: sent = SendCall(TargetCardSelectedRpc, {a.index}, {a.flag}); break;
    case Kind::ChooseGraveyard:
      if (!outgoing.summon) {
        spdlog::error("BattlefieldRpcHandler: a graveyard pick without its summon; the other device does not hear it");
        return;
      }
      sent = SendCall(SummonSelectedCreatureRpc, *outgoing.summon);
      break;
    // Surrender goes through the result manager (SurrenderSent), the time limit through the clock;
    // the ruins guardian never fights a duel.
    case Kind::Surrender:
    case Kind::TimeLimit:
    case Kind::RuinsFlip: return;
  }
  // The counter stays raised in this case, so without a confirmation the watchdog in Update ends
  // the duel after SYNC_TIMEOUT.
  if (!sent && counted) spdlog::warn("BattlefieldRpcHandler: \"{}\" could not be sent", a.Text());
  if (sent) {
    // Numbered only once sent, while the peer numbers the action as it replays it, so both devices
    // give it the same number.
    Mirrored();
    ActionMirrored.Invoke(a);
  }
}

// Integers are written first and flags after them, whatever the call; the lambdas in Register have
// to read in that order. A skill click, for example, is its packed slot followed by its one flag.
bool BattlefieldRpcHandler::SendCall(std::uint32_t rpcId, std::vector<int> integers, std::vector<bool> flags) {
  DuelByteWriter out;
  for (const int value : integers) out.WritePackedInt(value);
  for (const bool flag : flags) out.WriteBool(flag);
  return _object.SendRpc(rpcId, out.Take());
}

void BattlefieldRpcHandler::SendTurnClock(int millisecondsLeft, bool counting) {
  if (_attached) SendCall(TurnClockRpc, {millisecondsLeft}, {counting});
}

void BattlefieldRpcHandler::SendInitialDrawReadyRpc() {
  if (!_attached) return;
  // The subtraction below wraps: a draw of 0 becomes -2147483648, 0x80000000 becomes 0 and
  // 0xFFFFFFFE becomes 2147483646. A draw of 0xFFFFFFFF would give the excluded top value, so it
  // is drawn again.
  std::uint32_t drawn = RandomSource::Shared().NextUInt();
  while (drawn == 0xFFFFFFFFu) drawn = RandomSource::Shared().NextUInt();
  // The whole signed range, its top value left out.
  const auto seed = static_cast<std::int32_t>(drawn - 0x80000000u);
  _battle.player->SetSyncedRnd(SeedOf(seed));
  SendCall(InitialDrawReadyRpc, {seed});
}

void BattlefieldRpcHandler::SendDoubleAttackSynced() {
  if (!_attached || _broken) return;
  // Counted only when the call went out.
  if (SendCall(DoubleAttackSyncedRpc)) ++_doubleAttacksSent;
}

void BattlefieldRpcHandler::DoubleAttackWaitStarted() {
  _doubleAttackWaiting = true;
  _doubleAttackWait = 0.0;
  if (_battle.syncingIcon) _battle.syncingIcon->Show();
  // The turn clock stands still, so waiting for the peer costs the player no turn time.
  if (_battle.duelTimer) _battle.duelTimer->Pause();
}

void BattlefieldRpcHandler::DoubleAttackWaitEnded() {
  _doubleAttackWaiting = false;
  if (_battle.syncingIcon) _battle.syncingIcon->Hide();
  if (_battle.duelTimer) _battle.duelTimer->Run();
}

void BattlefieldRpcHandler::SendSurrenderRpc() {
  if (_attached) SendCall(SurrenderRpc);
}

void BattlefieldRpcHandler::BlockInputUntilOtherPlayerHasSynced() {
  if (_battle.inputBlocker) _battle.inputBlocker->BlockInput();
  // Input is blocked at once, but the icon and the clock's pause wait until what the action set
  // off has run; Update makes this call when the battle is idle.
  _whenDrained.push_back([this] { PauseTimerAndShowSyncingIcon(); });
  ++_syncCounter;
  _syncWait = 0.0;
  if (_syncCounter != 1) spdlog::error("Sync counter is {}", _syncCounter);
}

void BattlefieldRpcHandler::PauseTimerAndShowSyncingIcon() {
  // The confirmation can arrive before the local sequence has drained; nothing is left to wait for
  // then, and the icon is not shown.
  if (_syncCounter == 0) return;
  if (_battle.syncingIcon) _battle.syncingIcon->Show();
  if (_battle.duelTimer) {
    _battle.duelTimer->Pause();
    _battle.duelTimer->UpdateUI();
  }
}

void BattlefieldRpcHandler::ResumeTimerAndHideSyncingIcon() {
  // The action may have ended the turn, and the clock must not start again in the other side's
  // turn; the icon goes either way.
  if (_battle.duelTimer && _battle.player->turnActive()) _battle.duelTimer->Run();
  if (_battle.syncingIcon) _battle.syncingIcon->Hide();
}

void BattlefieldRpcHandler::TimeLimitExceeded() {
  if (!_attached) return;
  // The peer hears of it here. The Apply below also passes through OnApplying and OnApplied, but
  // Send returns for this kind, so it is neither sent twice nor numbered.
  SendCall(TimeLimitExceededRpc);
  _battle.player->actions().Apply(BattleAction::TimeLimit(true));
}

// ---- what the other device sent ----

void BattlefieldRpcHandler::Replay(const BattleAction& action, bool counted) {
  if (!_attached || _broken) {
    spdlog::warn("BattlefieldRpcHandler: \"{}\" from the other device before the battle is attached; ignored",
                 action.Text());
    return;
  }
  _incoming.push_back(Incoming{action, counted, std::nullopt});
  // Tried at once; if the battle is still busy, the entry stays queued and Update tries again each
  // frame.
  ProcessIncoming();
}

void BattlefieldRpcHandler::ProcessIncoming() {
  using Kind = BattleAction::Kind;
  while (!_incoming.empty() && !_broken && _attached) {
    if (_battle.player->battleFinished()) {
      // Decided here: what the other device did meanwhile changes nothing.
      _incoming.clear();
      return;
    }
    Incoming& next = _incoming.front();
    // The other device made its action when its battle stood still; this one replays it at the
    // same point. A target or graveyard pick belongs to the action before it and follows at once.
    const bool inner = next.summon.has_value() || next.action.kind == Kind::ChooseTarget;
    if (!inner && !Idle()) return;
    // One pick is held at a time; a second waits in the queue until the first has been carried
    // out.
    if (next.summon && _peerSummon) return;
    // Since next refers into the queue, the entry is moved out before pop_front destroys it.
    const Incoming incoming = std::move(next);
    _incoming.pop_front();
    // The counterpart of the check in OnApplying: the state reached by earlier actions is hashed
    // before this one alters it.
    if (Idle()) TakeHashes();
    Mirrored();
    if (incoming.summon) {
      // The pick can come before this device's summon is waiting for it; it is carried out then.
      _peerSummon = incoming.summon;
      ApplyPeerSummon();
      continue;
    }
    // The confirmation goes once everything the action set off here has run.
    if (incoming.counted) _whenDrained.push_back([this] { SendOtherPlayerSynced(); });
    const bool taken = _battle.player->actions().Apply(incoming.action);
    ActionMirrored.Invoke(incoming.action);
    // The peer sends only actions its own battle took, so a refusal here means the two battles
    // already differ.
    if (!taken) Desync("the other device's \"" + incoming.action.Text() + "\" is refused here");
  }
}

void BattlefieldRpcHandler::ApplyPeerSummon() {
  CardController* enemy = _battle.enemy;
  // Until the enemy side is waiting for its summon, the pick stays in _peerSummon and Update tries
  // again.
  if (!_peerSummon || !enemy->isSummonPending()) return;
  const std::vector<int> v = std::move(*_peerSummon);
  // Cleared before the summon runs, so it is carried out once and Idle can become true again.
  _peerSummon.reset();
  const CardStack* graveyard = enemy->graveyard();
  // The index comes from the other device, so it is checked against the graveyard here: with 3
  // cards, 0 to 2 pass and 3 is a desync.
  if (graveyard == nullptr || v[0] < 0 || v[0] >= graveyard->cardCount()) {
    Desync("the other device summons graveyard card " + std::to_string(v[0]) + " of " +
           std::to_string(graveyard ? graveyard->cardCount() : 0));
    return;
  }
  enemy->SummonSelectedCreature(v[0], v[1], v[2], v[3]);
}

void BattlefieldRpcHandler::SendOtherPlayerSynced() { SendCall(OtherPlayerSyncedRpc); }

// ---- the state hashes ----

void BattlefieldRpcHandler::Mirrored() { _awaitingHash.push_back(++_mirrored); }

// Idle is the point both devices can reach alike: all three sequencer queues empty, no pick
// waiting, and a turn running or the battle decided. Hashes and outer replays depend on it.
bool BattlefieldRpcHandler::Idle() const {
  const BattleSequencer* s = _battle.sequencer;
  if (s == nullptr || s->mainCount() != 0 || s->frontCount() != 0 || s->lateCount() != 0 || _peerSummon) return false;
  // Between two turns neither side's is on: the hand-over is still running.
  return _battle.player->turnActive() || _battle.enemy->turnActive() || _battle.player->battleFinished();
}

void BattlefieldRpcHandler::TakeHashes() {
  if (_awaitingHash.empty() || _broken) return;
  if (_battle.player->battleFinished() || _battle.enemy->battleFinished()) {
    // Once decided, each device stops its sides its own way (only the local side's turn is ended),
    // so the states are no longer alike; the action that decided it was checked by its outcome.
    _awaitingHash.clear();
    return;
  }
  // The host's side first on both devices, so both hash the same thing.
  const bool host = _object.layer().isServer();
  const CardController& hostSide = host ? *_battle.player : *_battle.enemy;
  const CardController& clientSide = host ? *_battle.enemy : *_battle.player;
  const BattleState captured = BattleState::Capture(hostSide, clientSide, _battle.sequencer);
  const std::uint64_t hash = captured.Hash();
  // Actions that followed each other without a standstill share one hash. If 5 is a skill and 6
  // its target, both numbers are sent with the state reached after 6.
  for (const std::size_t number : _awaitingHash) {
    _ownHashes[number] = hash;
    DuelByteWriter out;
    out.WritePackedInt(static_cast<std::int32_t>(number));
    // Low half first, as the StateHashRpc lambda reads it: 0x1122334455667788 goes out as
    // 0x55667788, then 0x11223344.
    out.WriteUInt32(static_cast<std::uint32_t>(hash));
    out.WriteUInt32(static_cast<std::uint32_t>(hash >> 32));
    _object.SendRpc(StateHashRpc, out.Take());
  }
  _awaitingHash.clear();
  CompareHashes();
}

// Called when either device's hash comes in, since either may be first. Numbers are compared from
// the lowest up, and the loop stops at the first one the peer has not reported.
void BattlefieldRpcHandler::CompareHashes() {
  while (!_ownHashes.empty() && !_broken) {
    const auto own = _ownHashes.begin();
    const auto peer = _peerHashes.find(own->first);
    if (peer == _peerHashes.end()) return;
    // Copied out because the erase calls below invalidate both iterators.
    const std::size_t number = own->first;
    const std::uint64_t here = own->second;
    const std::uint64_t there = peer->second;
    _ownHashes.erase(own);
    _peerHashes.erase(peer);
    if (here != there) {
      Desync("the battle state after mirrored action " + std::to_string(number) + " differs: here " +
             BattleState::HashText(here) + ", on the other device " + BattleState::HashText(there));
      return;
    }
    ++_hashesCompared;
    HashCompared.Invoke(number, here);
  }
}

void BattlefieldRpcHandler::Desync(const std::string& reason) {
  if (_broken) return;
  // Set before the link is failed, so whatever that sets off finds the handler already stopped.
  // Only the first reason is reported.
  _broken = true;
  spdlog::error("BattlefieldRpcHandler: the duel is out of step: {}; it ends as a lost connection", reason);
  _object.layer().Fail("out of step: " + reason);
}

}  // namespace vestrel
