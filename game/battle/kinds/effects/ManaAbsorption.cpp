/*
 * Pays the own hero mana for a target card, and reaches Finish on every path, even when the target
 * is refused.
 */
#include "game/battle/kinds/effects/ManaAbsorption.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

void ManaAbsorption::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                    const CombatEffectFinished& finished) const {
  if (!battle.isCard(target) || battle.cardOf(target) == nullptr) {
    SkipWrongTarget(KIND, "card");
  } else if (battle.hasHero()) {
    // An amount of 2 and a card costing 3 add 5 mana; without a hero nothing is added.
    battle.AddMana(AtSourceLevel(battle, amounts()) + battle.manaCostOf(target));
  }
  Finish(finished);
}

bool ManaAbsorption::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool ManaAbsorption::IsUseful(const EffectBattle& battle) const { return battle.mana() <= isUsefulThreshold(); }

}  // namespace vestrel
