/*
 * Rewards a kill with one card; the target is judged at activation, so the damage must have landed
 * before this effect runs.
 */
#include "game/battle/kinds/effects/DrawCardOnKill.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DrawCardOnKill::GetMainEffectAmount(const Source* /*source*/) const { return 1; }

void DrawCardOnKill::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                    const CombatEffectFinished& finished) const {
  // A null target counts as a kill. Draw takes finished over, and the other branch runs it at
  // once.
  if (!target || battle.isDeadOrNull(target)) {
    battle.Draw(1, finished);
  } else {
    Finish(finished);
  }
}

bool DrawCardOnKill::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool DrawCardOnKill::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
