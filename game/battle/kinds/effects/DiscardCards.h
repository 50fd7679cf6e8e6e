/*
 * Holds the settings of a hand discard, which the rule reads through the accessors and a derived
 * kind can reuse for a discard of its own.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// The side discards that many cards from its hand.
class DiscardCards : public CombatEffectKind<DiscardCards> {
public:
  static constexpr std::string_view KIND = "DiscardCards";

  DiscardCards();

  static constexpr auto Fields() {
    return std::tuple{MakeField("_amount", &DiscardCards::_amount),
                      MakeField("_randomOrder", &DiscardCards::_randomOrder),
                      MakeField("_isUsefulThreshold", &DiscardCards::_isUsefulThreshold)};
  }

  int amount() const { return _amount; }
  bool randomOrder() const { return _randomOrder; }
  int isUsefulThreshold() const { return _isUsefulThreshold; }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in DiscardCards.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

protected:
  // Lets a derived kind hand its own name to the base, while outside code is left with the default
  // constructor.
  explicit DiscardCards(std::string name);

private:
  // At 0 the battle is asked to discard no cards.
  int _amount = 0;
  bool _randomOrder = false;
  // Largest own hand at which the effect still counts as useful: with 2, a hand of 2 passes and a
  // hand of 3 does not.
  int _isUsefulThreshold = 2;
};

}  // namespace vestrel
