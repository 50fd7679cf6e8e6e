#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Spell damage of the amount at the source's level, doubled on the side's first card of the turn when set; the
// last two flags only shape usefulness.
class DealSpellDamage : public CombatEffectKind<DealSpellDamage> {
public:
  static constexpr std::string_view KIND = "DealSpellDamage";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_damage", &DealSpellDamage::_damage),
                      MakeField("_doubleOnFirstTurn", &DealSpellDamage::_doubleOnFirstTurn),
                      MakeField("_hitsAllCreatures", &DealSpellDamage::_hitsAllCreatures),
                      MakeField("_hitsWholeColumn", &DealSpellDamage::_hitsWholeColumn)};
  }

  const LevelAmounts& damage() const { return _damage; }
  bool doubleOnFirstTurn() const { return _doubleOnFirstTurn; }
  bool hitsAllCreatures() const { return _hitsAllCreatures; }
  bool hitsWholeColumn() const { return _hitsWholeColumn; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DealSpellDamage.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _damage = ZeroLevelAmounts();
  bool _doubleOnFirstTurn = false;
  bool _hitsAllCreatures = false;
  bool _hitsWholeColumn = false;
};

}  // namespace vestrel
