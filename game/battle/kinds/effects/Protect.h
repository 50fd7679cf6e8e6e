/*
 * Declares a protection whose length is one plain number, the same at every source level, which
 * also serves as its main effect amount.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Protects the target hero portrait for that many rounds.
class Protect : public CombatEffectKind<Protect> {
public:
  static constexpr std::string_view KIND = "Protect";

  static constexpr auto Fields() {
    // The quoted name is separate from the member, so renaming the member alone leaves the field's
    // name unchanged.
    return std::tuple{MakeField("_amountOfRounds", &Protect::_amountOfRounds)};
  }

  int amountOfRounds() const { return _amountOfRounds; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in Protect.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  // Two rounds unless the field is given another value.
  int _amountOfRounds = 2;
};

}  // namespace vestrel
