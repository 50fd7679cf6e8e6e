#include "game/battle/kinds/targets/AllyCreature.h"

#include <string>

namespace vestrel {

AllyCreature::AllyCreature() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
