/*
 * Lists the whole own board as targets, with nothing for the player to pick.
 */
#include "game/battle/kinds/targets/AllAllyCreatures.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

std::vector<EffectTarget> AllAllyCreatures::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                               bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return battle.livingCreatures(Side::Own);
}

// Replaces the default of true, so an empty own board makes the kind not worth using.
bool AllAllyCreatures::IsUsefulAsTarget(const EffectBattle& battle) const { return battle.holdsCreatures(Side::Own); }

}  // namespace vestrel
