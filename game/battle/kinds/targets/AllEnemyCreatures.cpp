/*
 * Lists the whole enemy board as targets, with nothing for the player to pick.
 */
#include "game/battle/kinds/targets/AllEnemyCreatures.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllEnemyCreatures::GetPossibleTargets(const EffectBattle& battle,
                                                                bool /*useSyncedRandomness*/,
                                                                bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return battle.livingCreatures(Side::Enemy);
}

// Replaces the default of true; it asks about the same side that the list is taken from, so an
// empty enemy board gives false.
bool AllEnemyCreatures::IsUsefulAsTarget(const EffectBattle& battle) const {
  return battle.holdsCreatures(Side::Enemy);
}

}  // namespace vestrel
