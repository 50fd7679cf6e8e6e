/*
 * Targets the acting card itself, with no choice to make.
 */
#include "game/battle/kinds/targets/Self.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> Self::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                   bool& targetChoicePossible) const {
  targetChoicePossible = false;
  // Wraps the single source target in a list, as AllyCounter does with its card.
  return Portrait(battle.sourceTarget());
}

}  // namespace vestrel
