#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One enemy living creature, chosen; the own creature in its column joins the targets.
class EnemyCreatureColumn : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "EnemyCreatureColumn";

  EnemyCreatureColumn();

  bool GetAddColumnTarget() const override;
};

}  // namespace vestrel
