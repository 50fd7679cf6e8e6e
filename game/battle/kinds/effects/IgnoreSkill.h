#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Drops the target's pending skills.
class IgnoreSkill : public CombatEffectKind<IgnoreSkill> {
public:
  static constexpr std::string_view KIND = "IgnoreSkill";

  int GetMainEffectAmount(const Source* source) const override;
};

}  // namespace vestrel
