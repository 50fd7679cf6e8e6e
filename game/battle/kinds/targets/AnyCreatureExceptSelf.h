#pragma once

#include <string_view>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// As AnyCreature, without the source card.
class AnyCreatureExceptSelf : public TargetDefinition {
public:
  static constexpr std::string_view KIND = "AnyCreatureExceptSelf";

  AnyCreatureExceptSelf();

  bool UseAnyCreatureWindowSize() const override;
};

}  // namespace vestrel
