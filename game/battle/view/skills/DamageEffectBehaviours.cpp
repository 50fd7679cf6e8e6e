/*
 * Registers how damage, healing, energy and mana effects act, and where given whether they are
 * possible and useful. Amounts mostly come from a table read at the source card's level and are
 * applied through the target, the own hero or a side's controller. Most activations act at once
 * and then call Finish, while combat damage and percentage life loss pass the callback on to the
 * target. An eruption is the one effect here that leaves a function behind, stored on the enemy's
 * side to strike later.
 */
#include "game/battle/view/skills/DamageEffectBehaviours.h"

#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "engine/core/GameObject.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/view/skills/SkillSupport.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/battle/view/vfx/MagmaEruptionAnimation.h"
#include "game/general/SOLibrary.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

using namespace skills;

namespace {

// The fraction survives until the single rounding at the end: 30 percent of 45 is 13.5 when
// RoundProduct rounds it, where integer steps would already have cut it.
int PercentOf(int value, int percentage) {
  return Rounding::RoundProduct(static_cast<float>(value), static_cast<float>(percentage), 0.01f);
}

// Whether the own board has a living creature at or below the health percentage.
bool OwnCreatureAtOrBelow(const CardController* side, int percentage) {
  const Field* own = OwnField(side);
  return own != nullptr && own->HasCreatureAtOrBelowHealthPercentage(percentage);
}

// The enemy board is worth attacking for the source (also true without enemy creatures).
bool AttackUseful(const VestrelCard* source, const CardController* side) {
  // Without an enemy field or a battle record for the source there is nothing to compare, and the
  // answer is false.
  const Field* enemy = EnemyField(side);
  const CardBattleData* record = RecordOf(source);
  return enemy != nullptr && record != nullptr && enemy->IsAttackUseful(*record);
}

// The target resolves the blow and then runs the follow-up given here, which decides who completes
// the effect: the vampirism healing or Finish.
void DealCombatDamageOn(VestrelCard* source, IDamageable* target, CardController* side, ImpactParticle* impactParticle,
                        const Finished& finished) {
  // A skill without an attacking creature has no record to fight with, so it ends here and still
  // calls back; otherwise the effect would never complete.
  if (source == nullptr || source->cardBattleData() == nullptr || target == nullptr) {
    spdlog::error("DealCombatDamage: needs an attacking creature and a target; nothing happens");
    Finish(finished);
    return;
  }
  // The follow-up captures nothing and gets attacker, side and callback as arguments, so it does
  // not depend on this call's locals when it runs.
  target->TakeCombatDamage(*source, side, impactParticle, finished,
                           [](VestrelCard& attacker, CardController* attackerSide, Finished effectFinished,
                              bool damageWasDealt) {
                             const CardBattleData* record = attacker.cardBattleData();
                             const PassiveSkillSO* passive = record ? record->GetPassiveSkill() : nullptr;
                             // Healing needs a blow that dealt damage, a vampiric passive and a
                             // side to carry it out; if one is missing, the effect just finishes.
                             if (damageWasDealt && passive != nullptr && passive->isVampirism() && attackerSide) {
                               // The callback moves into the healing, so the return is needed: the
                               // Finish below would use a moved-from callback.
                               attackerSide->ActivateVampirism(attacker, record->GetVampirismHealingAmount(),
                                                               std::move(effectFinished));
                               return;
                             }
                             Finish(effectFinished);
                           });
}

int SpellDamageAmount(const DealSpellDamage& kind, const VestrelCard* source, const CardController* side) {
  int amount = CombatEffect::AmountAtLevel(SourceLevel(source), kind.damage());
  // The test is on the side's count of cards played this turn, not on the turn number: a damage of
  // 3 becomes 6 at a count of 1 and stays 3 at 0 or 2.
  if (kind.doubleOnFirstTurn() && side != nullptr && side->cardsPlayedThisTurn() == 1) amount *= 2;
  const CardSO* definition = source ? source->cardSO() : nullptr;
  // The null test comes first so that a source without a definition cannot match a library entry
  // that is null.
  if (definition != nullptr && definition == SOLibrary::iceShard()) {
    // Each ice shard counted this turn adds the base amount again: 2 damage at a count of 3 gives
    // 6. Without a side the result is 0.
    amount *= side ? side->iceShardCardsPlayedThisTurn() : 0;
  }
  return amount;
}

bool SpellDamageUseful(const DealSpellDamage& kind, const CardController* side) {
  const Field* own = OwnField(side);
  const Field* enemy = EnemyField(side);
  // At least one enemy creature must be without a magic barrier, whichever creatures the spell
  // then hits.
  if (enemy == nullptr || !enemy->HasCreatureWithoutMagicBarrier()) return false;
  // A spell on all creatures also strikes the own board, so the enemy must have more living ones:
  // 2 against 3 passes, 2 against 2 does not.
  if (kind.hitsAllCreatures() && LivingCount(own) >= LivingCount(enemy)) return false;
  // For a column spell some enemy creature must have no own creature in its column. A missing own
  // field refuses, as the columns cannot be compared.
  if (kind.hitsWholeColumn() && (own == nullptr || !enemy->HasCreatureWithoutAllyInColumn(*own))) return false;
  return true;
}

// The strike of an armed eruption: the amount read when it was armed, on the targets of its own
// rule for the arming side, drawn from that side's duel generator so both peers hit alike.
void Erupt(const MagmaEruption& kind, int amount, CardController* armingSide) {
  const TargetDefinition* definition = kind.targetDefinition();
  if (definition == nullptr) {
    spdlog::error("MagmaEruption: no target rule; the eruption hits nothing");
    return;
  }
  bool choice = false;
  // Targets are looked up when the eruption strikes, not when it was armed, so the board of that
  // moment counts. No source card is given, and the choice flag is not read afterwards because all
  // returned targets are hit.
  for (IDamageable* target : definition->GetPossibleTargets(armingSide, nullptr, true, choice)) {
    if (target != nullptr) target->TakeFixedDamage(amount, DamageType::SpellDamage);
  }
}

}  // namespace

