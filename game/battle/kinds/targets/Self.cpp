#include "game/battle/kinds/targets/Self.h"

#include <string>

namespace vestrel {

Self::Self() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
