/*
 * Supplies the activation step for combat damage, spell damage, hero protection and rebound.
 * Install builds one Behaviour per kind and registers it under the effect class's KIND. Spell
 * damage, protection and rebound do their work and call finished before returning, whereas combat
 * damage hands finished to the target, which may end the hit later.
 */
#include "game/combat/CombatEffectBehaviours.h"

#include <spdlog/spdlog.h>

#include "game/cards/CardBattleData.h"
#include "game/combat/CardController.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/VestrelCard.h"
#include "game/combat/effects/DealCombatDamage.h"
#include "game/combat/effects/DealSpellDamage.h"
#include "game/combat/effects/Protect.h"
#include "game/combat/effects/Rebound.h"
#include "game/general/SOLibrary.h"

namespace vestrel {

namespace {

// A missing source or a source without a record counts as level 0, so callers can scale an amount
// without checking first.
int SourceLevel(const VestrelCard* source) {
  const CardBattleData* record = source ? source->cardBattleData() : nullptr;
  return record ? record->level() : 0;
}

}  // namespace

void CombatEffectBehaviours::Install() {
  CombatEffect::Behaviour combatDamage;
  combatDamage.activate = [](const CombatEffect&, VestrelCard* source, IDamageable* target, CardController* side,
                             ImpactParticle*, const CombatEffect::CombatEffectFinished& finished) {
    // Combat damage needs the attacker's record, so incomplete input ends here; finished still
    // runs so that whoever waits for the effect can go on.
    if (source == nullptr || source->cardBattleData() == nullptr || target == nullptr) {
      spdlog::error("DealCombatDamage: needs an attacking creature and a target; nothing happens");
      if (finished) finished();
      return;
    }
    target->TakeCombatDamage(*source, side, finished,
                             [](VestrelCard&, CardController*, IDamageable::CombatEffectFinished effectFinished, bool) {
                               // This hook adds no step of its own to the hit: it passes straight
                               // on to the completion it was given.
                               if (effectFinished) effectFinished();
                             });
  };
  CombatEffect::SetBehaviour(DealCombatDamage::KIND, std::move(combatDamage));

  CombatEffect::Behaviour spellDamage;
  spellDamage.activate = [](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController* side,
                            ImpactParticle*, const CombatEffect::CombatEffectFinished& finished) {
    // The cast relies on this lambda being registered under DealSpellDamage::KIND only.
    const auto& kind = static_cast<const DealSpellDamage&>(effect);
    int damage = CombatEffect::AmountAtLevel(SourceLevel(source), kind.damage());
    // The null test on cardSO keeps a card without a definition from matching an absent library
    // entry. An amount of 4 with 3 such cards counted this turn becomes 12.
    if (source != nullptr && side != nullptr && source->cardSO() != nullptr && source->cardSO() == SOLibrary::iceShard()) {
      damage *= side->iceShardCardsPlayedThisTurn();
    }
    // Doubling depends on the side's count of played cards being exactly 1, and comes after the
    // multiplication above.
    if (kind.doubleOnFirstTurn() && side != nullptr && side->cardsPlayedThisTurn() == 1) damage *= 2;
    if (target != nullptr) target->TakeFixedDamage(damage, DamageType::SpellDamage);
    if (finished) finished();
  };
  CombatEffect::SetBehaviour(DealSpellDamage::KIND, std::move(spellDamage));

  CombatEffect::Behaviour protect;
  protect.activate = [](const CombatEffect& effect, VestrelCard*, IDamageable* target, CardController*, ImpactParticle*,
                        const CombatEffect::CombatEffectFinished& finished) {
    // Only a hero portrait can hold protection; another target, or none, is logged and the effect
    // still finishes.
    if (auto* avatar = dynamic_cast<HeroAvatar*>(target)) {
      avatar->SetProtectionActive(static_cast<const Protect&>(effect).amountOfRounds());
    } else {
      spdlog::error("Protect: the target is no hero portrait; it is skipped");
    }
    if (finished) finished();
  };
  CombatEffect::SetBehaviour(Protect::KIND, std::move(protect));

  CombatEffect::Behaviour rebound;
  rebound.activate = [](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController*,
                        ImpactParticle*, const CombatEffect::CombatEffectFinished& finished) {
    if (target != nullptr) {
      // The amount is fixed when the rebound is armed, from the source's level at that moment.
      target->SetReboundDamage(CombatEffect::AmountAtLevel(SourceLevel(source), static_cast<const Rebound&>(effect).damage()));
    }
    if (finished) finished();
  };
  CombatEffect::SetBehaviour(Rebound::KIND, std::move(rebound));
}

}  // namespace vestrel
