#include "game/battle/view/AiController.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/BattleStateCapture.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/rules/GameMode.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/targets/AllEnemyCreatures.h"
#include "game/battle/kinds/targets/AllEnemyCreaturesOrAvatar.h"
#include "game/battle/kinds/targets/EnemyCreature.h"
#include "game/battle/kinds/targets/EnemyCreatureColumn.h"
#include "game/battle/kinds/targets/EnemyCreatureOrAvatar.h"
#include "game/battle/kinds/targets/RandomEnemyCreature.h"
#include "game/battle/kinds/targets/RandomEnemyCreatureOrAvatar.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/general/SOLibrary.h"
#include "game/utilities/RandomSource.h"
#include "engine/scene/Scene.h"

namespace vestrel {

namespace {

// A creature skill that can be used now and would do something (or, with usefulOnly off, that
// can merely be used).
bool SkillOffered(CardController& side, VestrelCard& card, bool firstSkill, bool usefulOnly = true) {
  const CardSO* definition = card.cardSO();
  const ActiveSkillSO* skill = definition ? (firstSkill ? definition->creatureSkill1() : definition->creatureSkill2()) : nullptr;
  if (skill == nullptr || !side.IsCreatureSkillPossible(card, firstSkill)) return false;
  return !usefulOnly || skill->EffectIsUseful(ComponentEffectBattle(&card, &side));
}

// A combat attack on the other side's creatures while every creature standing there takes nothing
// from this attacker (a flier before a melee one, an agile one before a ranged one): it can only
// miss.
bool AttackCannotHurt(const CardController& side, const CardBattleData& attacker, const ActiveSkillSO* skill) {
  const Field* enemy = side.enemyField();
  if (skill == nullptr || !skill->isCombatAttack() || skill->targetDefinition() == nullptr || enemy == nullptr) return false;
  const std::string& kind = skill->targetDefinition()->kind();
  const bool atEnemyCreatures = kind == EnemyCreatureOrAvatar::KIND || kind == RandomEnemyCreatureOrAvatar::KIND ||
                                kind == EnemyCreature::KIND || kind == RandomEnemyCreature::KIND ||
                                kind == EnemyCreatureColumn::KIND || kind == AllEnemyCreatures::KIND ||
                                kind == AllEnemyCreaturesOrAvatar::KIND;
  const std::vector<VestrelCard*> standing = enemy->GetAllLivingCreatureVestrelCards();
  if (!atEnemyCreatures || standing.empty()) return false;
  return std::all_of(standing.begin(), standing.end(), [&attacker](const VestrelCard* card) {
    const CardBattleData* target = card->cardBattleData();
    const PassiveSkillSO* passive = target ? target->GetPassiveSkill() : nullptr;
    return passive != nullptr && passive->GetDamageDealtModifier(attacker) == 0;
  });
}

std::string CardName(const VestrelCard& card) {
  const CardBattleData* record = card.cardBattleData();
  return record ? record->objectName() : std::string("?");
}

}  // namespace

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
  BattleActions& both = _cardController->actions();
  return BattleState::ProgressHash(both.side(true)->side(), both.side(false)->side());
}

std::pair<int, int> AiController::HeroLives() const {
  BattleActions& both = _cardController->actions();
  const HeroAvatar* player = both.side(true) ? both.side(true)->allyHeroAvatar() : nullptr;
  const HeroAvatar* enemy = both.side(false) ? both.side(false)->allyHeroAvatar() : nullptr;
  return {player ? player->currentLifePoints() : 0, enemy ? enemy->currentLifePoints() : 0};
}

