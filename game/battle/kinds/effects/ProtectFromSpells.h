#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Protects the target from spells until the end of the turn.
class ProtectFromSpells : public CombatEffectKind<ProtectFromSpells> {
public:
  static constexpr std::string_view KIND = "ProtectFromSpells";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in ProtectFromSpells.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel
