/*
 * Runs the inherited discard only if the lucky card was drawn, and otherwise just finishes.
 */
#include "game/battle/kinds/effects/LuckyDrawDiscard.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int LuckyDrawDiscard::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void LuckyDrawDiscard::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                                      const CombatEffectFinished& finished) const {
  // The null check comes first, so drewCard is not asked about a missing card; with none set,
  // nothing is discarded.
  if (luckyDraw() != nullptr && battle.drewCard(luckyDraw())) {
    // The qualified call runs the base rule, which passes finished to the battle; running it here
    // as well would report the end twice.
    DiscardCards::ActivateEffect(battle, target, part, finished);
  } else {
    Finish(finished);
  }
}

bool LuckyDrawDiscard::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool LuckyDrawDiscard::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
