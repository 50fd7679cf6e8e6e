#pragma once

#include <string_view>

#include "game/battle/kinds/targets/CounterFilledTarget.h"
#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The targets of the attack that triggered a counter; the counter routine supplies them.
class AttackedCreatures : public TargetKind<AttackedCreatures, CounterFilledTarget> {
public:
  static constexpr std::string_view KIND = "AttackedCreatures";
};

}  // namespace vestrel
