/*
 * Raises a creature's guard, and decides partly by chance whether doing so is worthwhile.
 */
#include "game/battle/kinds/effects/Guard.h"

#include "game/battle/kinds/effects/EffectSupport.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

using namespace effects;

int Guard::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void Guard::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                           const CombatEffectFinished& finished) const {
  OnCreature(KIND, battle, target, finished, [&] { battle.SetGuard(target, part); });
}

bool Guard::IsPossible(const EffectBattle& battle) const {
  return !battle.hasSourceRecord() || !battle.sourceDefending();
}

bool Guard::IsUseful(const EffectBattle& battle) const {
  // A recorded source with a turn count of 0 or more is turned down; a negative count goes on to
  // the next checks.
  if (battle.hasSourceRecord() && battle.sourceTurnsToLive() >= 0) return false;
  if (!battle.hasHero() || !battle.heroShown()) return true;
  // Draws a new number on each call, so two calls in the same state can disagree.
  return RandomSource::Shared().Range(0.0f, 100.0f) < static_cast<float>(isUsefulChance());
}

}  // namespace vestrel
