/*
 * Draws one enemy creature at random, leaving the player no choice.
 */
#include "game/battle/kinds/targets/RandomEnemyCreature.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> RandomEnemyCreature::GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                                                  bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // The flag must be passed on, since it decides whether the draw uses the duel generator.
  return RandomEnemy(battle, useSyncedRandomness);
}

}  // namespace vestrel
