#include "game/battle/kinds/targets/AllyAvatar.h"

#include <string>

namespace vestrel {

AllyAvatar::AllyAvatar() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
