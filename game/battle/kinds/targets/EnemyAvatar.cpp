/*
 * Targets the enemy hero portrait, with no choice to make.
 */
#include "game/battle/kinds/targets/EnemyAvatar.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> EnemyAvatar::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                          bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // Creatures on the enemy board play no part, unlike in the kinds that fall back to the portrait.
  return Portrait(battle, Side::Enemy);
}

}  // namespace vestrel
