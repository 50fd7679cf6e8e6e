/*
 * Targets the enemy side as a group, falling back to the hero portrait.
 */
#include "game/battle/kinds/targets/AllEnemyCreaturesOrAvatar.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllEnemyCreaturesOrAvatar::GetPossibleTargets(const EffectBattle& battle,
                                                                        bool /*useSyncedRandomness*/,
                                                                        bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // EnemyCreatureOrAvatar uses the same list; only the choice flag differs, so here the entries
  // are taken together.
  return CreaturesOrPortrait(battle);
}

}  // namespace vestrel
