#include "game/battle/kinds/targets/AnyCreature.h"

#include <string>

namespace vestrel {

AnyCreature::AnyCreature() : TargetDefinition(std::string(KIND)) {}

bool AnyCreature::UseAnyCreatureWindowSize() const { return true; }

}  // namespace vestrel
