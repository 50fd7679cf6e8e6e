#include "game/battle/kinds/targets/EnemyCreatureColumn.h"

#include <string>

namespace vestrel {

EnemyCreatureColumn::EnemyCreatureColumn() : TargetDefinition(std::string(KIND)) {}

bool EnemyCreatureColumn::GetAddColumnTarget() const { return true; }

}  // namespace vestrel
