/*
 * Offers the own living creatures as candidates for a choice.
 */
#include "game/battle/kinds/targets/AllyCreature.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllyCreature::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                           bool& targetChoicePossible) const {
  // Set without looking at the count, so a single candidate still reports a choice, unlike in
  // AllyCreatureNotEnraged.
  targetChoicePossible = true;
  return battle.livingCreatures(Side::Own);
}

}  // namespace vestrel
