/*
 * Destroys a creature through the ordinary damage path, by dealing its whole current health as
 * true damage.
 */
#include "game/battle/kinds/effects/DestroyCreature.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

DestroyCreature::DestroyCreature() = default;
DestroyCreature::DestroyCreature(std::string name) : CombatEffectKind(std::move(name)) {}

int DestroyCreature::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void DestroyCreature::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                     const CombatEffectFinished& finished) const {
  // A target with 12 health left takes 12. Without a target nothing is dealt, but the effect still
  // finishes.
  if (target) battle.Damage(target, battle.currentHealth(target), EffectBattle::DamageKind::True);
  Finish(finished);
}

bool DestroyCreature::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool DestroyCreature::IsUseful(const EffectBattle& battle) const {
  // At the default threshold of 50, one own creature at half health or lower is enough.
  return battle.hasCreatureAtOrBelowHealthPercentage(Side::Own, isUsefulThreshold());
}

}  // namespace vestrel
