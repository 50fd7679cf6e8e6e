/*
 * Offers the enemy living creatures as candidates for a choice.
 */
#include "game/battle/kinds/targets/EnemyCreature.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> EnemyCreature::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                            bool& targetChoicePossible) const {
  // The list equals that of AllEnemyCreatures; this flag alone turns it into a pick of one.
  targetChoicePossible = true;
  return battle.livingCreatures(Side::Enemy);
}

}  // namespace vestrel
