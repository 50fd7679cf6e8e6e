#include "game/battle/kinds/targets/AllyCounter.h"

#include <string>

namespace vestrel {

AllyCounter::AllyCounter() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
