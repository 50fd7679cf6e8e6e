/*
 * Turns a creature's own attack against it as combat damage; the target is chosen elsewhere, and
 * possibility and usefulness depend on living counts alone.
 */
#include "game/battle/kinds/effects/Mayhem.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int Mayhem::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void Mayhem::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                            const CombatEffectFinished& finished) const {
  // An empty target passes silently to Finish; only a target that is set but is no card is
  // reported.
  if (battle.isCard(target)) {
    battle.Damage(target, battle.attackOf(target), EffectBattle::DamageKind::Combat);
  } else if (target) {
    SkipWrongTarget(KIND, "creature");
  }
  Finish(finished);
}

bool Mayhem::IsPossible(const EffectBattle& battle) const {
  return battle.livingCount(Side::Enemy) >= 1 || battle.livingCount(Side::Own) >= 2;
}

bool Mayhem::IsUseful(const EffectBattle& battle) const {
  // A tie counts as useful, as with 2 against 2.
  return battle.livingCount(Side::Enemy) >= battle.livingCount(Side::Own);
}

}  // namespace vestrel
