#include "game/battle/kinds/targets/AllCreatures.h"

#include <string>

namespace vestrel {

AllCreatures::AllCreatures() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