void DamageEffectBehaviours::Install() {
  InstallKind<DealCombatDamage>(
      [](const CombatEffect&, VestrelCard* source, IDamageable* target, CardController* side,
         ImpactParticle* impactParticle,
         const Finished& finished) { DealCombatDamageOn(source, target, side, impactParticle, finished); },
      {},
      [](const CombatEffect&, VestrelCard* source, CardController* side) { return AttackUseful(source, side); });

  InstallKind<DealSpellDamage>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController* side, ImpactParticle*,
         const Finished& finished) {
        // A missing target takes no damage, but the callback below still runs.
        if (target != nullptr) {
          target->TakeFixedDamage(SpellDamageAmount(As<DealSpellDamage>(effect), source, side), DamageType::SpellDamage);
        }
        Finish(finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard*, CardController* side) {
        return SpellDamageUseful(As<DealSpellDamage>(effect), side);
      });

  // Shared by both destroy kinds: useful when an own living creature has health at or below the
  // threshold, such as 20 percent at a threshold of 25.
  const Question destroyUseful = [](const CombatEffect& effect, VestrelCard*, CardController* side) {
    return OwnCreatureAtOrBelow(side, As<DestroyCreature>(effect).isUsefulThreshold());
  };
  InstallKind<DestroyCreature>(
      [](const CombatEffect&, VestrelCard*, IDamageable* target, CardController*, ImpactParticle*,
         const Finished& finished) {
        // The kill is a hit for exactly the current health, so it takes the same damage path as
        // other hits.
        if (target != nullptr) target->TakeFixedDamage(target->currentHealth(), DamageType::TrueDamage);
        Finish(finished);
      },
      {}, destroyUseful);

  InstallKind<DestroyCreatureExecution>(
      [](const CombatEffect&, VestrelCard*, IDamageable* target, CardController*, ImpactParticle*,
         const Finished& finished) {
        if (target != nullptr) {
          // Full current health is the default and stays so for heroes and playable cards; only a
          // card that is not playable gets the constant in its place.
          int amount = target->currentHealth();
          // Creatures outside the playable cards (the ruins' guardian) take a fixed blow instead.
          if (const VestrelCard* card = CardTarget(target); card != nullptr && !SOLibrary::IsPlayable(card->cardSO())) {
            amount = DestroyCreatureExecution::MAX_ULMECATL_DAMAGE;
          }
          target->TakeFixedDamage(amount, DamageType::TrueDamage);
        }
        Finish(finished);
      },
      {}, destroyUseful);

  InstallKind<Mayhem>(
      [](const CombatEffect&, VestrelCard*, IDamageable* target, CardController*, ImpactParticle*,
         const Finished& finished) {
        // The creature is hit with its own attack power: one with 7 attack takes a hit of 7. A
        // target of another type is reported, a null one passes silently.
        if (VestrelCard* card = CardTarget(target)) {
          card->TakeFixedDamage(card->cardBattleData()->currentAttackPower(), DamageType::CombatDamage);
        } else if (target != nullptr) {
          SkipWrongTarget(Mayhem::KIND, "creature");
        }
        Finish(finished);
      },
      [](const CombatEffect&, VestrelCard*, CardController* side) {
        // One living enemy is enough, or two own creatures when the enemy has none.
        return LivingCount(EnemyField(side)) >= 1 || LivingCount(OwnField(side)) >= 2;
      },
      [](const CombatEffect&, VestrelCard*, CardController* side) {
        // A tie counts as useful. That includes 0 against 0, which the question above already
        // refuses.
        return LivingCount(EnemyField(side)) >= LivingCount(OwnField(side));
      });

  InstallKind<MagmaEruption>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable*, CardController* side,
         ImpactParticle* impactParticle, const Finished& finished) {
        CardController* enemy = side ? side->otherCardController() : nullptr;
        if (enemy != nullptr) {
          const auto& kind = As<MagmaEruption>(effect);
          // The amount is settled at arming, from the source's level at that time, so the later
          // strike needs no source card.
          const int amount = CombatEffect::AmountAtLevel(SourceLevel(source), kind.damage());
          // The cracks of the played effect wait on the enemy's board for the blast.
          MagmaEruptionAnimation* cracks =
              impactParticle != nullptr ? impactParticle->gameObject().GetComponent<MagmaEruptionAnimation>() : nullptr;
          // The strike runs after this activation has returned. It holds the amount by value but
          // the kind by reference and the side by pointer, so both must live until then. The
          // Finish below reports the arming, not the blast.
          enemy->SetMagmaEruptionActive([&kind, amount, side] { Erupt(kind, amount, side); }, cracks);
        }
        Finish(finished);
      },
      [](const CombatEffect&, VestrelCard*, CardController* side) {
        // A second eruption is refused while one is armed on the same enemy side.
        const CardController* enemy = side ? side->otherCardController() : nullptr;
        return enemy != nullptr && !enemy->IsMagmaEruptionActive();
      },
      [](const CombatEffect&, VestrelCard*, CardController* side) {
        // Useful when the own side has fewer living creatures and no energy left; an equal count
        // does not pass.
        return LivingCount(OwnField(side)) < LivingCount(EnemyField(side)) && OwnEnergy(side) == 0;
      });

  InstallKind<LoseLifePointsPercentage>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController*, ImpactParticle*,
         const Finished& finished) {
        if (target == nullptr) {
          Finish(finished);
          return;
        }
        // The target calls back itself, when its loss has landed.
        target->LoseHealthPercentage(
            CombatEffect::AmountAtLevel(SourceLevel(source), As<LoseLifePointsPercentage>(effect).percentages()),
            finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        const HeroAvatar* hero = OwnHero(side);
        if (hero == nullptr) return false;
        const int percentage =
            CombatEffect::AmountAtLevel(SourceLevel(source), As<LoseLifePointsPercentage>(effect).percentages());
        // The comparison is strict, so by this estimate the hero keeps at least 1 point. With a
        // maximum of 50 and 20 percent the loss is 10: 11 current points pass, 10 do not.
        return PercentOf(hero->maxLifePoints(), percentage) < hero->currentLifePoints();
      });

  InstallKind<Rebound>([](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController*,
                      ImpactParticle*, const Finished& finished) {
    if (target != nullptr) {
      // Only sets the amount on the target; no damage is dealt by this step.
      target->SetReboundDamage(CombatEffect::AmountAtLevel(SourceLevel(source), As<Rebound>(effect).damage()));
    }
    Finish(finished);
  });

  InstallKind<RestoreCombatHealth>(
      [](const CombatEffect&, VestrelCard* source, IDamageable* target, CardController*, ImpactParticle*,
         const Finished& finished) {
        // The source's attack is the amount healed: a creature with 6 attack restores up to 6
        // points.
        if (target != nullptr) target->RestoreHealth(SourceAttack(source), false);
        Finish(finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        const auto& kind = As<RestoreCombatHealth>(effect);
        // The kind has two forms. One that heals others looks for a weakened creature on the own
        // board, the self-healing one looks only at the source.
        if (!kind.selfHeal()) return OwnCreatureAtOrBelow(side, kind.isUsefulThreshold());
        const CardBattleData* record = RecordOf(source);
        // Only a negative turnsToLive goes on to the health test; a creature with a turn count of
        // 0 or more is not judged worth healing.
        if (record == nullptr || record->turnsToLive() >= 0) return false;
        return record->healthPercentage() <= kind.isUsefulThreshold();
      });

  InstallKind<RestoreFixedHealth>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController*, ImpactParticle*,
         const Finished& finished) {
        if (target != nullptr) {
          target->RestoreHealth(CombatEffect::AmountAtLevel(SourceLevel(source), As<RestoreFixedHealth>(effect).amounts()),
                                false);
        }
        Finish(finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard* source, CardController*) {
        // Judged by the source's own health, whatever target the effect is later given.
        return SourceHealthPercentage(source) <= As<RestoreFixedHealth>(effect).isUsefulThreshold();
      });

  InstallKind<RestoreHealthPercentage>(
      [](const CombatEffect& effect, VestrelCard*, IDamageable* target, CardController*, ImpactParticle*,
         const Finished& finished) {
        if (target != nullptr) {
          // Multiplying before scaling keeps the fraction: 45 maximum health at 30 percent gives
          // 1350, then 13.5 for the rounding.
          const int product = target->maxHealth() * As<RestoreHealthPercentage>(effect).percentage();
          target->RestoreHealth(Rounding::RoundProduct(static_cast<float>(product), 0.01f), true);
        }
        Finish(finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard* source, CardController*) {
        // Useful when the whole heal fits: 70 percent health plus 30 passes, 71 plus 30 does not.
        return SourceHealthPercentage(source) + As<RestoreHealthPercentage>(effect).percentage() <= 100;
      });

  InstallKind<RestoreEnergy>(
      [](const CombatEffect& effect, VestrelCard*, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        // Without a hero nothing is added, yet the effect still completes.
        if (HeroAvatar* hero = OwnHero(side)) hero->AddEnergy(As<RestoreEnergy>(effect).amount(), true);
        Finish(finished);
      },
      [](const CombatEffect&, VestrelCard*, CardController* side) { return side != nullptr && side->avatarAvailable(); },
      [](const CombatEffect& effect, VestrelCard*, CardController* side) {
        // Energy above the maximum would be wasted, so the gain must fit; landing exactly on the
        // maximum passes.
        return OwnEnergy(side) + As<RestoreEnergy>(effect).amount() <= CombatSettings::maxEnergy();
      });

  InstallKind<RestoreMana>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        if (HeroAvatar* hero = OwnHero(side)) {
          hero->AddMana(CombatEffect::AmountAtLevel(SourceLevel(source), As<RestoreMana>(effect).amounts()), true);
        }
        Finish(finished);
      },
      [](const CombatEffect&, VestrelCard*, CardController* side) { return side != nullptr && side->avatarAvailable(); },
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        const auto& kind = As<RestoreMana>(effect);
        const int amount = CombatEffect::AmountAtLevel(SourceLevel(source), kind.amounts());
        // Both limits must hold. With a maximum of 10, an amount of 3 and a threshold of 5, 5 mana
        // passes, while 6 would fit but is above the threshold.
        return OwnMana(side) + amount <= CombatSettings::maxMana() && OwnMana(side) <= kind.isUsefulThreshold();
      });

  InstallKind<ManaAbsorption>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController* side, ImpactParticle*,
         const Finished& finished) {
        const VestrelCard* card = CardTarget(target);
        HeroAvatar* hero = OwnHero(side);
        // The target is judged before the hero: a wrong target is reported, a missing hero just
        // gains nothing.
        if (card == nullptr || card->cardSO() == nullptr) {
          SkipWrongTarget(ManaAbsorption::KIND, "card");
        } else if (hero != nullptr) {
          // The gain is the level's amount plus the target card's own mana cost, so an amount of 1
          // on a card costing 4 gives 5.
          hero->AddMana(CombatEffect::AmountAtLevel(SourceLevel(source), As<ManaAbsorption>(effect).amounts()) +
                            card->cardSO()->manaCost(),
                        true);
        }
        Finish(finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard*, CardController* side) {
        return OwnMana(side) <= As<ManaAbsorption>(effect).isUsefulThreshold();
      });

  InstallKind<ManaTransfer>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        if (HeroAvatar* hero = OwnHero(side)) {
          const int rate = CombatEffect::AmountAtLevel(SourceLevel(source), As<ManaTransfer>(effect).effectAmounts());
          // Mana must be read before it is removed, since the energy is worked out from it. All of
          // it is taken and the division drops the rest: 7 mana at a rate of 3 gives 2 energy.
          const int mana = hero->mana();
          hero->RemoveMana(mana);
          // A rate of 0 takes the mana and gives nothing.
          hero->AddEnergy(rate == 0 ? 0 : mana / rate, true);
        }
        Finish(finished);
      },
      {},
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        // Useful from the first full point of energy on: a rate of 3 needs at least 3 mana.
        return OwnMana(side) >= CombatEffect::AmountAtLevel(SourceLevel(source), As<ManaTransfer>(effect).effectAmounts());
      });

  InstallKind<ManaShield>([](const CombatEffect& effect, VestrelCard* source, IDamageable*, CardController* side,
                         ImpactParticle* impactParticle, const Finished& finished) {
    // The effect is complete once the defense has started; it does not wait for the defense to
    // end.
    if (side != nullptr) {
      side->StartManaDefense(CombatEffect::AmountAtLevel(SourceLevel(source), As<ManaShield>(effect).effectAmounts()),
                             impactParticle);
    }
    Finish(finished);
  });

  // A cost percentage of 0 stands for no pact, so the effect is possible only while none is set.
  // It is judged useful while the own field holds no creatures.
  InstallKind<DarkPact>(
      [](const CombatEffect& effect, VestrelCard* source, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        if (side != nullptr) {
          side->SetDarkPactCostPercentage(CombatEffect::AmountAtLevel(SourceLevel(source), As<DarkPact>(effect).amounts()));
        }
        Finish(finished);
      },
      [](const CombatEffect&, VestrelCard*, CardController* side) { return side != nullptr && side->darkPactCostPct() == 0; },
      [](const CombatEffect&, VestrelCard*, CardController* side) { return !HoldsCreatures(OwnField(side)); });
}

}  // namespace vestrel
