#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The living creatures of both boards, interleaved own first.
class AllCreatures : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllCreatures";

  AllCreatures();
};

}  // namespace vestrel
