#include "game/battle/view/BattleStateCapture.h"

#include <memory>
#include <vector>

#include "game/cards/CardBattleData.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

namespace {

// Each value is written over the one there, so a state captured again into the same object
// reuses its strings and lists (the computer captures one at every turn start).
void SlotInto(BattleState::Slot& slot, const FieldCard* fieldCard) {
  const CardBattleData* record = fieldCard != nullptr ? fieldCard->cardData() : nullptr;
  if (record != nullptr) {
    if (!slot.card) slot.card = BattleState::Card{};
    slot.card->Read(*record);
  } else {
    slot.card.reset();
  }
  slot.turnsSet = fieldCard != nullptr ? fieldCard->turnsSetCounter() : 0;
  const VestrelCard* view = fieldCard != nullptr ? fieldCard->vestrelCard() : nullptr;
  slot.reboundDamage = view != nullptr ? view->reboundDamage() : 0;
}

void CardsInto(std::vector<BattleState::Card>& cards, const std::vector<std::shared_ptr<CardBattleData>>& records) {
  std::size_t count = 0;
  for (const auto& record : records) count += record ? 1 : 0;
  cards.resize(count);
  std::size_t i = 0;
  for (const auto& record : records) {
    if (record) cards[i++].Read(*record);
  }
}

void SideInto(BattleState::Side& side, const CardController& controller) {
  // The hero's values live in the battle's state already.
  side.hero = controller.side().hero;
  // So do its turn counters and flags.
  const BattleState::Side& own = controller.side();
  side.turnCounter = own.turnCounter;
  side.cardsPlayedThisTurn = own.cardsPlayedThisTurn;
  side.iceShardCardsPlayedThisTurn = own.iceShardCardsPlayedThisTurn;
  side.manaSpentThisTurn = own.manaSpentThisTurn;
  side.allyCreaturesLostThisTurn = own.allyCreaturesLostThisTurn;
  side.darkPactCostPct = own.darkPactCostPct;
  side.deckAvailable = own.deckAvailable;
  side.avatarAvailable = own.avatarAvailable;
  side.turnActive = own.turnActive;
  side.battleFinished = own.battleFinished;
  side.heroSkillUsedThisRound = own.heroSkillUsedThisRound;
  side.magmaEruptionArmed = own.magmaEruptionArmed;
  side.summonPending = own.summonPending;
  side.lastCounterSet = own.lastCounterSet;
  side.oncePerTurnCardsUsed = own.oncePerTurnCardsUsed;
  side.syncedRandomState = controller.syncedRandomState();
  if (const Field* field = controller.allyField()) {
    const auto& slots = field->creatureFieldCards();
    side.creatures.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) SlotInto(side.creatures[i], slots[i]);
    SlotInto(side.counter, field->counterFieldCard());
    SlotInto(side.spell, field->spellFieldCard());
    if (field->deck()) {
      CardsInto(side.deck, field->deck()->cards());
    } else {
      side.deck.clear();
    }
    if (field->graveyard()) {
      CardsInto(side.graveyard, field->graveyard()->cards());
    } else {
      side.graveyard.clear();
    }
  } else {
    side.creatures.clear();
    side.counter = BattleState::Slot{};
    side.spell = BattleState::Slot{};
    side.deck.clear();
    side.graveyard.clear();
  }
  if (const Hand* hand = controller.hand()) {
    CardsInto(side.hand, hand->cards());
  } else {
    side.hand.clear();
  }
}

}  // namespace

BattleState BattleStateCapture::Of(const CardController& player, const CardController& enemy,
                                   const BattleSequencer* sequencer) {
  BattleState state;
  Into(state, player, enemy, sequencer);
  return state;
}

void BattleStateCapture::Into(BattleState& state, const CardController& player, const CardController& enemy,
                              const BattleSequencer* sequencer) {
  SideInto(state.player, player);
  SideInto(state.enemy, enemy);
  state.totalTurnCounter = player.totalTurnCounter();
  state.queuedMain = sequencer != nullptr ? sequencer->mainCount() : 0;
  state.queuedFront = sequencer != nullptr ? sequencer->frontCount() : 0;
  state.queuedLate = sequencer != nullptr ? sequencer->lateCount() : 0;
}

}  // namespace vestrel
