/*
 * Adds a flat amount of energy whatever the source's level, possible only while the avatar is
 * available.
 */
#include "game/battle/kinds/effects/RestoreEnergy.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int RestoreEnergy::GetMainEffectAmount(const Source* /*source*/) const { return amount(); }

void RestoreEnergy::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                   const CombatEffectFinished& finished) const {
  battle.AddEnergy(amount());
  Finish(finished);
}

bool RestoreEnergy::IsPossible(const EffectBattle& battle) const { return battle.avatarAvailable(); }

bool RestoreEnergy::IsUseful(const EffectBattle& battle) const {
  // Useful only if nothing would exceed the maximum: with a maximum of 5 and an amount of 2, 3
  // energy passes and 4 fails.
  return battle.energy() + amount() <= battle.maxEnergy();
}

}  // namespace vestrel
