#include "game/battle/kinds/targets/AnyCreatureExceptSelf.h"

#include <string>

namespace vestrel {

AnyCreatureExceptSelf::AnyCreatureExceptSelf() : TargetDefinition(std::string(KIND)) {}

bool AnyCreatureExceptSelf::UseAnyCreatureWindowSize() const { return true; }

}  // namespace vestrel
