/*
 * Offers the own creatures that are not enraged, asking for a choice only when there is something
 * to choose between.
 */
#include "game/battle/kinds/targets/AllyCreatureNotEnraged.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllyCreatureNotEnraged::GetPossibleTargets(const EffectBattle& battle,
                                                                     bool /*useSyncedRandomness*/,
                                                                     bool& targetChoicePossible) const {
  // Kept in a local because the flag depends on its size: 0 or 1 candidates give false, 2 give
  // true.
  std::vector<EffectTarget> candidates = battle.creaturesNotEnraged(Side::Own);
  // One candidate is the target without asking.
  targetChoicePossible = candidates.size() >= 2;
  return candidates;
}

}  // namespace vestrel
