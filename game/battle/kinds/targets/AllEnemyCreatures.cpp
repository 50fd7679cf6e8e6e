#include "game/battle/kinds/targets/AllEnemyCreatures.h"

#include <string>

namespace vestrel {

AllEnemyCreatures::AllEnemyCreatures() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
