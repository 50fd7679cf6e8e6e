#pragma once

#include <string_view>

#include "game/battle/kinds/effects/DiscardCards.h"

namespace vestrel {

// As DiscardCards, on the other side.
class DiscardOtherPlayerCards : public CombatEffectKind<DiscardOtherPlayerCards, DiscardCards> {
public:
  static constexpr std::string_view KIND = "DiscardOtherPlayerCards";

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DiscardOtherPlayerCards.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsUseful(const EffectBattle& battle) const override;
};

}  // namespace vestrel
