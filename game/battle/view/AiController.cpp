/*
 * Lets the computer play one side of a battle. Each turn start updates counters that tell whether
 * the battle still gets anywhere, then a routine decides on a move, confirms it against the
 * present state, applies it through BattleActions and waits for the sequencer, until no move is
 * left and the turn is ended. Choices and actions can be written to a record together with the
 * random draws they used, or taken from a replay until it diverges. Setup has to come before
 * Start, which hooks the controller to its side's turn events.
 */
#include "game/battle/view/AiController.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/CardBattleData.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/BattleStateQuestions.h"
#include "game/battle/rules/ComputerMoves.h"
#include "game/battle/view/BattleStateCapture.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/GameMode.h"
#include "game/battle/view/TargetSelector.h"
#include "game/utilities/RandomSource.h"
#include "engine/scene/Scene.h"

namespace vestrel {


void AiController::Setup(CardController* cardController, TargetSelector* targetSelector, BattleSequencer* battleSequencer) {
  _cardController = cardController;
  _targetSelector = targetSelector;
  _battleSequencer = battleSequencer;
}

BattleActions& AiController::actions() { return _cardController->actions(); }

void AiController::Start() {
  if (CombatSettings::gameMode() == GameMode::RealtimeDuel && (_cardController == nullptr || !_cardController->isPlayer())) {
    // The peer plays the other side of a duel.
    SetEnabled(false);
    return;
  }
  if (_cardController == nullptr || _battleSequencer == nullptr) {
    spdlog::error("AiController: no side or sequencer set; the computer does not play");
    SetEnabled(false);
    return;
  }
  // Hooked up only once both pointers are known to be set, so the turn's methods use them without
  // checking again.
  _cardController->TurnStarted.Add(this, [this] { TurnStarted(); });
  _cardController->TurnStopped = [this] { DisableControl(); };
  if (_cardController->isPlayer()) {
    // The computer plays the player's side too: it makes the choices a player would tap, also in
    // the other side's turn (a counter's targets), and picks the creature of a summon.
    if (_targetSelector) _targetSelector->SetComputerPlaysPlayer(true);
    _cardController->SummonChoiceRequested = [this](const std::vector<std::shared_ptr<CardBattleData>>& candidates) {
      PickSummon(candidates);
    };
  }
}

std::uint64_t AiController::ProgressHash() const {
  const BattleState& state = _cardController->state();
  return BattleState::ProgressHash(state.player, state.enemy);
}

// The player's life comes first whichever side this controller plays, so pairs of different turns
// can be compared.
std::pair<int, int> AiController::HeroLives() const {
  const BattleState& state = _cardController->state();
  return {state.player.hero.currentLifePoints, state.enemy.hero.currentLifePoints};
}

void AiController::TurnStarted() {
  const std::uint64_t progress = ProgressHash();
  const std::pair<int, int> lives = HeroLives();
  // A change to either hero's life, healing included, sets the count back to 0; two more turn
  // starts with the same lives then make it 2.
  _turnsWithoutLifeChange = _lastTurnLives == lives ? _turnsWithoutLifeChange + 1 : 0;
  _lastTurnLives = lives;
  _deadlocked = _turnsWithoutLifeChange >= TURNS_WITHOUT_LIFE_CHANGE_BEFORE_DEADLOCK;
  _stuck = _turnsWithoutLifeChange >= TURNS_WITHOUT_LIFE_CHANGE_BEFORE_STUCK;
  const std::pair<int, int> lowest = _lowestLives.value_or(lives);
  if (!_lowestLives || lives.first < lowest.first || lives.second < lowest.second) {
    // Each hero's lowest life is kept by itself: with lows of 20 and 15 and lives of 22 and 14
    // now, the lows become 20 and 14. Healing alone therefore never restarts this count, unlike
    // the one above.
    _lowestLives = std::pair{std::min(lives.first, lowest.first), std::min(lives.second, lowest.second)};
    _turnsWithoutNewLow = 0;
  } else {
    ++_turnsWithoutNewLow;
  }
  _givingUp = _turnsWithoutNewLow >= TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP;
  // This judges the turn before, so it must run before _movedThisTurn is cleared; the first turn
  // has none to judge.
  if (_hadTurn) _idleTurns = _movedThisTurn ? 0 : _idleTurns + 1;
  _hadTurn = true;
  _movedThisTurn = false;
  // Compared before the new hash is stored: an equal hash means nothing it covers has changed
  // since this side's last turn start.
  _stalled = _lastTurnProgress == progress || _idleTurns >= IDLE_TURNS_BEFORE_STALL;
  _lastTurnProgress = progress;
  _controlEnabled = true;
  _ulmecatlFlipped = false;
  _refusedThisTurn.clear();
  // A routine of an earlier turn that still waits must not act in this one.
  if (_turnRoutine) StopRoutine(_turnRoutine);
  _turnRoutine = StartRoutine(IE_Turn());
}

// Asked before a move is decided and again after the delay, since the turn can close in between.
bool AiController::MayAct() const {
  return _controlEnabled && _cardController->turnActive() && !_cardController->battleFinished();
}

bool AiController::WasRefused(const void* key) const {
  return std::find(_refusedThisTurn.begin(), _refusedThisTurn.end(), key) != _refusedThisTurn.end();
}

// Listing and confirming both take their values from here, so a move is checked under the same
// flags it was listed under.
ComputerMoves::Turn AiController::TurnValues() const {
  ComputerMoves::Turn turn;
  turn.isPlayer = _cardController->isPlayer();
  turn.givingUp = _givingUp;
  turn.stalled = _stalled;
  turn.deadlocked = _deadlocked;
  turn.stuck = _stuck;
  turn.ruinsFlipOffered = _ulmecatlFlipped;
  turn.refused = _refusedThisTurn;
  turn.outside = BattleStateQuestions::Outside{_cardController->cardsDrawn(), &_cardController->syncedRnd()};
  return turn;
}

std::vector<AiMove> AiController::ListMoves() {
  if (_cardController == nullptr) return {};
  ComputerMoves::Turn turn = TurnValues();
  std::vector<AiMove> moves = ComputerMoves::List(_cardController->state(), turn, RandomSource::Shared());
  // Read back after the listing, so that an offered flip is still known at the next listing of
  // this turn; TurnStarted clears it.
  _ulmecatlFlipped = turn.ruinsFlipOffered;
  return moves;
}

std::optional<AiMove> AiController::ChooseNextMove() { return ComputerMoves::Choose(ListMoves()); }

engine::Routine AiController::IE_Turn() {
  co_await engine::WaitForSeconds(NEXT_ACTION_DELAY);
  BattleSequencer* sequencer = _battleSequencer;
  while (true) {
    // While _hold returns true the computer pauses; a finished battle ends the wait, so the
    // routine cannot hang on it.
    if (_hold) co_await engine::WaitWhile([this] { return _hold() && !_cardController->battleFinished(); });
    std::optional<AiMove> move = MayAct() ? Decide() : std::nullopt;
    if (move) {
      co_await engine::WaitForSeconds(NEXT_ACTION_DELAY);
      // The wait is long: an effect may have ended the turn, or the battle may be over.
      if (MayAct()) {
        MoveMade.Invoke(move->label());
        Make(*move);
        // The move gets one frame to take effect before the sequencer is asked whether it is busy.
        co_await engine::NextFrame{};
        // A finished battle's sequencer keeps what it had queued: stop waiting for it then.
        CardController* side = _cardController;
        co_await engine::WaitWhile([sequencer, side] { return sequencer->isBusy() && !side->battleFinished(); });
        continue;
      }
    }
    // Reached when there is no move, or when the turn closed during the delay; only a move that
    // was tried goes round the loop again.
    co_await engine::WaitForSeconds(NEXT_ACTION_DELAY);
    if (_hold) co_await engine::WaitWhile([this] { return _hold() && !_cardController->battleFinished(); });
    if (_cardController->turnActive()) {
      MoveMade.Invoke("end turn");
      EndTurn();
    }
    co_return;
  }
}

// Gives nothing when the state has moved on and the chosen move no longer stands; Apply then
// counts it as not taken.
std::optional<BattleAction> AiController::Confirm(const AiMove& move) {
  if (!ComputerMoves::StillStands(_cardController->state(), TurnValues(), move)) return std::nullopt;
  const BattleAction& action = move.action();
  // The slot a creature goes to is the board's to settle, now.
  if (action.kind == BattleAction::Kind::PlayCard) return _cardController->PlayAction(action.index);
  return action;
}

std::optional<AiMove> AiController::Decide() {
  RandomSource& random = RandomSource::Shared();
  const bool player = _cardController->isPlayer();
  if (Replaying()) {
    // A replay that went another way leaves the computer to decide, so the battle still ends.
    if (const BattleRecord::Entry* entry = _replay->Next(BattleRecord::Entry::Type::Choice, player, "choice")) {
      // Moves the shared source on by as many draws as the recorded choice used, so later draws
      // line up with the recorded battle.
      random.Skip(entry->draws);
      // An empty label stands for a choice that found no move, so the turn goes on to its end.
      if (entry->label.empty()) return std::nullopt;
      // What the move is comes with its action entry.
      return AiMove(BattleAction::EndTurn(player), 0.0f, entry->label);
    }
  }
  const std::uint64_t before = random.draws();
  std::optional<AiMove> move = ChooseNextMove();
  if (_record != nullptr) {
    BattleRecord::Entry entry;
    entry.type = BattleRecord::Entry::Type::Choice;
    entry.player = player;
    // Only the difference is stored: a counter at 40 before the choice and 43 after it gives 3
    // draws to skip in a replay.
    entry.draws = random.draws() - before;
    if (move) entry.label = move->label();
    _record->entries.push_back(std::move(entry));
  }
  return move;
}

void AiController::Make(const AiMove& move) {
  if (Replaying() && ApplyRecorded("move")) {
    _movedThisTurn = true;
    return;
  }
  RandomSource& random = RandomSource::Shared();
  // Counted around Confirm, so draws made while the action is settled are stored with that action.
  const std::uint64_t before = random.draws();
  const std::optional<BattleAction> action = Confirm(move);
  if (Apply(action, random.draws() - before)) {
    _movedThisTurn = true;
  } else {
    Refused(move.key());
    // No judge to take it (a bare test battle): play on rather than ask again.
    if (move.action().kind == BattleAction::Kind::Surrender) _givingUp = false;
  }
}

void AiController::EndTurn() {
  if (Replaying() && ApplyRecorded("end of turn")) return;
  Apply(BattleAction::EndTurn(_cardController->isPlayer()), 0);
}

void AiController::PickSummon(const std::vector<std::shared_ptr<CardBattleData>>& candidates) {
  // Nothing is recorded for an empty list, and the replay is not asked for an entry either, so the
  // two stay in step.
  if (candidates.empty()) return;
  if (Replaying() && ApplyRecorded("summon choice")) return;
  RandomSource& random = RandomSource::Shared();
  const std::uint64_t before = random.draws();
  const int index = ComputerMoves::SummonPick(_cardController->side(), candidates, random);
  Apply(BattleAction::ChooseGraveyard(_cardController->isPlayer(), index), random.draws() - before);
}

bool AiController::Apply(const std::optional<BattleAction>& action, std::uint64_t draws) {
  // A missing action counts as not taken but is still recorded below, so that a replay finds an
  // entry for this attempt too.
  const bool taken = action && actions().Apply(*action);
  if (_record != nullptr) {
    BattleRecord::Entry entry;
    entry.type = BattleRecord::Entry::Type::Action;
    entry.player = _cardController->isPlayer();
    entry.draws = draws;
    entry.action = action;
    entry.taken = taken;
    BattleActions& both = actions();
    // Taken after the action and over both sides, just as ApplyRecorded does it, or the two hashes
    // could not be compared.
    entry.hash = BattleStateCapture::Of(*both.side(true), *both.side(false), _battleSequencer).Hash();
    _record->entries.push_back(std::move(entry));
  }
  return taken;
}

bool AiController::Replaying() const { return _replay != nullptr && !_replay->diverged(); }

// The result says whether the replay supplied this step, not whether the action was taken; on
// false the caller decides for itself.
bool AiController::ApplyRecorded(const char* what) {
  const BattleRecord::Entry* entry = _replay->Next(BattleRecord::Entry::Type::Action, _cardController->isPlayer(), what);
  if (entry == nullptr) return false;
  RandomSource::Shared().Skip(entry->draws);
  if (!entry->action) return true;
  const bool taken = actions().Apply(*entry->action);
  BattleActions& both = actions();
  const std::uint64_t hash = BattleStateCapture::Of(*both.side(true), *both.side(false), _battleSequencer).Hash();
  // A different outcome is reported to the replay, yet the step counts as done, because the action
  // has already been applied.
  if (taken != entry->taken || hash != entry->hash) _replay->HashDiffers(*entry, hash);
  return true;
}

// The enemy side gets a computer in each case, though in a realtime duel it switches itself off in
// Start. Both computers share the battle's target selector and sequencer.
void AiController::BuildComputers(engine::Scene& scene, const BattleSceneBuilder::Battle& battle, bool playerToo) {
  auto* enemy = scene.CreateGameObject("Enemy Computer")->AddComponent<AiController>();
  enemy->Setup(battle.enemy, battle.targetSelector, battle.sequencer);
  if (!playerToo) return;
  auto* player = scene.CreateGameObject("Player Computer")->AddComponent<AiController>();
  player->Setup(battle.player, battle.targetSelector, battle.sequencer);
}

}  // namespace vestrel
