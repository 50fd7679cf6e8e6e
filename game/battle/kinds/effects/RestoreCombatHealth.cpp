/*
 * Heals by the source's attack as it stands on activation, with usefulness judged on either the
 * source or the whole own side.
 */
#include "game/battle/kinds/effects/RestoreCombatHealth.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int RestoreCombatHealth::GetMainEffectAmount(const Source* source) const { return SourceAttackPower(source); }

void RestoreCombatHealth::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                         const CombatEffectFinished& finished) const {
  if (target) battle.RestoreHealth(target, battle.sourceAttack(), false);
  Finish(finished);
}

bool RestoreCombatHealth::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool RestoreCombatHealth::IsUseful(const EffectBattle& battle) const {
  // Without self-heal, one own creature at or below the threshold is enough.
  if (!selfHeal()) return battle.hasCreatureAtOrBelowHealthPercentage(Side::Own, isUsefulThreshold());
  // A self-heal needs a source record and a negative turns-to-live count; 0 or more is not useful.
  if (!battle.hasSourceRecord() || battle.sourceTurnsToLive() >= 0) return false;
  return battle.sourceHealthPercentage() <= isUsefulThreshold();
}

}  // namespace vestrel
