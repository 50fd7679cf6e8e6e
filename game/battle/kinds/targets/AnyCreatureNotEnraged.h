#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// As AnyCreature, among the creatures that are not enraged.
class AnyCreatureNotEnraged : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AnyCreatureNotEnraged";

  AnyCreatureNotEnraged();

  bool UseAnyCreatureWindowSize() const override;
};

}  // namespace vestrel
