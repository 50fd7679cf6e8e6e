#pragma once

#include <string_view>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The other side discards every copy of the target card from its hand.
class DiscardCardsFinalBanishment : public CombatEffectKind<DiscardCardsFinalBanishment> {
public:
  static constexpr std::string_view KIND = "DiscardCardsFinalBanishment";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DiscardCardsFinalBanishment.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel
