/*
 * Holds the tunable values of a graveyard summon and lists them in one table of content keys and
 * member pointers, while the overrides that act on them are const and so leave the definition
 * unchanged during battle.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Brings a creature back from the own graveyard with the health at the source's level (0 keeps the card's own).
class SummonCreatureFromGY : public CombatEffectKind<SummonCreatureFromGY> {
public:
  static constexpr std::string_view KIND = "SummonCreatureFromGY";

  // Which creature comes back.
  enum class SummonMethod { LastDestroyed = 0, ChooseAny = 1, UndeadCreature = 2 };
  // Bounds the raw number before it counts as a SummonMethod: 2 passes, 3 and -1 fail. A new
  // enumerator needs the upper bound raised, or its number is refused.
  static bool IsValidSummonMethod(int value) { return value >= 0 && value <= 2; }

  // Only the third entry carries a check, because an int outside the enumerators converts to the
  // enum without any error.
  static constexpr auto Fields() {
    return std::tuple{MakeField("_healthOnRevive", &SummonCreatureFromGY::_healthOnRevive),
                      MakeField("_turnsToLive", &SummonCreatureFromGY::_turnsToLive),
                      MakeField("_summonMethod", &SummonCreatureFromGY::_summonMethod, &IsValidSummonMethod)};
  }

  const LevelAmounts& healthOnRevive() const { return _healthOnRevive; }
  int turnsToLive() const { return _turnsToLive; }
  SummonMethod summonMethod() const { return _summonMethod; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in SummonCreatureFromGY.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;
  bool ReadsSource() const override { return true; }

private:
  LevelAmounts _healthOnRevive = ZeroLevelAmounts();
  int _turnsToLive = 0;
  // Has the value 0, which the validator also accepts.
  SummonMethod _summonMethod = SummonMethod::LastDestroyed;
};

}  // namespace vestrel