void AiController::TurnStarted() {
  const std::uint64_t progress = ProgressHash();
  const std::pair<int, int> lives = HeroLives();
  _turnsWithoutLifeChange = _lastTurnLives == lives ? _turnsWithoutLifeChange + 1 : 0;
  _lastTurnLives = lives;
  _deadlocked = _turnsWithoutLifeChange >= TURNS_WITHOUT_LIFE_CHANGE_BEFORE_DEADLOCK;
  _stuck = _turnsWithoutLifeChange >= TURNS_WITHOUT_LIFE_CHANGE_BEFORE_STUCK;
  const std::pair<int, int> lowest = _lowestLives.value_or(lives);
  if (!_lowestLives || lives.first < lowest.first || lives.second < lowest.second) {
    _lowestLives = std::pair{std::min(lives.first, lowest.first), std::min(lives.second, lowest.second)};
    _turnsWithoutNewLow = 0;
  } else {
    ++_turnsWithoutNewLow;
  }
  _givingUp = _turnsWithoutNewLow >= TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP;
  if (_hadTurn) _idleTurns = _movedThisTurn ? 0 : _idleTurns + 1;
  _hadTurn = true;
  _movedThisTurn = false;
  _stalled = _lastTurnProgress == progress || _idleTurns >= IDLE_TURNS_BEFORE_STALL;
  _lastTurnProgress = progress;
  _controlEnabled = true;
  _ulmecatlFlipped = false;
  _refusedThisTurn.clear();
  // A routine of an earlier turn that still waits must not act in this one.
  if (_turnRoutine) StopRoutine(_turnRoutine);
  _turnRoutine = StartRoutine(IE_Turn());
}

bool AiController::MayAct() const {
  return _controlEnabled && _cardController->turnActive() && !_cardController->battleFinished();
}

bool AiController::WasRefused(const void* key) const {
  return std::find(_refusedThisTurn.begin(), _refusedThisTurn.end(), key) != _refusedThisTurn.end();
}

std::vector<AiMove> AiController::ListMoves() {
  std::vector<AiMove> moves;
  if (_cardController == nullptr) return moves;
  CardController& side = *_cardController;
  if (_givingUp) {
    moves.emplace_back(BattleAction::Surrender(side.isPlayer()), 0.0f, "give up");
    return moves;
  }
  Field* field = side.allyField();
  Field* enemyField = side.enemyField();
  RandomSource& random = RandomSource::Shared();
  const int enemyCreatureCount = enemyField ? enemyField->creatureCount() : 0;

  // The board's places in column order, read in place: the living creatures' list and each one's
  // column would be looked up again for every move.
  const std::vector<FieldCard*>& places = field->creatureFieldCards();
  const bool isPlayer = side.isPlayer();
  moves.reserve(places.size() * 2 + (side.hand() != nullptr ? side.hand()->cards().size() : 0) + 2);
  for (int slot = 0; slot < static_cast<int>(places.size()); ++slot) {
    VestrelCard* card = places[static_cast<std::size_t>(slot)]->vestrelCard();
    if (card->IsDeadOrNull()) continue;
    const CardBattleData* record = card->cardBattleData();
    const CardSO* definition = card->cardSO();
    if (record == nullptr || definition == nullptr || WasRefused(record)) continue;
    float base = ENRAGE_PRIORITY_SKILL1_UNAVAILABLE;
    if (SkillOffered(side, *card, true)) {
      const float p1 = definition->creatureSkill1()->GetExecutionPriority(record->enraged(), enemyCreatureCount, random);
      moves.push_back(AiMove::Named(BattleAction::UseSkill(isPlayer, slot, true), p1, 1, slot, card,
                                    card->sharedCardBattleData(), CardName(*card)));
      base = p1;
    }
    if (SkillOffered(side, *card, false)) {
      const ActiveSkillSO* second = definition->creatureSkill2();
      const float p2 = second == SOLibrary::enrage() ? base + ENRAGE_PRIORITY_ADDITION
                                                     : second->GetExecutionPriority(record->enraged(), enemyCreatureCount, random);
      moves.push_back(AiMove::Named(BattleAction::UseSkill(isPlayer, slot, false), p2, 2, slot, card,
                                    card->sharedCardBattleData(), CardName(*card)));
    }
  }

  if (side.avatarAvailable()) {
    Hand* hand = side.hand();
    const int ownCreatures = field->creatureCount();
    const bool hasCounter = field->HasCounter();
    const CardSO* lastCounter = side.lastCounterSet();
    for (const auto& record : hand->cards()) {
      VestrelCard* card = hand->GetVestrelCard(record.get());
      const CardSO* definition = record->cardSO();
      if (card == nullptr || definition == nullptr || WasRefused(record.get())) continue;
      ActionNotPossibleReason reason = ActionNotPossibleReason::None;
      if (!side.IsPlayable(*card, reason) || !definition->PlayingIsUseful(ComponentEffectBattle(card, &side), hasCounter)) continue;
      const float priority = definition->priority(ownCreatures, lastCounter, random);
      // The slot is settled when the move is made: the board may change meanwhile.
      moves.push_back(AiMove::Named(BattleAction::PlayCard(side.isPlayer(), hand->GetCardBattleDataIndex(record.get()), -1),
                                    priority, 0, -1, card, record.shared(), record->objectName()));
    }

    const CardStack* deck = side.deck();
    const CardStack* graveyard = side.graveyard();
    // Nothing to draw from is no draw: offering it would repeat a refused move for the whole turn.
    const bool cardsLeft = (deck && deck->cardCount() > 0) || (graveyard && graveyard->cardCount() > 0);
    if (side.allyHeroAvatar()->energy() >= CombatSettings::drawEnergyCost() && hand->hasFreeSpace() && cardsLeft &&
        !WasRefused(deck)) {
      moves.emplace_back(BattleAction::Draw(side.isPlayer()), DRAW_CARD_PRIORITY, "draw", deck);
    }

    const FieldCard* counterSlot = field->counterFieldCard();
    if (hasCounter && counterSlot != nullptr && counterSlot->turnsSetCounter() >= DESTROY_COUNTER_TURNS_SET_THOLD) {
      const CardSO* standing = side.counterCard();
      const bool otherCounterInHand = std::any_of(hand->cards().begin(), hand->cards().end(), [standing](const auto& record) {
        const CardSO* definition = record->cardSO();
        return definition != nullptr && definition->cardType() == CardType::Counter && definition != standing;
      });
      if (otherCounterInHand) {
        moves.emplace_back(BattleAction::DestroyCounter(side.isPlayer()), DESTROY_COUNTER_PRIORITY, "destroy counter");
      }
    }
  }

  if (CombatSettings::gameMode() == GameMode::Ruins && moves.empty() && !_ulmecatlFlipped) {
    moves.emplace_back(BattleAction::RuinsFlip(side.isPlayer()), ULMECATL_FLIP_PRIORITY, "ruins flip");
    _ulmecatlFlipped = true;
  }
  if (_deadlocked) {
    if (SavingEnergyForCard()) {
      // Skills and draws that have led nowhere would spend what the card in hand needs.
      std::erase_if(moves, [](const AiMove& move) {
        return move.action().kind == BattleAction::Kind::UseSkill || move.action().kind == BattleAction::Kind::Draw;
      });
    } else {
      ListStallBreakingMoves(moves, DEADLOCK_BREAK_PRIORITY);
    }
    const auto drawListed = [&moves] {
      return std::any_of(moves.begin(), moves.end(), [](const AiMove& move) { return move.action().kind == BattleAction::Kind::Draw; });
    };
    if (_stuck && drawListed()) {
      // An attack that can only miss spends the energy a draw needs, and the draw may bring what
      // can hurt.
      std::erase_if(moves, [&side](const AiMove& move) {
        const CardBattleData* record = move.chosen();
        const CardSO* definition = record ? record->cardSO() : nullptr;
        if (move.action().kind != BattleAction::Kind::UseSkill || definition == nullptr) return false;
        return AttackCannotHurt(side, *record, move.action().flag ? definition->creatureSkill1() : definition->creatureSkill2());
      });
    }
  } else if (moves.empty() && _stalled) {
    ListStallBreakingMoves(moves);
  }
  return moves;
}

bool AiController::SavingEnergyForCard() {
  CardController& side = *_cardController;
  if (!side.avatarAvailable()) return false;
  const int energy = side.allyHeroAvatar()->energy();
  const CardBattleData::SideState board = side.GetSideState();
  Hand* hand = side.hand();
  return std::any_of(hand->cards().begin(), hand->cards().end(), [&](const auto& record) {
    VestrelCard* card = hand->GetVestrelCard(record.get());
    const CardSO* definition = record->cardSO();
    if (card == nullptr || definition == nullptr) return false;
    // A creature for a full board, or a counter while one stands, waits for more than energy:
    // saving for it would hold the side still for ever.
    if ((definition->cardType() == CardType::Creature && board.creatureFieldFull) ||
        (definition->cardType() == CardType::Counter && board.hasCounter)) {
      return false;
    }
    ActionNotPossibleReason reason = ActionNotPossibleReason::None;
    return !side.IsPlayable(*card, reason) && reason == ActionNotPossibleReason::InsufficientEnergy &&
           definition->energyCost() > energy && definition->energyCost() <= CombatSettings::maxEnergy();
  });
}

void AiController::ListStallBreakingMoves(std::vector<AiMove>& moves, float offset) {
  CardController& side = *_cardController;
  Field* field = side.allyField();
  if (side.avatarAvailable()) {
    Hand* hand = side.hand();
    // A card played is a card gone from a full hand: the next turn can draw again.
    for (const auto& record : hand->cards()) {
      VestrelCard* card = hand->GetVestrelCard(record.get());
      if (card == nullptr || record->cardSO() == nullptr || WasRefused(record.get())) continue;
      ActionNotPossibleReason reason = ActionNotPossibleReason::None;
      if (!side.IsPlayable(*card, reason)) continue;
      moves.push_back(AiMove::Named(BattleAction::PlayCard(side.isPlayer(), hand->GetCardBattleDataIndex(record.get()), -1),
                                    STALL_BREAK_PRIORITY + offset, 0, -1, card, record.shared(), record->objectName()));
    }
    // The standing counter makes way for one in hand (the same one too), which is then played.
    const bool counterInHand = std::any_of(hand->cards().begin(), hand->cards().end(), [](const auto& record) {
      const CardSO* definition = record->cardSO();
      return definition != nullptr && definition->cardType() == CardType::Counter;
    });
    if (field->HasCounter() && counterInHand && !WasRefused(&side)) {
      moves.emplace_back(BattleAction::DestroyCounter(side.isPlayer()), STALL_BREAK_PRIORITY - 1.0f + offset, "destroy counter",
                         &side);
    }
  }
  const std::vector<FieldCard*>& places = field->creatureFieldCards();
  for (int slot = 0; slot < static_cast<int>(places.size()); ++slot) {
    VestrelCard* card = places[static_cast<std::size_t>(slot)]->vestrelCard();
    if (card->IsDeadOrNull()) continue;
    const CardBattleData* record = card->cardBattleData();
    if (record == nullptr || card->cardSO() == nullptr || WasRefused(record)) continue;
    for (const bool first : {true, false}) {
      if (!SkillOffered(side, *card, first, false)) continue;
      moves.push_back(AiMove::Named(BattleAction::UseSkill(side.isPlayer(), slot, first), STALL_BREAK_PRIORITY - 2.0f + offset,
                                    first ? 1 : 2, slot, card, card->sharedCardBattleData(), CardName(*card)));
      break;
    }
  }
}

std::optional<AiMove> AiController::ChooseNextMove() {
  std::vector<AiMove> moves = ListMoves();
  if (moves.empty()) return std::nullopt;
  // Among equal priorities the move listed first wins (max_element keeps the first of equals).
  const auto best =
      std::max_element(moves.begin(), moves.end(), [](const AiMove& a, const AiMove& b) { return a.priority() < b.priority(); });
  return std::move(*best);
}

engine::Routine AiController::IE_Turn() {
  co_await engine::WaitForSeconds(NEXT_ACTION_DELAY);
  BattleSequencer* sequencer = _battleSequencer;
  while (true) {
    if (_hold) co_await engine::WaitWhile([this] { return _hold() && !_cardController->battleFinished(); });
    std::optional<AiMove> move = MayAct() ? Decide() : std::nullopt;
    if (move) {
      co_await engine::WaitForSeconds(NEXT_ACTION_DELAY);
      // The wait is long: an effect may have ended the turn, or the battle may be over.
      if (MayAct()) {
        MoveMade.Invoke(move->label());
        Make(*move);
        co_await engine::NextFrame{};
        // A finished battle's sequencer keeps what it had queued: stop waiting for it then.
        CardController* side = _cardController;
        co_await engine::WaitWhile([sequencer, side] { return sequencer->isBusy() && !side->battleFinished(); });
        continue;
      }
    }
    co_await engine::WaitForSeconds(NEXT_ACTION_DELAY);
    if (_hold) co_await engine::WaitWhile([this] { return _hold() && !_cardController->battleFinished(); });
    if (_cardController->turnActive()) {
      MoveMade.Invoke("end turn");
      EndTurn();
    }
    co_return;
  }
}

std::optional<BattleAction> AiController::Confirm(const AiMove& move) {
  CardController& side = *_cardController;
  BattleAction action = move.action();
  VestrelCard* card = move.view();
  switch (action.kind) {
    case BattleAction::Kind::UseSkill:
      // The creature may have fallen or lost the skill during the wait (nothing is paid then).
      if (card == nullptr || card->cardBattleData() != move.chosen() || !SkillOffered(side, *card, action.flag, !(_stalled || _deadlocked))) {
        return std::nullopt;
      }
      return action;
    case BattleAction::Kind::PlayCard: {
      // The hand may have changed during the wait (a discard): only the card chosen is played.
      ActionNotPossibleReason stillPlayable = ActionNotPossibleReason::None;
      if (card == nullptr || card->cardBattleData() != move.chosen() || !side.IsPlayable(*card, stillPlayable)) {
        return std::nullopt;
      }
      return side.PlayAction(side.hand()->GetCardBattleDataIndex(move.chosen()));
    }
    default: return action;
  }
}

std::optional<AiMove> AiController::Decide() {
  RandomSource& random = RandomSource::Shared();
  const bool player = _cardController->isPlayer();
  if (Replaying()) {
    // A replay that went another way leaves the computer to decide, so the battle still ends.
    if (const BattleRecord::Entry* entry = _replay->Next(BattleRecord::Entry::Type::Choice, player, "choice")) {
      random.Skip(entry->draws);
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
  if (candidates.empty()) return;
  if (Replaying() && ApplyRecorded("summon choice")) return;
  RandomSource& random = RandomSource::Shared();
  const std::uint64_t before = random.draws();
  const std::shared_ptr<CardBattleData>& pick =
      candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))];
  const int index = _cardController->graveyard()->GetCardBattleDataIndex(pick.get());
  Apply(BattleAction::ChooseGraveyard(_cardController->isPlayer(), index), random.draws() - before);
}

bool AiController::Apply(const std::optional<BattleAction>& action, std::uint64_t draws) {
  const bool taken = action && actions().Apply(*action);
  if (_record != nullptr) {
    BattleRecord::Entry entry;
    entry.type = BattleRecord::Entry::Type::Action;
    entry.player = _cardController->isPlayer();
    entry.draws = draws;
    entry.action = action;
    entry.taken = taken;
    BattleActions& both = actions();
    entry.hash = BattleStateCapture::Of(*both.side(true), *both.side(false), _battleSequencer).Hash();
    _record->entries.push_back(std::move(entry));
  }
  return taken;
}

bool AiController::Replaying() const { return _replay != nullptr && !_replay->diverged(); }

bool AiController::ApplyRecorded(const char* what) {
  const BattleRecord::Entry* entry = _replay->Next(BattleRecord::Entry::Type::Action, _cardController->isPlayer(), what);
  if (entry == nullptr) return false;
  RandomSource::Shared().Skip(entry->draws);
  if (!entry->action) return true;
  const bool taken = actions().Apply(*entry->action);
  BattleActions& both = actions();
  const std::uint64_t hash = BattleStateCapture::Of(*both.side(true), *both.side(false), _battleSequencer).Hash();
  if (taken != entry->taken || hash != entry->hash) _replay->HashDiffers(*entry, hash);
  return true;
}

void AiController::BuildComputers(engine::Scene& scene, const BattleSceneBuilder::Battle& battle, bool playerToo) {
  auto* enemy = scene.CreateGameObject("Enemy Computer")->AddComponent<AiController>();
  enemy->Setup(battle.enemy, battle.targetSelector, battle.sequencer);
  if (!playerToo) return;
  auto* player = scene.CreateGameObject("Player Computer")->AddComponent<AiController>();
  player->Setup(battle.player, battle.targetSelector, battle.sequencer);
}

}  // namespace vestrel
