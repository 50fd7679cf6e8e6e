/*
 * Turns the effect into an attack by the source creature, with vampiric healing chained behind the
 * hit. The finished callback travels along that chain: the attack passes it to the landing step,
 * which either hands it to the healing or finishes itself.
 */
#include "game/battle/kinds/effects/DealCombatDamage.h"

#include <spdlog/spdlog.h>
#include <utility>

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DealCombatDamage::GetMainEffectAmount(const Source* source) const { return SourceAttackPower(source); }

void DealCombatDamage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                                      const CombatEffectFinished& finished) const {
  if (!battle.hasSourceRecord() || !target) {
    spdlog::error("DealCombatDamage: needs an attacking creature and a target; nothing happens");
    Finish(finished);
    return;
  }
  // The landing step captures nothing and works on the battle it is given, so it holds no
  // reference to this call's locals if it runs later.
  battle.Attack(target, part, finished, [](EffectBattle& landed, bool damageWasDealt, Finished effectFinished) {
    // A vampire heals by what its hit took, once the hit has landed.
    if (damageWasDealt && landed.sourceHasVampirism() && landed.hasSide()) {
      // The healing takes over the callback; returning here keeps the moved-from one from being
      // used below.
      landed.ActivateVampirism(landed.sourceVampirismHealing(), std::move(effectFinished));
      return;
    }
    Finish(effectFinished);
  });
}

bool DealCombatDamage::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool DealCombatDamage::IsUseful(const EffectBattle& battle) const { return battle.attackIsUseful(); }

}  // namespace vestrel
