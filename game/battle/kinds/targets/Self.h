#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The source card alone.
class Self : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "Self";

  Self();
};

}  // namespace vestrel
