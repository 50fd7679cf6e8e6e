/*
 * Arms the target with an amount fixed at activation from the source's level; possibility and
 * usefulness place no limits on it.
 */
#include "game/battle/kinds/effects/Rebound.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int Rebound::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, _damage); }

void Rebound::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                             const CombatEffectFinished& finished) const {
  // An empty target arms nothing, yet Finish still runs.
  if (target) battle.ArmRebound(target, AtSourceLevel(battle, damage()));
  Finish(finished);
}

bool Rebound::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool Rebound::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
