#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One own creature that is not enraged; chosen when there are at least two.
class AllyCreatureNotEnraged : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllyCreatureNotEnraged";

  AllyCreatureNotEnraged();
};

}  // namespace vestrel
