/*
 * Names this target kind by handing KIND to the base.
 */
#include "game/combat/targets/AllCreatures.h"

#include <string>

namespace vestrel {

AllCreatures::AllCreatures() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
