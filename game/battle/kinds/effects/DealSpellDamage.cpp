#include "game/battle/kinds/effects/DealSpellDamage.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

namespace {

// The amount at the source's level, doubled on the side's first card of the turn when set; an ice
// shard's is multiplied by the ice shards the side played this turn.
int SpellDamageAmount(const DealSpellDamage& kind, const EffectBattle& battle) {
  int amount = AtSourceLevel(battle, kind.damage());
  if (kind.doubleOnFirstTurn() && battle.hasSide() && battle.cardsPlayedThisTurn() == 1) amount *= 2;
  if (battle.sourceIsIceShard()) amount *= battle.hasSide() ? battle.iceShardsPlayedThisTurn() : 0;
  return amount;
}

}  // namespace

int DealSpellDamage::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, _damage); }

void DealSpellDamage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                     const CombatEffectFinished& finished) const {
  if (target) battle.Damage(target, SpellDamageAmount(*this, battle), EffectBattle::DamageKind::Spell);
  Finish(finished);
}

bool DealSpellDamage::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool DealSpellDamage::IsUseful(const EffectBattle& battle) const {
  if (!battle.enemyHasCreatureWithoutMagicBarrier()) return false;
  if (hitsAllCreatures() && battle.livingCount(Side::Own) >= battle.livingCount(Side::Enemy)) return false;
  if (hitsWholeColumn() && !battle.enemyHasCreatureWithoutAllyInColumn()) return false;
  return true;
}

}  // namespace vestrel
