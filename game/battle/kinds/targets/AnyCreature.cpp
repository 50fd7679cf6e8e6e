/*
 * Offers the creatures of both boards as candidates for one choice.
 */
#include "game/battle/kinds/targets/AnyCreature.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AnyCreature::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                          bool& targetChoicePossible) const {
  // The flag is what separates this kind from AllCreatures, which takes both boards together.
  targetChoicePossible = true;
  return BothBoards(battle);
}

}  // namespace vestrel
