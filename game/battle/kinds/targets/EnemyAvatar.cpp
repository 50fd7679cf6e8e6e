#include "game/battle/kinds/targets/EnemyAvatar.h"

#include <string>

#include "game/battle/kinds/targets/TargetSupport.h"

namespace vestrel {

using namespace targets;

EnemyAvatar::EnemyAvatar() : TargetDefinition(std::string(KIND)) {}

std::vector<EffectTarget> EnemyAvatar::GetPossibleTargets(const EffectBattle& battle, bool /*useSyncedRandomness*/,
                                                          bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return Portrait(battle, Side::Enemy);
}

}  // namespace vestrel
