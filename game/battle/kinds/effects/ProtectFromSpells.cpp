/*
 * Delegates the creature check and the completion call to OnCreature, supplying just the
 * protecting step.
 */
#include "game/battle/kinds/effects/ProtectFromSpells.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int ProtectFromSpells::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void ProtectFromSpells::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                                       const CombatEffectFinished& finished) const {
  // OnCreature receives finished, so Finish is not called here. The lambda captures by reference
  // and must not outlive this call.
  OnCreature(KIND, battle, target, finished, [&] { battle.ProtectFromSpells(target, part); });
}

bool ProtectFromSpells::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool ProtectFromSpells::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
