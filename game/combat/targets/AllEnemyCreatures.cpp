/*
 * Gives the base class KIND as the name of this target.
 */
#include "game/combat/targets/AllEnemyCreatures.h"

#include <string>

namespace vestrel {

AllEnemyCreatures::AllEnemyCreatures() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
