#include "game/battle/kinds/effects/MagmaEruption.h"

#include <spdlog/spdlog.h>

#include "game/battle/kinds/effects/EffectSupport.h"
#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

using namespace effects;

namespace {

// The strike of an armed eruption: the amount read when it was armed, on the targets of the kind's
// own rule for the arming side, drawn from that side's duel generator so both peers hit alike.
void Erupt(const MagmaEruption& kind, EffectBattle& armingSide, int amount) {
  const TargetDefinition* definition = kind.targetDefinition();
  if (definition == nullptr) {
    spdlog::error("MagmaEruption: no target rule; the eruption hits nothing");
    return;
  }
  bool choice = false;
  for (const EffectTarget target : definition->GetPossibleTargets(armingSide, true, choice)) {
    if (target) armingSide.Damage(target, amount, EffectBattle::DamageKind::Spell);
  }
}

}  // namespace

int MagmaEruption::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, _damage); }

void MagmaEruption::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart part,
                                   const CombatEffectFinished& finished) const {
  if (battle.hasOtherSide()) {
    const int amount = AtSourceLevel(battle, damage());
    // The amount is read now; the blast hits the targets of the kind's own rule when it goes off.
    battle.ArmEruption(part, [this, amount](EffectBattle& armingSide) { Erupt(*this, armingSide, amount); });
  }
  Finish(finished);
}

bool MagmaEruption::IsPossible(const EffectBattle& battle) const {
  return battle.hasOtherSide() && !battle.eruptionArmedAgainstEnemy();
}

bool MagmaEruption::IsUseful(const EffectBattle& battle) const {
  return battle.livingCount(Side::Own) < battle.livingCount(Side::Enemy) && battle.energy() == 0;
}

}  // namespace vestrel
