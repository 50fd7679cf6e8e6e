#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Sets the side's dark-pact cost percentage for the rest of the turn.
class DarkPact : public CombatEffectKind<DarkPact> {
public:
  static constexpr std::string_view KIND = "DarkPact";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_amounts", &DarkPact::_amounts)};
  }

  const LevelAmounts& amounts() const { return _amounts; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DarkPact.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _amounts = ZeroLevelAmounts();
};

}  // namespace vestrel
