/*
 * Declares an effect with no settings, so it has no Fields of its own and its behaviour rests on
 * the battle state alone.
 */
#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Ends the target's enrage.
class RemoveEnrage : public CombatEffectKind<RemoveEnrage> {
public:
  static constexpr std::string_view KIND = "RemoveEnrage";

  // Returns 0, since removing enrage has no amount.
  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in RemoveEnrage.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel
