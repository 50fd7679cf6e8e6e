/*
 * Lists and ranks the moves open to the computer's side, reading the battle's state without
 * changing it. List gathers the candidates with their priorities, Choose takes the highest, and
 * StillStands tests the chosen one again before it is carried out, through the same SkillOffered
 * and IsPlayable that List used. Turn carries what the side has met so far: the keys it was
 * refused and the flags that widen or narrow the list. Costs and limits come from the process-wide
 * CombatSettings, so the battle's own set-up has to be installed while these run.
 */
#include "game/battle/rules/ComputerMoves.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/battle/kinds/targets/AllEnemyCreatures.h"
#include "game/battle/kinds/targets/AllEnemyCreaturesOrAvatar.h"
#include "game/battle/kinds/targets/EnemyCreature.h"
#include "game/battle/kinds/targets/EnemyCreatureColumn.h"
#include "game/battle/kinds/targets/EnemyCreatureOrAvatar.h"
#include "game/battle/kinds/targets/RandomEnemyCreature.h"
#include "game/battle/kinds/targets/RandomEnemyCreatureOrAvatar.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/GameMode.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/general/SOLibrary.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

using Turn = ComputerMoves::Turn;

// Keys are compared by address and never followed: a card's record stands for that card's moves,
// the side's deck for drawing, and the side itself for destroying the counter to break a stall.
// Two copies of one card are therefore refused separately.
bool WasRefused(const Turn& turn, const void* key) {
  return std::find(turn.refused.begin(), turn.refused.end(), key) != turn.refused.end();
}

bool IsOfType(const CardRecord& record, CardType type) {
  const CardSO* definition = record->cardSO();
  return definition != nullptr && definition->cardType() == type;
}

// A combat attack on the other side's creatures while every creature standing there takes nothing
// from this attacker (a flier before a melee one, an agile one before a ranged one): it can only
// miss.
bool AttackCannotHurt(const BattleState::Side& enemy, const CardBattleData& attacker, const ActiveSkillSO* skill) {
  // The modifier is asked only for combat attacks aimed at creatures; a skill of another sort, or
  // with a target kind not listed below, is never held to be pointless.
  if (skill == nullptr || !skill->isCombatAttack() || skill->targetDefinition() == nullptr) return false;
  const std::string& kind = skill->targetDefinition()->kind();
  const bool atEnemyCreatures = kind == EnemyCreatureOrAvatar::KIND || kind == RandomEnemyCreatureOrAvatar::KIND ||
                                kind == EnemyCreature::KIND || kind == RandomEnemyCreature::KIND ||
                                kind == EnemyCreatureColumn::KIND || kind == AllEnemyCreatures::KIND ||
                                kind == AllEnemyCreaturesOrAvatar::KIND;
  // Needed because all_of below is true when no creature lives: against an empty field an attack
  // that may also hit the avatar would wrongly count as a sure miss.
  const bool anyStanding = std::any_of(enemy.creatures.begin(), enemy.creatures.end(), BattleStateQuestions::Lives);
  if (!atEnemyCreatures || !anyStanding) return false;
  // One creature that can be hurt is enough to keep the attack. With two standing, one with a
  // modifier of 0 and one without a passive skill, the result is false. Slots without a living
  // creature don't count against it.
  return std::all_of(enemy.creatures.begin(), enemy.creatures.end(), [&attacker](const BattleState::Slot& slot) {
    if (!BattleStateQuestions::Lives(slot)) return true;
    const PassiveSkillSO* passive = slot.card->GetPassiveSkill();
    return passive != nullptr && passive->GetDamageDealtModifier(attacker) == 0;
  });
}

}  // namespace

CardBattleData::SideState ComputerMoves::SideStateOf(const BattleState::Side& side) {
  CardBattleData::SideState values;
  values.heroMana = side.hero.mana;
  values.heroEnergy = side.hero.energy;
  values.heroCurrentLife = side.hero.currentLifePoints;
  values.heroMaxLife = side.hero.maxLifePoints;
  values.darkPactCostPct = side.darkPactCostPct;
  values.creatureFieldFull = BattleStateQuestions::CreatureSlotsFull(side);
  values.hasCounter = BattleStateQuestions::HoldsCounter(side);
  // The one value here that comes from the installed set-up and not from the side.
  values.creatureSkillCost = CombatSettings::creatureSkillCost();
  // A side without hero has its portrait hidden.
  values.heroActiveAndEnabled = !side.hero.hero.empty();
  return values;
}

bool ComputerMoves::IsPlayable(const BattleState& state, const Turn& turn, const CardBattleData& record,
                               ActionNotPossibleReason& reason) {
  // Cleared first, so a reason left over from an earlier card can't be taken for this one's;
  // SavingEnergyForCard decides by it.
  reason = ActionNotPossibleReason::None;
  const BattleState::Side& own = Own(state, turn);
  const BattleStateQuestions questions(&own, &Other(state, turn), &record, turn.outside);
  return record.IsPlayable(questions, SideStateOf(own), reason);
}

bool ComputerMoves::SkillOffered(const BattleState& state, const Turn& turn, int slot, bool firstSkill,
                                 bool usefulOnly) {
  const BattleState::Side& own = Own(state, turn);
  if (slot < 0 || slot >= static_cast<int>(own.creatures.size())) return false;
  const BattleState::Slot& place = own.creatures[static_cast<std::size_t>(slot)];
  const CardBattleData* record = place.card.get();
  const CardSO* definition = record ? record->cardSO() : nullptr;
  // A missing record or definition ends up as a null skill, so the single test below also covers
  // an empty slot, before record is used.
  const ActiveSkillSO* skill =
      definition ? (firstSkill ? definition->creatureSkill1() : definition->creatureSkill2()) : nullptr;
  if (skill == nullptr || !BattleStateQuestions::Lives(place)) return false;
  const BattleStateQuestions questions(&own, &Other(state, turn), record, turn.outside);
  const CardBattleData::SideState values = SideStateOf(own);
  const bool possible = firstSkill ? record->IsCreatureSkill1Possible(questions, values, *record)
                                   : record->IsCreatureSkill2Possible(questions, values, *record);
  // Usefulness is asked last and only on request: the stall-breaking moves want skills that are
  // possible even when they would achieve nothing.
  return possible && (!usefulOnly || skill->EffectIsUseful(questions));
}

