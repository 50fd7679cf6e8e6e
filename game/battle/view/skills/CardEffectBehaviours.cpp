/*
 * Registers, for each effect kind that moves cards, the function that carries it out and, where
 * given, one question on whether it is possible and one on whether it is useful. An activation
 * gets the acting side and a completion callback, and on each path either passes that callback to
 * the side's controller or gives it to Finish, never both. The helpers at the top turn a missing
 * side, hand, card or field into a plain answer, so the questions need few null checks. Nothing is
 * stored here: hand, graveyard and field are read at the moment of the call.
 */
#include "game/battle/view/skills/CardEffectBehaviours.h"

#include <algorithm>

#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Hand.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/view/skills/SkillSupport.h"

namespace vestrel {

using namespace skills;

namespace {

// A missing side or hand counts as 0 cards, which passes an "at most" test and fails an "at least"
// test for a positive amount.
int HandCount(const CardController* side) { return side && side->hand() ? side->hand()->cardCount() : 0; }

// False for a null card or one without a definition, so such a source gets no free place in the
// hand-size test of DrawCards.
bool IsSpell(const VestrelCard* card) {
  const CardSO* definition = card ? card->cardSO() : nullptr;
  return definition != nullptr && definition->cardType() == CardType::Spell;
}

bool HandHoldsCounter(const CardController* side) {
  if (side == nullptr || side->hand() == nullptr) return false;
  const auto& cards = side->hand()->cards();
  return std::any_of(cards.begin(), cards.end(), [](const auto& record) {
    // Hand entries can be empty, so each one is checked before its definition is read.
    const CardSO* definition = record ? record->cardSO() : nullptr;
    return definition != nullptr && definition->cardType() == CardType::Counter;
  });
}

const CardStack* Graveyard(const CardController* side) { return side ? side->graveyard() : nullptr; }

// A missing own field counts as full, so a summon that needs a slot is refused when there is no
// board.
bool SlotsFull(const CardController* side) {
  const Field* own = OwnField(side);
  return own == nullptr || own->IsCreatureFieldFull();
}

// A draw outside the sequence, free, cut to the hand's free space; it calls back when done.
void DrawFree(CardController* side, int amount, const Finished& finished) {
  // Without a side nobody else would take the callback, so it is run here.
  if (side == nullptr) {
    Finish(finished);
    return;
  }
  side->DrawCards(amount, false, false, finished);
}

// Builds the activation for both sides of a discard. The flag is captured by value because the
// returned function outlives this call.
Activation Discard(bool otherSide) {
  return [otherSide](const CombatEffect& effect, VestrelCard*, IDamageable*, CardController* side, ImpactParticle*,
                     const Finished& finished) {
    // A null side falls into the second branch and stays null, so the one check below covers both
    // a missing side and a missing opponent.
    CardController* discarding = side && otherSide ? side->otherCardController() : side;
    if (discarding == nullptr) {
      Finish(finished);
      return;
    }
    const auto& kind = As<DiscardCards>(effect);
    discarding->DiscardCards(kind.amount(), kind.randomOrder(), finished);
  };
}

}  // namespace

void CardEffectBehaviours::Install() {
  InstallKind<DrawCards>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        DrawFree(side, CombatEffect::AmountAtLevel(SourceLevel(source), As<DrawCards>(effect).amounts()), finished);
      },
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        const auto& kind = As<DrawCards>(effect);
        // This flag overrides both tests below, the deck's and the hand size.
        if (kind.effectAlwaysPossible()) return true;
        if (side == nullptr || !side->deckAvailable()) return false;
        // A spell leaves the hand as it is played, which frees its place.
        const int amount = CombatEffect::AmountAtLevel(SourceLevel(source), kind.amounts());
        // The hand must hold the whole draw, and reaching the maximum exactly still passes. With 5
        // cards in hand and an amount of 2, a spell needs a maximum of at least 2 + 5 - 1 = 6,
        // another card at least 7.
        return amount + HandCount(side) - (IsSpell(source) ? 1 : 0) <= CombatSettings::maxCardsInHand();
      });

  InstallKind<DrawCardOnKill>([](const CombatEffect&, VestrelCard*, IDamageable* target, CardController* side,
                             ImpactParticle*, const Finished& finished) {
    // A null target counts as killed, like one that reports itself dead, and draws one card. A
    // survivor draws nothing and only calls back.
    if (target == nullptr || target->IsDeadOrNull()) {
      DrawFree(side, 1, finished);
    } else {
      Finish(finished);
    }
  });

  // Useful with a small hand: at a threshold of 2, a hand of 0 to 2 cards passes and one of 3 does
  // not.
  InstallKind<DiscardCards>(Discard(false), {}, [](const CombatEffect& effect, VestrelCard*, CardController* side) {
    return HandCount(side) <= As<DiscardCards>(effect).isUsefulThreshold();
  });

  // Useful when the opponent can lose the full amount: discarding 2 needs at least 2 cards in that
  // hand.
  InstallKind<DiscardOtherPlayerCards>(Discard(true), {}, [](const CombatEffect& effect, VestrelCard*, CardController* side) {
    return HandCount(side ? side->otherCardController() : nullptr) >= As<DiscardCards>(effect).amount();
  });

  InstallKind<LuckyDrawDiscard>([](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController* side,
                               ImpactParticle* particle, const Finished& finished) {
    const auto& kind = As<LuckyDrawDiscard>(effect);
    bool luckyCardDrawn = false;
    // Without a lucky card the search is skipped; otherwise a drawn card lacking a definition
    // would equal the null and count as a hit.
    if (side != nullptr && kind.luckyDraw() != nullptr) {
      // Definitions are compared by pointer, so a hit means the same card definition, not the same
      // copy. One hit is kept through the rest of the loop.
      for (const auto& record : side->cardsDrawn()) luckyCardDrawn |= record && record->cardSO() == kind.luckyDraw();
    }
    if (luckyCardDrawn) {
      // Builds the own-side discard and runs it at once; it reads amount and order from this same
      // effect and takes over the callback.
      Discard(false)(effect, source, target, side, particle, finished);
    } else {
      Finish(finished);
    }
  });

  InstallKind<DiscardCardsFinalBanishment>([](const CombatEffect&, VestrelCard*, IDamageable* target, CardController* side,
                                          ImpactParticle*, const Finished& finished) {
    // The target only says which definition to look for; the copies are discarded by the opponent
    // of the acting side.
    const VestrelCard* card = CardTarget(target);
    CardController* other = side ? side->otherCardController() : nullptr;
    if (card == nullptr || card->cardSO() == nullptr || other == nullptr) {
      SkipWrongTarget(DiscardCardsFinalBanishment::KIND, "card");
      Finish(finished);
      return;
    }
    other->DiscardCopies(card->cardSO(), finished);
  });

  InstallKind<DestroyCounter>([](const CombatEffect&, VestrelCard*, IDamageable* target, CardController* side,
                             ImpactParticle*, const Finished& finished) {
    // Both values are needed below: the card is passed by reference and the side does the move, so
    // a target that is not a card ends here with the callback run.
    VestrelCard* card = CardTarget(target);
    if (card == nullptr || side == nullptr) {
      SkipWrongTarget(DestroyCounter::KIND, "card");
      Finish(finished);
      return;
    }
    side->SendToGraveyardInstantly(*card, false, false, finished);
  });

  using Method = SummonCreatureFromGY::SummonMethod;
  InstallKind<SummonCreatureFromGY>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        if (side == nullptr) {
          Finish(finished);
          return;
        }
        const auto& kind = As<SummonCreatureFromGY>(effect);
        const int health = CombatEffect::AmountAtLevel(SourceLevel(source), kind.healthOnRevive());
        // Each of the three methods hands over the callback and returns, so the Finish after the
        // switch is reached only for another value. Falling through to it would call back twice.
        switch (kind.summonMethod()) {
          case Method::LastDestroyed:
            side->SummonLastDestroyedCreatureFromGraveyard(health, kind.turnsToLive(), finished);
            return;
          case Method::ChooseAny:
            side->SummonCreatureFromGraveyard(health, kind.turnsToLive(), false, finished);
            return;
          // Differs from ChooseAny only in the flag that limits the choice to undead creatures.
          case Method::UndeadCreature:
            side->SummonCreatureFromGraveyard(health, kind.turnsToLive(), true, finished);
            return;
        }
        Finish(finished);
      },
      [](const CombatEffect& effect, VestrelCard*, CardController* side) {
        const CardStack* graveyard = Graveyard(side);
        // The last destroyed creature is reported possible without a look at graveyard or slots.
        // The other two need a fitting creature in the graveyard and a free slot on the own field.
        switch (As<SummonCreatureFromGY>(effect).summonMethod()) {
          case Method::LastDestroyed:
            return true;
          case Method::ChooseAny:
            return graveyard != nullptr && graveyard->HasCreatures() && !SlotsFull(side);
          case Method::UndeadCreature:
            return graveyard != nullptr && graveyard->HasUndeadCreatures() && !SlotsFull(side);
        }
        return false;
      },
      [](const CombatEffect& effect, VestrelCard*, CardController* side) {
        const auto& kind = As<SummonCreatureFromGY>(effect);
        switch (kind.summonMethod()) {
          case Method::LastDestroyed:
            return true;
          case Method::ChooseAny:
            // Useful while the own field holds no creatures. A creature that lives a single turn
            // also needs energy: turnsToLive 1 with 0 energy fails, turnsToLive 2 with 0 energy
            // passes.
            return !HoldsCreatures(OwnField(side)) && (kind.turnsToLive() != 1 || OwnEnergy(side) > 0);
          case Method::UndeadCreature:
            // One living creature on the own field still leaves this useful, two do not.
            return LivingCount(OwnField(side)) < 2;
        }
        return false;
      });

  InstallKind<Reforge>(
      [](const CombatEffect&, VestrelCard*, IDamageable*, CardController*, ImpactParticle*, const Finished& finished) {
        // The new card comes from the skill's animation; the effect itself changes nothing.
        Finish(finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard*, CardController* side) {
        // A counter in hand is enough whatever the hand size; without one, the hand must be at or
        // below the kind's limit.
        return HandHoldsCounter(side) || HandCount(side) <= As<Reforge>(effect).maxHandCardsToBeUseful();
      });
}

}  // namespace vestrel
