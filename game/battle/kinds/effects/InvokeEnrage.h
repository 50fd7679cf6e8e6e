#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The target creature uses the library's enrage skill, free.
class InvokeEnrage : public CombatEffectKind<InvokeEnrage> {
public:
  static constexpr std::string_view KIND = "InvokeEnrage";

  int GetMainEffectAmount(const Source* source) const override;
};

}  // namespace vestrel
