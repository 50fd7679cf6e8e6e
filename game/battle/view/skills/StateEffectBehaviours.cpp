/*
 * Registers what the state-changing effects do to their target, when they are possible and when
 * the computer finds them useful. Most activations pass through OnCreature, which narrows the
 * target to a card view with a record, applies the change and then reports the end. The effects
 * that make a creature use a library skill go through InvokeFree, which queues the skill on the
 * record and starts it through a controller. The questions read the source's record and the two
 * boards and change nothing.
 */
#include "game/battle/view/skills/StateEffectBehaviours.h"

#include <type_traits>

#include <spdlog/spdlog.h>

#include "game/cards/Utilities.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/view/skills/SkillSupport.h"
#include "game/general/SOLibrary.h"

namespace vestrel {

using namespace skills;

namespace {

// An effect on a creature card view; any other target is skipped (logged).
// A change that takes the effect part keeps it as the state's mark.
template <typename Kind, typename Change>
Activation OnCreature(Change change) {
  // The change is captured by value because the stored behaviour outlives the Install call that
  // made it.
  return [change](const CombatEffect& effect, VestrelCard* source, IDamageable* target, CardController* side,
                  ImpactParticle* impactParticle, const Finished& finished) {
    if (VestrelCard* card = CardTarget(target)) {
      // Chosen at compile time by the change's parameter list: the one for Enrage takes five
      // parameters and receives the particle, the one for RemoveEnrage takes four and never sees
      // it.
      if constexpr (std::is_invocable_v<Change, const Kind&, VestrelCard*, VestrelCard&, CardController*, ImpactParticle*>) {
        change(As<Kind>(effect), source, *card, side, impactParticle);
      } else {
        change(As<Kind>(effect), source, *card, side);
      }
    } else if (dynamic_cast<HeroAvatar*>(target) != nullptr) {
      // The attacked ones a counter reacts to may include the hero: a creature's state passes it
      // over, as the rules expect.
      spdlog::debug("Combat effect \"{}\" acts on creatures only; the hero among the targets is passed over", Kind::KIND);
    } else if (target != nullptr) {
      // A null target gets no log line; only an existing target of another type does.
      SkipWrongTarget(Kind::KIND, "creature");
    }
    // Reached for skipped targets too, so a caller waiting for the effect to end is not left
    // hanging.
    Finish(finished);
  };
}

// The creature uses the library skill at once and for free, through its own side's sequence.
void InvokeFree(VestrelCard& creature, const ActiveSkillSO* skill, CardController* side) {
  // The creature may stand on the other board, so its own controller comes first; the acting side
  // is only the fallback.
  CardController* owner = creature.assignedCardController() ? creature.assignedCardController() : side;
  if (skill == nullptr || owner == nullptr) return;
  // Queue first, then activate: the activation call names the creature but not the skill, so the
  // skill has to be on the record by then.
  creature.cardBattleData()->AddSkillToExecute(skill);
  owner->ActivateCreatureSkill(creature, false);
}

// False without a source record, so an effect used without a creature is never rated useful
// through this check.
bool AttackUseful(const VestrelCard* source, const CardController* side) {
  const Field* enemy = EnemyField(side);
  const CardBattleData* record = RecordOf(source);
  return enemy != nullptr && record != nullptr && enemy->IsAttackUseful(*record);
}

}  // namespace

void StateEffectBehaviours::Install() {
  InstallKind<Enrage>(
      OnCreature<Enrage>([](const Enrage& kind, VestrelCard* source, VestrelCard& card, CardController*,
                            ImpactParticle* mark) {
        // Without a source record the facts are empty, and the amount is worked out from level 0.
        const CombatEffect::Source facts = SourceOf(source);
        card.SetEnraged(kind.GetMainEffectAmount(&facts), mark);
      }),
      [](const CombatEffect&, VestrelCard* source, CardController*) {
        const CardBattleData* record = RecordOf(source);
        // A missing record counts as not enraged, so a skill without a source creature stays
        // possible.
        return record == nullptr || !record->enraged();
      },
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        // The threshold is inclusive: with a threshold of 3, an energy of 3 passes and 2 does not.
        return AttackUseful(source, side) && OwnEnergy(side) >= As<Enrage>(effect).isUsefulEnergyThreshold();
      });

  InstallKind<RemoveEnrage>(
      OnCreature<RemoveEnrage>([](const RemoveEnrage&, VestrelCard*, VestrelCard& card, CardController*) {
        card.RemoveEnraged();
      }),
      [](const CombatEffect&, VestrelCard* source, CardController*) {
        const CardBattleData* record = RecordOf(source);
        // The default is the reverse of Enrage: without a record there is nothing to remove, so
        // the answer is no.
        return record != nullptr && record->enraged();
      });

  InstallKind<InvokeEnrage>(
      OnCreature<InvokeEnrage>([](const InvokeEnrage&, VestrelCard*, VestrelCard& card, CardController* side) {
        InvokeFree(card, SOLibrary::enrage(), side);
      }),
      [](const CombatEffect&, VestrelCard*, CardController* side) {
        const Field* own = OwnField(side);
        const Field* enemy = EnemyField(side);
        // One creature that is not enraged, on either board, is enough.
        return (own != nullptr && own->HasCreatureNotEnraged()) || (enemy != nullptr && enemy->HasCreatureNotEnraged());
      });

  InstallKind<Guard>(
      OnCreature<Guard>([](const Guard&, VestrelCard*, VestrelCard& card, CardController*, ImpactParticle* mark) {
        card.SetGuardActive(mark);
      }),
      [](const CombatEffect&, VestrelCard* source, CardController*) {
        const CardBattleData* record = RecordOf(source);
        return record == nullptr || !record->defendActive();
      },
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        const CardBattleData* record = RecordOf(source);
        // Zero counts as a limited life as well; only a negative turnsToLive goes on to the checks
        // below.
        if (record != nullptr && record->turnsToLive() >= 0) return false;
        const HeroAvatar* hero = OwnHero(side);
        // With no portrait on show the answer is yes and no random roll is taken.
        if (hero == nullptr || !hero->isShown()) return true;
        // Strictly below: a roll equal to the chance answers no.
        return Utilities::GetRandomRoll() < static_cast<float>(As<Guard>(effect).isUsefulChance());
      });

  InstallKind<InvokeDefend>(
      OnCreature<InvokeDefend>([](const InvokeDefend&, VestrelCard*, VestrelCard& card, CardController* side) {
        // Tested before queueing, so a creature that already defends does not get the skill again.
        // The record is present because OnCreature has checked it.
        if (!card.cardBattleData()->defendActive()) InvokeFree(card, SOLibrary::defend(), side);
      }),
      [](const CombatEffect&, VestrelCard*, CardController* side) {
        // Only the own board counts here, while InvokeEnrage looks at both.
        const Field* own = OwnField(side);
        return own != nullptr && own->HasCreatureNotDefending();
      });

  InstallKind<Freeze>(OnCreature<Freeze>([](const Freeze&, VestrelCard*, VestrelCard& card, CardController*,
                                            ImpactParticle* mark) { card.Freeze(mark); }));

  InstallKind<Silence>(
      OnCreature<Silence>([](const Silence& kind, VestrelCard*, VestrelCard& card, CardController*) {
        card.SetSilenced(kind.isSpell());
      }),
      [](const CombatEffect& effect, VestrelCard* source, CardController* side) {
        // This flag answers before the boards are looked at, so the skill is possible even when
        // both are empty.
        if (As<Silence>(effect).isAlwaysPossible()) return true;
        const Field* own = OwnField(side);
        const Field* enemy = EnemyField(side);
        return (enemy != nullptr && enemy->HasCreatureNotSilenced(source)) ||
               (own != nullptr && own->HasCreatureNotSilenced(source));
      },
      [](const CombatEffect& effect, VestrelCard*, CardController* side) {
        // Narrower than the possible check: own creatures can make silencing possible, but only an
        // enemy one makes it useful.
        const Field* enemy = EnemyField(side);
        return enemy != nullptr && enemy->HasCreatureWhereSilencingIsUseful() &&
               OwnEnergy(side) >= As<Silence>(effect).isUsefulEnergyThreshold();
      });

  InstallKind<IgnoreSkill>(OnCreature<IgnoreSkill>([](const IgnoreSkill&, VestrelCard*, VestrelCard& card, CardController*) {
    card.SetSkillIgnored();
  }));

  InstallKind<ProtectFromSpells>(
      OnCreature<ProtectFromSpells>([](const ProtectFromSpells&, VestrelCard*, VestrelCard& card, CardController*,
                                       ImpactParticle* mark) { card.ProtectFromSpells(mark); }));

  // The target is a portrait, which OnCreature would pass over, so this behaviour does its own
  // type check and its own finish call.
  InstallKind<Protect>([](const CombatEffect& effect, VestrelCard*, IDamageable* target, CardController*,
                          ImpactParticle* impactParticle, const Finished& finished) {
    if (auto* hero = dynamic_cast<HeroAvatar*>(target)) {
      hero->SetProtectionActive(As<Protect>(effect).amountOfRounds(), impactParticle);
    } else if (target != nullptr) {
      SkipWrongTarget(Protect::KIND, "hero portrait");
    }
    Finish(finished);
  });

  InstallKind<FreeSkillCost>(OnCreature<FreeSkillCost>([](const FreeSkillCost&, VestrelCard*, VestrelCard& card, CardController*) {
    card.cardBattleData()->SetFreeSkillCost(true);
  }));
}

}  // namespace vestrel
