#include "game/battle/kinds/targets/EnemyCreatureOrAvatar.h"

#include <string>

namespace vestrel {

EnemyCreatureOrAvatar::EnemyCreatureOrAvatar() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
