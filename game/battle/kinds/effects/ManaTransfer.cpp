/*
 * Converts the hero's whole mana pool into energy at a rate set by the source's level, ignoring
 * the target.
 */
#include "game/battle/kinds/effects/ManaTransfer.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int ManaTransfer::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, _effectAmounts); }

void ManaTransfer::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                  const CombatEffectFinished& finished) const {
  if (battle.hasHero()) {
    const int rate = AtSourceLevel(battle, effectAmounts());
    // Read before RemoveMana empties the pool. Integer division drops the remainder: 7 mana at
    // rate 3 gives 2 energy, and the last point is lost.
    const int mana = battle.mana();
    battle.RemoveMana(mana);
    // A rate of 0 takes the mana and gives nothing.
    battle.AddEnergy(rate == 0 ? 0 : mana / rate);
  }
  Finish(finished);
}

bool ManaTransfer::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool ManaTransfer::IsUseful(const EffectBattle& battle) const {
  return battle.mana() >= AtSourceLevel(battle, effectAmounts());
}

}  // namespace vestrel
