#include "game/battle/kinds/targets/EnemyCreature.h"

#include <string>

namespace vestrel {

EnemyCreature::EnemyCreature() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
