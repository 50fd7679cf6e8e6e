/*
 * Draws one enemy creature at random, or targets the hero portrait on an empty board.
 */
#include "game/battle/kinds/targets/RandomEnemyCreatureOrAvatar.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> RandomEnemyCreatureOrAvatar::GetPossibleTargets(const EffectBattle& battle,
                                                                          bool useSyncedRandomness,
                                                                          bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // The board is checked before drawing, so the portrait case makes no draw whatever
  // useSyncedRandomness says.
  return battle.holdsCreatures(Side::Enemy) ? RandomEnemy(battle, useSyncedRandomness) : Portrait(battle, Side::Enemy);
}

}  // namespace vestrel
