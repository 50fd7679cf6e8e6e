/*
 * Brings a creature back from the graveyard with health taken from the source's level. The summon
 * method selects which creatures qualify, and the same setting decides possibility and usefulness,
 * so a new method needs a case in all three switches. Completion is handed to the battle once a
 * summon starts.
 */
#include "game/battle/kinds/effects/SummonCreatureFromGY.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int SummonCreatureFromGY::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _healthOnRevive);
}

void SummonCreatureFromGY::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                          const CombatEffectFinished& finished) const {
  if (!battle.hasSide()) {
    Finish(finished);
    return;
  }
  const int health = AtSourceLevel(battle, healthOnRevive());
  switch (summonMethod()) {
    case SummonMethod::LastDestroyed:
      // The battle receives finished here, so the case returns instead of reaching the Finish
      // below.
      battle.SummonFromGraveyard(EffectBattle::Summon::LastDestroyed, health, turnsToLive(), finished);
      return;
    case SummonMethod::ChooseAny:
      battle.SummonFromGraveyard(EffectBattle::Summon::Any, health, turnsToLive(), finished);
      return;
    case SummonMethod::UndeadCreature:
      battle.SummonFromGraveyard(EffectBattle::Summon::Undead, health, turnsToLive(), finished);
      return;
  }
  // Reached only by a value outside the three cases, so the caller is still answered.
  Finish(finished);
}

bool SummonCreatureFromGY::IsPossible(const EffectBattle& battle) const {
  switch (summonMethod()) {
    case SummonMethod::LastDestroyed:
      // Unlike the other two methods, this checks neither the graveyard nor free slots.
      return true;
    case SummonMethod::ChooseAny:
      return battle.graveyardHoldsCreatures() && !battle.creatureSlotsFull();
    case SummonMethod::UndeadCreature:
      return battle.graveyardHoldsUndead() && !battle.creatureSlotsFull();
  }
  return false;
}

bool SummonCreatureFromGY::IsUseful(const EffectBattle& battle) const {
  switch (summonMethod()) {
    case SummonMethod::LastDestroyed:
      return true;
    case SummonMethod::ChooseAny:
      // A creature that lives one turn also needs energy left: at 0 energy it is not useful, while
      // a life of 2 ignores energy.
      return !battle.holdsCreatures(Side::Own) && (turnsToLive() != 1 || battle.energy() > 0);
    case SummonMethod::UndeadCreature:
      return battle.livingCount(Side::Own) < 2;
  }
  return false;
}

}  // namespace vestrel
