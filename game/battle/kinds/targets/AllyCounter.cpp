/*
 * Targets the card in the own counter slot, with no choice to make.
 */
#include "game/battle/kinds/targets/AllyCounter.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllyCounter::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                          bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // An empty list here makes the inherited availability test answer false.
  return Portrait(battle.ownCounter());
}

}  // namespace vestrel
