/*
 * Targets the creatures of both boards at once, leaving out the card that acts.
 */
#include "game/battle/kinds/targets/AllOtherCreatures.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllOtherCreatures::GetPossibleTargets(const EffectBattle& battle,
                                                                bool /*useSyncedRandomness*/,
                                                                bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // The source is removed after interleaving, so the others keep the order AllCreatures gives
  // them.
  return WithoutSource(Interleaved(battle), battle);
}

// Own creatures do not count here, even when they are among the targets.
bool AllOtherCreatures::IsUsefulAsTarget(const EffectBattle& battle) const {
  return battle.holdsCreatures(Side::Enemy);
}

}  // namespace vestrel
