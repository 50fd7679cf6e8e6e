#include "game/battle/kinds/targets/AnyCreatureNotEnraged.h"

#include <string>

namespace vestrel {

AnyCreatureNotEnraged::AnyCreatureNotEnraged() : TargetDefinition(std::string(KIND)) {}

bool AnyCreatureNotEnraged::UseAnyCreatureWindowSize() const { return true; }

}  // namespace vestrel
