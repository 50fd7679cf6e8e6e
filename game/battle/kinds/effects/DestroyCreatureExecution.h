#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/DestroyCreature.h"

namespace vestrel {

// DestroyCreature capped for creatures outside the playable cards; its main amount is the health percentage an
// execution counter fires at.
class DestroyCreatureExecution : public CombatEffectKind<DestroyCreatureExecution, DestroyCreature> {
public:
  static constexpr std::string_view KIND = "DestroyCreatureExecution";
  // What a creature outside the playable cards takes instead of its whole health.
  static constexpr int MAX_ULMECATL_DAMAGE = 40;

  static constexpr auto Fields() {
    return std::tuple_cat(DestroyCreature::Fields(),
                          std::tuple{MakeField("_healthThreshold", &DestroyCreatureExecution::_healthThreshold)});
  }

  const LevelAmounts& healthThreshold() const { return _healthThreshold; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DestroyCreatureExecution.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _healthThreshold = ZeroLevelAmounts();
};

}  // namespace vestrel
