/*
 * Adds a level-based amount to the mana pool, ignoring the target, and is possible only while the
 * avatar is available.
 */
#include "game/battle/kinds/effects/RestoreMana.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

void RestoreMana::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                 const CombatEffectFinished& finished) const {
  battle.AddMana(AtSourceLevel(battle, amounts()));
  Finish(finished);
}

bool RestoreMana::IsPossible(const EffectBattle& battle) const { return battle.avatarAvailable(); }

bool RestoreMana::IsUseful(const EffectBattle& battle) const {
  const int amount = AtSourceLevel(battle, amounts());
  // Both limits must hold: with maximum 10, amount 4 and threshold 3, 3 mana passes, but 4 fails.
  return battle.mana() + amount <= battle.maxMana() && battle.mana() <= isUsefulThreshold();
}

}  // namespace vestrel
