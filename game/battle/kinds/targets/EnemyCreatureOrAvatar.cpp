/*
 * Offers the enemy creatures for a choice, falling back to the hero portrait.
 */
#include "game/battle/kinds/targets/EnemyCreatureOrAvatar.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> EnemyCreatureOrAvatar::GetPossibleTargets(const EffectBattle& battle,
                                                                    bool /*useSyncedRandomness*/,
                                                                    bool& targetChoicePossible) const {
  // Stays true for the portrait as well, even though it is then the sole candidate.
  targetChoicePossible = true;
  return CreaturesOrPortrait(battle);
}

}  // namespace vestrel
