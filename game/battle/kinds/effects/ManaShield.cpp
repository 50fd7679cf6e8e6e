/*
 * Reads the amount at the source's level once, on activation, and hands it to the side's mana
 * defence; its target is ignored.
 */
#include "game/battle/kinds/effects/ManaShield.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int ManaShield::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, _effectAmounts); }

void ManaShield::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart part,
                                const CombatEffectFinished& finished) const {
  // Without a side no defence starts, but Finish below still runs, so the caller is answered.
  if (battle.hasSide()) battle.StartManaDefense(AtSourceLevel(battle, effectAmounts()), part);
  Finish(finished);
}

bool ManaShield::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool ManaShield::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
