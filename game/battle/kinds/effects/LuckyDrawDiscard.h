#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/DiscardCards.h"
#include "game/content/AssetReference.h"

namespace vestrel {

class CardSO;

// As DiscardCards, only when the side's latest draw brought the lucky card into its hand.
class LuckyDrawDiscard : public CombatEffectKind<LuckyDrawDiscard, DiscardCards> {
public:
  static constexpr std::string_view KIND = "LuckyDrawDiscard";

  static constexpr auto Fields() {
    return std::tuple_cat(DiscardCards::Fields(), std::tuple{MakeField("_luckyDraw", &LuckyDrawDiscard::_luckyDraw)});
  }

  // None until references are resolved, and for a name nothing has.
  const CardSO* luckyDraw() const { return _luckyDraw.get(); }
  const std::string& luckyDrawName() const { return _luckyDraw.name(); }

  int GetMainEffectAmount(const Source* source) const override;

  // The battle rule, in LuckyDrawDiscard.cpp.
  void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override;
  bool IsPossible(const EffectBattle& battle) const override;
  bool IsUseful(const EffectBattle& battle) const override;

private:
  AssetReference<CardSO> _luckyDraw;
};

}  // namespace vestrel
