#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// One living creature of either board, chosen in the frame that spans both boards.
class AnyCreature : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AnyCreature";

  AnyCreature();

  bool UseAnyCreatureWindowSize() const override;
};

}  // namespace vestrel
