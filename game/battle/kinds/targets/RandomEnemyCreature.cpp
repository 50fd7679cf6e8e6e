#include "game/battle/kinds/targets/RandomEnemyCreature.h"

#include <string>

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

RandomEnemyCreature::RandomEnemyCreature() : TargetDefinition(std::string(KIND)) {}

std::vector<EffectTarget> RandomEnemyCreature::GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                                                  bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return RandomEnemy(battle, useSyncedRandomness);
}

}  // namespace vestrel
