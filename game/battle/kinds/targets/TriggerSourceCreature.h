#pragma once

#include <string_view>

#include "game/battle/kinds/targets/CounterFilledTarget.h"
#include "game/battle/kinds/targets/TargetKind.h"

namespace vestrel {

// The creature whose action triggered a counter; the counter routine supplies it.
class TriggerSourceCreature : public TargetKind<TriggerSourceCreature, CounterFilledTarget> {
public:
  static constexpr std::string_view KIND = "TriggerSourceCreature";
};

}  // namespace vestrel
