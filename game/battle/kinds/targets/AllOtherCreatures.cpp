#include "game/battle/kinds/targets/AllOtherCreatures.h"

#include <string>

namespace vestrel {

AllOtherCreatures::AllOtherCreatures() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
