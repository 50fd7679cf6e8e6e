#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Limits its skill to the side's first card of the turn.
class FirstCardOnly : public CombatEffectKind<FirstCardOnly> {
public:
  static constexpr std::string_view KIND = "FirstCardOnly";

  int GetMainEffectAmount(const Source* source) const override;
};

}  // namespace vestrel
