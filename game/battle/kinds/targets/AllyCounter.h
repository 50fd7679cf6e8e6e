#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The own counter card, when its slot holds one.
class AllyCounter : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllyCounter";

  AllyCounter();
};

}  // namespace vestrel
