#include "game/battle/kinds/targets/AllEnemyCreaturesOrAvatar.h"

#include <string>

namespace vestrel {

AllEnemyCreaturesOrAvatar::AllEnemyCreaturesOrAvatar() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
