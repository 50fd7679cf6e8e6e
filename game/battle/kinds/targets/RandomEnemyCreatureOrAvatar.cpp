#include "game/battle/kinds/targets/RandomEnemyCreatureOrAvatar.h"

#include <string>

namespace vestrel {

RandomEnemyCreatureOrAvatar::RandomEnemyCreatureOrAvatar() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
