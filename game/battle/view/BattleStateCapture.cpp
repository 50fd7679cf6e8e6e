#include "game/battle/view/BattleStateCapture.h"

#include <memory>
#include <vector>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

namespace {

// Element by element, so the records already there are written over in place.
void CopyCards(std::vector<CardRecord>& to, const std::vector<CardRecord>& from) {
  to.resize(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) to[i] = from[i];
}

void SideInto(BattleState::Side& side, const CardController& controller) {
  if (const HeroAvatar* avatar = controller.allyHeroAvatar()) {
    if (avatar->hero()) {
      side.hero.hero = avatar->hero()->objectName();
    } else {
      side.hero.hero.clear();
    }
    side.hero.maxLifePoints = avatar->maxLifePoints();
    side.hero.currentLifePoints = avatar->currentLifePoints();
    side.hero.energy = avatar->energy();
    side.hero.mana = avatar->mana();
    side.hero.manaDefenseEffectAmount = avatar->manaDefenseEffectAmount();
    side.hero.reboundDamage = avatar->reboundDamage();
    side.hero.roundsProtected = avatar->roundsProtected();
  } else {
    side.hero = BattleState::Hero{};
  }
  side.turnCounter = controller.turnCounter();
  side.cardsPlayedThisTurn = controller.cardsPlayedThisTurn();
  side.iceShardCardsPlayedThisTurn = controller.iceShardCardsPlayedThisTurn();
  side.manaSpentThisTurn = controller.manaSpentThisTurn();
  side.allyCreaturesLostThisTurn = controller.allyCreaturesLostThisTurn();
  side.darkPactCostPct = controller.darkPactCostPct();
  side.deckAvailable = controller.deckAvailable();
  side.avatarAvailable = controller.avatarAvailable();
  side.turnActive = controller.turnActive();
  side.battleFinished = controller.battleFinished();
  side.heroSkillUsedThisRound = controller.heroSkillUsedThisRound();
  side.magmaEruptionArmed = controller.IsMagmaEruptionActive();
  side.summonPending = controller.isSummonPending();
  if (const CardSO* counter = controller.lastCounterSet()) {
    side.lastCounterSet = counter->objectName();
  } else {
    side.lastCounterSet.clear();
  }
  const auto& used = controller.oncePerTurnCardsUsed();
  side.oncePerTurnCardsUsed.resize(used.size());
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (used[i]) {
      side.oncePerTurnCardsUsed[i] = used[i]->objectName();
    } else {
      side.oncePerTurnCardsUsed[i].clear();
    }
  }
  side.syncedRandomState = controller.syncedRandomState();
  // The cards live in the battle's state: a state other than the battle's own takes a copy.
  const BattleState::Side& live = controller.sideState();
  if (&side != &live) {
    side.creatures = live.creatures;
    side.counter = live.counter;
    side.spell = live.spell;
    CopyCards(side.hand, live.hand);
    CopyCards(side.deck, live.deck);
    CopyCards(side.graveyard, live.graveyard);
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
  state.totalTurnCounter = CardController::totalTurnCounter();
  state.queuedMain = sequencer != nullptr ? sequencer->mainCount() : 0;
  state.queuedFront = sequencer != nullptr ? sequencer->frontCount() : 0;
  state.queuedLate = sequencer != nullptr ? sequencer->lateCount() : 0;
}

}  // namespace vestrel
