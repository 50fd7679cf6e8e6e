/*
 * Declares a destroying effect that other kinds can extend, with one content field that matters
 * only to the computer's choice and not to the damage.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// True damage equal to the target's current health.
class DestroyCreature : public CombatEffectKind<DestroyCreature> {
public:
  static constexpr std::string_view KIND = "DestroyCreature";

  DestroyCreature();

  static constexpr auto Fields() {
    return std::tuple{MakeField("_isUsefulThreshold", &DestroyCreature::_isUsefulThreshold)};
  }

  int isUsefulThreshold() const { return _isUsefulThreshold; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DestroyCreature.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

protected:
  // An extending kind passes its own tag here; the public constructor would name it
  // "DestroyCreature".
  explicit DestroyCreature(std::string name);

private:
  // A health percentage, with the limit itself included; it stays at 50 unless reading the content
  // changes it.
  int _isUsefulThreshold = 50;
};

}  // namespace vestrel
