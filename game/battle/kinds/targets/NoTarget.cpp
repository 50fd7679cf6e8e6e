#include "game/battle/kinds/targets/NoTarget.h"

#include <string>

namespace vestrel {

NoTarget::NoTarget() : TargetDefinition(std::string(KIND)) {}

// There is never a target.
bool NoTarget::TargetIsAvailable(const EffectBattle& /*battle*/) const { return false; }

std::vector<EffectTarget> NoTarget::GetPossibleTargets(const EffectBattle& /*battle*/, bool /*useSyncedRandomness*/,
                                                       bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return {};
}

}  // namespace vestrel