std::vector<AiMove> ComputerMoves::List(const BattleState& state, Turn& turn, RandomSource& random) {
  std::vector<AiMove> moves;
  const bool isPlayer = turn.isPlayer;
  // Surrender is the whole list, so no other move can outrank it and its priority doesn't matter.
  if (turn.givingUp) {
    moves.emplace_back(BattleAction::Surrender(isPlayer), 0.0f, "give up");
    return moves;
  }
  const BattleState::Side& own = Own(state, turn);
  const BattleState::Side& other = Other(state, turn);
  const int enemyCreatureCount = BattleStateQuestions::HeldCount(other);

  // Two skills a creature, one play a card, and two more for the draw and the counter; the
  // stall-breaking moves can take the list beyond this.
  moves.reserve(own.creatures.size() * 2 + own.hand.size() + 2);
  for (int slot = 0; slot < static_cast<int>(own.creatures.size()); ++slot) {
    const BattleState::Slot& place = own.creatures[static_cast<std::size_t>(slot)];
    if (!BattleStateQuestions::Lives(place)) continue;
    const CardBattleData* record = place.card.get();
    const CardSO* definition = record->cardSO();
    if (definition == nullptr || WasRefused(turn, record)) continue;
    // Stays in place when the first skill is not offered. Enrage then gets -5000 + 2 = -4998,
    // below drawing at -1000 and destroying the counter at -1100.
    float base = ENRAGE_PRIORITY_SKILL1_UNAVAILABLE;
    if (SkillOffered(state, turn, slot, true, true)) {
      // Priorities may draw from random, so the order of these calls, and which of them are
      // skipped, decides what later moves get from the same source. Moving a test behind the call
      // would change the choices.
      const float p1 = definition->creatureSkill1()->GetExecutionPriority(record->enraged(), enemyCreatureCount, random);
      moves.push_back(AiMove::Named(BattleAction::UseSkill(isPlayer, slot, true), p1, 1, slot, record, record->objectName()));
      base = p1;
    }
    if (SkillOffered(state, turn, slot, false, true)) {
      const ActiveSkillSO* second = definition->creatureSkill2();
      // Enrage is ranked against the same creature's first skill, not on its own: with a first
      // skill at 30 it gets 32 and so goes just before it. Its own GetExecutionPriority is not
      // called, so it takes nothing from random.
      const float p2 = second == SOLibrary::enrage()
                           ? base + ENRAGE_PRIORITY_ADDITION
                           : second->GetExecutionPriority(record->enraged(), enemyCreatureCount, random);
      moves.push_back(AiMove::Named(BattleAction::UseSkill(isPlayer, slot, false), p2, 2, slot, record, record->objectName()));
    }
  }

  // Cards, draws and the counter need the avatar; the creatures' skills above are listed without
  // it.
  if (own.avatarAvailable) {
    const int ownCreatures = BattleStateQuestions::HeldCount(own);
    const bool hasCounter = BattleStateQuestions::HoldsCounter(own);
    // An empty name means no counter has been set yet to compare with, and the cards' priorities
    // are then given null.
    const CardSO* lastCounter = own.lastCounterSet.empty() ? nullptr : SOLibrary::GetCardSO(own.lastCounterSet);
    for (int index = 0; index < static_cast<int>(own.hand.size()); ++index) {
      const CardBattleData* record = own.hand[static_cast<std::size_t>(index)].get();
      const CardSO* definition = record->cardSO();
      if (definition == nullptr || WasRefused(turn, record)) continue;
      ActionNotPossibleReason reason = ActionNotPossibleReason::None;
      if (!IsPlayable(state, turn, *record, reason)) continue;
      const BattleStateQuestions questions(&own, &other, record, turn.outside);
      // Playable and useful are separate questions: a card that may be played but would do nothing
      // is left out here, and comes back only through ListStallBreakingMoves.
      if (!definition->PlayingIsUseful(questions, hasCounter)) continue;
      const float priority = definition->priority(ownCreatures, lastCounter, random);
      // The slot is settled when the move is made: the board may change meanwhile.
      moves.push_back(AiMove::Named(BattleAction::PlayCard(isPlayer, index, -1), priority, 0, -1, record,
                                    record->objectName()));
    }

    // Nothing to draw from is no draw: offering it would repeat a refused move for the whole turn.
    const bool cardsLeft = !own.deck.empty() || !own.graveyard.empty();
    // Strictly less, so there is room for the card drawn: with a limit of 8, a hand of 7 may draw
    // and a hand of 8 may not.
    const bool handHasSpace = static_cast<int>(own.hand.size()) < CombatSettings::maxCardsInHand();
    if (own.hero.energy >= CombatSettings::drawEnergyCost() && handHasSpace && cardsLeft && !WasRefused(turn, &own.deck)) {
      moves.emplace_back(BattleAction::Draw(isPlayer), DRAW_CARD_PRIORITY, "draw", &own.deck);
    }

    // The counter has to have stood for two turns, and the hand has to hold one with another
    // definition; a second copy of the standing counter is no reason to give it up. At -1100 this
    // ranks just below a draw, which goes first when both are listed.
    if (hasCounter && own.counter.turnsSet >= DESTROY_COUNTER_TURNS_SET_THOLD) {
      const CardSO* standing = dynamic_cast<const CounterCardSO*>(own.counter.card->cardSO());
      const bool otherCounterInHand = std::any_of(own.hand.begin(), own.hand.end(), [standing](const CardRecord& record) {
        return IsOfType(record, CardType::Counter) && record->cardSO() != standing;
      });
      if (otherCounterInHand) {
        moves.emplace_back(BattleAction::DestroyCounter(isPlayer), DESTROY_COUNTER_PRIORITY, "destroy counter");
      }
    }
  }

  // The flip is a last resort for a turn with nothing else to do. The flag is set on listing,
  // whether or not the flip is chosen, so a later call in the same turn can find the list empty
  // and go on to the stalled branch below.
  if (CombatSettings::gameMode() == GameMode::Ruins && moves.empty() && !turn.ruinsFlipOffered) {
    moves.emplace_back(BattleAction::RuinsFlip(isPlayer), ULMECATL_FLIP_PRIORITY, "ruins flip");
    turn.ruinsFlipOffered = true;
  }
  if (turn.deadlocked) {
    // When saving, plays and the counter's destruction stay, but the list may end up empty. Choose
    // then returns nothing, and the energy is kept for the card.
    if (SavingEnergyForCard(state, turn)) {
      // Skills and draws that have led nowhere would spend what the card in hand needs.
      std::erase_if(moves, [](const AiMove& move) {
        return move.action().kind == BattleAction::Kind::UseSkill || move.action().kind == BattleAction::Kind::Draw;
      });
    } else {
      // The offset lifts the merely possible moves to about 98000, above useful ones with ordinary
      // priorities. The useful moves already listed stay in, so the same card or skill may appear
      // twice with different priorities.
      ListStallBreakingMoves(state, turn, moves, DEADLOCK_BREAK_PRIORITY);
    }
    // Asked after the erasure above: a side that is saving has no draw left in the list, so its
    // moves are not thinned out a second time.
    const bool drawListed = std::any_of(moves.begin(), moves.end(),
                                        [](const AiMove& move) { return move.action().kind == BattleAction::Kind::Draw; });
    if (turn.stuck && drawListed) {
      // An attack that can only miss spends the energy a draw needs, and the draw may bring what
      // can hurt.
      std::erase_if(moves, [&other](const AiMove& move) {
        // The draw and the counter moves carry no record of a card, hence the null test. The
        // action's flag tells which of the creature's two skills the move uses.
        const CardBattleData* record = move.chosen();
        const CardSO* definition = record ? record->cardSO() : nullptr;
        if (move.action().kind != BattleAction::Kind::UseSkill || definition == nullptr) return false;
        return AttackCannotHurt(other, *record, move.action().flag ? definition->creatureSkill1() : definition->creatureSkill2());
      });
    }
  } else if (moves.empty() && turn.stalled) {
    ListStallBreakingMoves(state, turn, moves, 0.0f);
  }
  return moves;
}

// True as soon as one card in hand is held up by energy alone and could be paid for from a full
// store. With 2 energy and a maximum of 5, a card costing 4 is worth waiting for; one costing 6
// never gets cheaper by waiting and doesn't count.
bool ComputerMoves::SavingEnergyForCard(const BattleState& state, const Turn& turn) {
  const BattleState::Side& own = Own(state, turn);
  if (!own.avatarAvailable) return false;
  const int energy = own.hero.energy;
  const CardBattleData::SideState board = SideStateOf(own);
  return std::any_of(own.hand.begin(), own.hand.end(), [&](const CardRecord& record) {
    const CardSO* definition = record->cardSO();
    if (definition == nullptr) return false;
    // A creature for a full board, or a counter while one stands, waits for more than energy:
    // saving for it would hold the side still for ever.
    if ((definition->cardType() == CardType::Creature && board.creatureFieldFull) ||
        (definition->cardType() == CardType::Counter && board.hasCounter)) {
      return false;
    }
    // The reason is read only after IsPlayable has said no, which the order of the conditions
    // ensures.
    ActionNotPossibleReason reason = ActionNotPossibleReason::None;
    return !IsPlayable(state, turn, *record, reason) && reason == ActionNotPossibleReason::InsufficientEnergy &&
           definition->energyCost() > energy && definition->energyCost() <= CombatSettings::maxEnergy();
  });
}

