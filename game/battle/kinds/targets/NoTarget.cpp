#include "game/battle/kinds/targets/NoTarget.h"

#include <string>

namespace vestrel {

NoTarget::NoTarget() : TargetDefinition(std::string(KIND)) {}

// There is never a target.
bool NoTarget::TargetIsAvailable(CardController* /*cardController*/, VestrelCard* /*sourceCard*/) const {
  return false;
}

std::vector<IDamageable*> NoTarget::GetPossibleTargets(CardController* /*cardController*/, VestrelCard* /*sourceCard*/,
                                                     bool /*useSyncedRandomness*/, bool& targetChoicePossible) const {
  targetChoicePossible = false;
  return {};
}

}  // namespace vestrel
