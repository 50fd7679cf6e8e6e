/*
 * Targets the creatures of both boards at once, without a choice.
 */
#include "game/battle/kinds/targets/AllCreatures.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllCreatures::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                           bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return Interleaved(battle);
}

// Only the enemy side counts: with three own creatures and no enemy ones there are targets, yet
// the answer is false.
bool AllCreatures::IsUsefulAsTarget(const EffectBattle& battle) const { return battle.holdsCreatures(Side::Enemy); }

}  // namespace vestrel
