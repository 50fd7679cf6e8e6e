#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The target creature takes combat damage equal to its own attack power.
class Mayhem : public CombatEffectKind<Mayhem> {
public:
  static constexpr std::string_view KIND = "Mayhem";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Mayhem.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel
