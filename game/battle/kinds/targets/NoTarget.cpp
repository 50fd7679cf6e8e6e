#include "game/battle/kinds/targets/NoTarget.h"

namespace vestrel {

// There is never a target.
bool NoTarget::TargetIsAvailable(const EffectBattle& /*battle*/) const { return false; }

std::vector<EffectTarget> NoTarget::GetPossibleTargets(const EffectBattle& /*battle*/, bool /*useSyncedRandomness*/,
                                                       bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return {};
}

}  // namespace vestrel
