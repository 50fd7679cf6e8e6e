#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Enrages the target: its attack rises by the fixed bonus of the source's level.
class Enrage : public CombatEffectKind<Enrage> {
public:
  static constexpr std::string_view KIND = "Enrage";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_isUsefulEnergyThreshold", &Enrage::_isUsefulEnergyThreshold)};
  }

  int isUsefulEnergyThreshold() const { return _isUsefulEnergyThreshold; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Enrage.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  // The attack bonus by level - 1; fixed in code, not set on the assets.
  static constexpr std::array<std::int32_t, 10> ATTACK_BONUS{2, 3, 4, 5, 7, 8, 9, 10, 11, 12};

  int _isUsefulEnergyThreshold = 2;
};

}  // namespace vestrel
