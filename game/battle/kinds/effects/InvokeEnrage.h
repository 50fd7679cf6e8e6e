#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The target creature uses the library's enrage skill, free.
class InvokeEnrage : public CombatEffectKind<InvokeEnrage> {
public:
  static constexpr std::string_view KIND = "InvokeEnrage";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in InvokeEnrage.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel
