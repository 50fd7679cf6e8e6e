#include "game/battle/kinds/targets/AllyCreatureNotEnraged.h"

#include <string>

namespace vestrel {

AllyCreatureNotEnraged::AllyCreatureNotEnraged() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
