#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The own living creatures.
class AllAllyCreatures : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllAllyCreatures";

  AllAllyCreatures();
};

}  // namespace vestrel
