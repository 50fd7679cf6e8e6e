/*
 * Freezes a creature through OnCreature, so a hero among the targets is passed over and finished
 * still runs.
 */
#include "game/battle/kinds/effects/Freeze.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int Freeze::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void Freeze::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                            const CombatEffectFinished& finished) const {
  OnCreature(KIND, battle, target, finished, [&] { battle.Freeze(target, part); });
}

// Neither test looks at the battle, so an already frozen creature does not rule the effect out.
bool Freeze::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool Freeze::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
