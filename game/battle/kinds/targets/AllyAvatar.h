#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// The own hero portrait.
class AllyAvatar : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AllyAvatar";

  AllyAvatar();
};

}  // namespace vestrel
