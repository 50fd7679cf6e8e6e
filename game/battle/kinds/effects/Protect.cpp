/*
 * Passes a fixed number of rounds to the battle for a hero target; the amount does not depend on
 * the source.
 */
#include "game/battle/kinds/effects/Protect.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int Protect::GetMainEffectAmount(const Source* /*source*/) const { return amountOfRounds(); }

void Protect::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                             const CombatEffectFinished& finished) const {
  // An empty target does nothing, while a set target of another sort is reported as wrong; both
  // still finish.
  if (battle.isHero(target)) {
    battle.ProtectHero(target, amountOfRounds(), part);
  } else if (target) {
    SkipWrongTarget(KIND, "hero portrait");
  }
  Finish(finished);
}

bool Protect::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool Protect::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
