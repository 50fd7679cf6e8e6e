/*
 * Passes KIND to the base class as this target's name.
 */
#include "game/combat/targets/AllAllyCreatures.h"

#include <string>

namespace vestrel {

AllAllyCreatures::AllAllyCreatures() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
