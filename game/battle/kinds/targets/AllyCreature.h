#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One own living creature, chosen.
class AllyCreature : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllyCreature";

  AllyCreature();
};

}  // namespace vestrel
