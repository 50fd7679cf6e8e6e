#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Ends the target's enrage.
class RemoveEnrage : public CombatEffectKind<RemoveEnrage> {
public:
  static constexpr std::string_view KIND = "RemoveEnrage";

  int GetMainEffectAmount(const Source* source) const override;
};

}  // namespace vestrel
