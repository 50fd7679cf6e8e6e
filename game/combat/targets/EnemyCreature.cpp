/*
 * Hands KIND to the base class, which stores it as name.
 */
#include "game/combat/targets/EnemyCreature.h"

#include <string>

namespace vestrel {

EnemyCreature::EnemyCreature() : TargetDefinition(std::string(KIND)) {}

}  // namespace vestrel