// Adds to moves without asking whether anything is useful, and without drawing from random. With
// an offset of 0 the plays stand at -2000, destroying the counter at -2001 and the skills at
// -2002, so among these a card goes before a skill. Equal plays are settled by their place in the
// hand, as Choose keeps the first.
void ComputerMoves::ListStallBreakingMoves(const BattleState& state, const Turn& turn, std::vector<AiMove>& moves,
                                           float offset) {
  const BattleState::Side& own = Own(state, turn);
  const bool isPlayer = turn.isPlayer;
  if (own.avatarAvailable) {
    // A card played is a card gone from a full hand: the next turn can draw again.
    for (int index = 0; index < static_cast<int>(own.hand.size()); ++index) {
      const CardBattleData* record = own.hand[static_cast<std::size_t>(index)].get();
      if (record->cardSO() == nullptr || WasRefused(turn, record)) continue;
      ActionNotPossibleReason reason = ActionNotPossibleReason::None;
      if (!IsPlayable(state, turn, *record, reason)) continue;
      moves.push_back(AiMove::Named(BattleAction::PlayCard(isPlayer, index, -1), STALL_BREAK_PRIORITY + offset, 0, -1,
                                    record, record->objectName()));
    }
    // The standing counter makes way for one in hand (the same one too), which is then played.
    const bool counterInHand = std::any_of(own.hand.begin(), own.hand.end(),
                                           [](const CardRecord& record) { return IsOfType(record, CardType::Counter); });
    // Refused under the side's own address, as this move has no card record to be known by. The
    // counter in hand is not played here: it becomes playable in a later listing, once the
    // standing one is gone.
    if (BattleStateQuestions::HoldsCounter(own) && counterInHand && !WasRefused(turn, &own)) {
      moves.emplace_back(BattleAction::DestroyCounter(isPlayer), STALL_BREAK_PRIORITY - 1.0f + offset, "destroy counter",
                         &own);
    }
  }
  for (int slot = 0; slot < static_cast<int>(own.creatures.size()); ++slot) {
    const BattleState::Slot& place = own.creatures[static_cast<std::size_t>(slot)];
    if (!BattleStateQuestions::Lives(place)) continue;
    const CardBattleData* record = place.card.get();
    if (record->cardSO() == nullptr || WasRefused(turn, record)) continue;
    // At most one skill a creature: the second is tried only when the first is not possible.
    for (const bool first : {true, false}) {
      if (!SkillOffered(state, turn, slot, first, false)) continue;
      moves.push_back(AiMove::Named(BattleAction::UseSkill(isPlayer, slot, first), STALL_BREAK_PRIORITY - 2.0f + offset,
                                    first ? 1 : 2, slot, record, record->objectName()));
      break;
    }
  }
}

int ComputerMoves::SummonPick(const BattleState::Side& own, std::span<const std::shared_ptr<CardBattleData>> candidates,
                              RandomSource& random) {
  if (candidates.empty()) return -1;
  // Takes one number from random even when the creature picked turns out not to be in the
  // graveyard.
  const CardBattleData* pick = candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))].get();
  for (std::size_t i = 0; i < own.graveyard.size(); ++i) {
    // Compared by address, so of two fallen copies of one card the very one drawn is found.
    if (own.graveyard[i].get() == pick) return static_cast<int>(i);
  }
  return -1;
}

std::optional<AiMove> ComputerMoves::Choose(std::vector<AiMove> moves) {
  if (moves.empty()) return std::nullopt;
  // Among equal priorities the move listed first wins (max_element keeps the first of equals).
  const auto best =
      std::max_element(moves.begin(), moves.end(), [](const AiMove& a, const AiMove& b) { return a.priority() < b.priority(); });
  // The list came in by value, so the winner can be moved out of it.
  return std::move(*best);
}

bool ComputerMoves::StillStands(const BattleState& state, const Turn& turn, const AiMove& move) {
  const BattleAction& action = move.action();
  const BattleState::Side& own = Own(state, turn);
  switch (action.kind) {
    case BattleAction::Kind::UseSkill: {
      // The creature may have fallen or lost the skill during the wait (nothing is paid then).
      if (action.index < 0 || action.index >= static_cast<int>(own.creatures.size())) return false;
      const CardBattleData* standing = own.creatures[static_cast<std::size_t>(action.index)].card.get();
      // The same record has to be in the same slot; another copy of the card there doesn't count.
      // Usefulness is waived in a stalled or deadlocked battle, because List offers skills there
      // that are merely possible and this test would throw them out again.
      return standing != nullptr && standing == move.chosen() &&
             SkillOffered(state, turn, action.index, action.flag, !(turn.stalled || turn.deadlocked));
    }
    case BattleAction::Kind::PlayCard: {
      // The hand may have changed during the wait (a discard): only the card chosen, still at its
      // place in the hand, is played.
      if (action.index < 0 || action.index >= static_cast<int>(own.hand.size())) return false;
      const CardBattleData* held = own.hand[static_cast<std::size_t>(action.index)].get();
      ActionNotPossibleReason stillPlayable = ActionNotPossibleReason::None;
      // Only playability is asked again: a card that has lost its use during the wait is still
      // played.
      return held != nullptr && held == move.chosen() && IsPlayable(state, turn, *held, stillPlayable);
    }
    default: return true;
  }
}

}  // namespace vestrel
