#include "game/battle/kinds/targets/AllAllyCreatures.h"

#include <string>

namespace vestrel {

AllAllyCreatures::AllAllyCreatures() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
