/*
 * Offers the enemy living creatures for a choice and asks for the column partner to be added.
 */
#include "game/battle/kinds/targets/EnemyCreatureColumn.h"

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

bool EnemyCreatureColumn::GetAddColumnTarget() const { return true; }

std::vector<EffectTarget> EnemyCreatureColumn::GetPossibleTargets(const EffectBattle& battle,
                                                                  bool /*useSyncedRandomness*/,
                                                                  bool& targetChoicePossible) const {
  targetChoicePossible = true;
  // Holds enemy creatures only; the own creature is announced by GetAddColumnTarget and is not a
  // candidate itself.
  return battle.livingCreatures(Side::Enemy);
}

}  // namespace vestrel
