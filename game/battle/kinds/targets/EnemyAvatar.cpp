#include "game/battle/kinds/targets/EnemyAvatar.h"

#include <string>

namespace vestrel {

EnemyAvatar::EnemyAvatar() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
