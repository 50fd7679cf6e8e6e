#include "game/battle/kinds/targets/RandomEnemyCreature.h"

#include <string>

namespace vestrel {

RandomEnemyCreature::RandomEnemyCreature() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
