/*
 * Targets the own hero portrait, with no choice to make.
 */
#include "game/battle/kinds/targets/AllyAvatar.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllyAvatar::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                         bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // This overload picks the portrait by side; EnemyAvatar differs only in the side passed.
  return Portrait(battle, Side::Own);
}

}  // namespace vestrel
