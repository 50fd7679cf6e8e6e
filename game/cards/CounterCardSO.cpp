/*
 * Answers whether a counter card fires at a given moment of the battle, and rates how much playing
 * it is worth. Each IsTriggered question matches _triggerType against the triggers of its own
 * moment, and a trigger that belongs to another moment gets false. The questions change nothing on
 * the card, so the caller supplies the facts and acts on the answer.
 */
#include "game/cards/CounterCardSO.h"

#include <algorithm>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {
namespace {

// Effects are matched by their name() string, so kind must be spelled exactly as the effect
// reports it. A null skill has no effects and gives false.
bool HasEffectOfKind(const ActiveSkillSO* skill, std::string_view kind) {
  if (skill == nullptr) {
    return false;
  }
  const auto& effects = skill->combatEffects();
  return std::any_of(effects.begin(), effects.end(), [kind](const auto& effect) { return effect->name() == kind; });
}

}  // namespace

void CounterCardSO::Read(DefinitionReader& reader) {
  // CounterCardSO::Fields() already starts with the CardSO fields, so the base Read is not called
  // as well.
  FieldList::Read(reader, *this);
}

void CounterCardSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

// The card can be levelled as far as its skill goes; the base limit applies only when no skill is
// set.
int CounterCardSO::maxLevel() const {
  return activeSkill() == nullptr ? CardSO::maxLevel() : activeSkill()->maxLevel();
}

float CounterCardSO::priority(int /*ownCreatureCount*/, const CardSO* lastCounterSet, RandomSource& random) const {
  float result = activeSkill() == nullptr ? 0.0f : activeSkill()->GetExecutionPriority(random);
  // Compares the asset pointers, so only the very same card counts as a repeat. A skill priority
  // of 3 drops to -2 then.
  if (lastCounterSet == this) {
    result += SAME_COUNTER_PRIORITY_OFFSET;
  }
  return result;
}

bool CounterCardSO::PlayingIsUseful(const EffectBattle& /*battle*/,
                                    bool sideHasCounter) const {
  return !sideHasCounter;
}

engine::Color CounterCardSO::backgroundColor() const { return ColorPalette::wisteriaColor(); }

bool CounterCardSO::IsTriggeredBeforeCreatureSkill(const CardBattleData& attacker, bool firstTargetIsHero,
                                                   const CardBattleData& counterRecord) const {
  const ActiveSkillSO* skill = attacker.skillToExecute();
  const bool attack = skill != nullptr && skill->isCombatAttack();
  const CardSO* attackerCard = attacker.cardSO();
  // A record without a card has style None, which matches neither the melee nor the ranged
  // trigger.
  const CombatStyle style = attackerCard == nullptr ? CombatStyle::None : attackerCard->combatStyle();
  switch (_triggerType) {
    case TriggerType::BeforeAnyAttack:
      return attack;
    case TriggerType::BeforeAnyAttackExecution: {
      if (!attack) {
        return false;
      }
      const ActiveSkillSO* ownSkill = counterRecord.skillToExecute();
      // The main amount of the counter's own pending skill serves as a health percentage, and the
      // limit is inclusive: with 30 it fires at 30 but not at 31. Without a pending skill the
      // threshold is 0.
      const int threshold = ownSkill == nullptr ? 0 : ownSkill->GetMainCombatEffectAmount(&counterRecord);
      return attacker.healthPercentage() <= threshold;
    }
    case TriggerType::BeforeDirectAttack:
      return attack && firstTargetIsHero;
    case TriggerType::BeforeMeleeAttack:
      return attack && style == CombatStyle::Melee;
    case TriggerType::BeforeRangedAttack:
      // The mayhem skill is left out by identity, even when a ranged creature attacks with it.
      return attack && style == CombatStyle::Ranged && skill != LiveContent::references().mayhem;
    case TriggerType::BeforeEnragedAttack:
      return attack && attacker.enraged();
    case TriggerType::BeforeAnyCreatureSkill:
      return skill != LiveContent::references().revive;
    case TriggerType::BeforeAnyNonAttack:
      // A missing skill also counts as no attack. Revive and the regeneration heal are excluded,
      // so neither sets off this trigger.
      return !attack && skill != LiveContent::references().revive && skill != LiveContent::references().regenerationHeal;
    default:
      return false;
  }
}

bool CounterCardSO::IsTriggeredAfterCreatureSkill(const CardBattleData& attacker, std::span<const TargetFacts> targets,
                                                  int ownerHandCount) const {
  // Looks for an effect that deals combat damage, whereas the question before the skill asks
  // isCombatAttack().
  if (!HasEffectOfKind(attacker.skillToExecute(), "DealCombatDamage")) {
    return false;
  }
  // One matching target is enough. With no targets the loop never runs, so even AfterAnyAttack
  // gives false.
  for (const auto& target : targets) {
    switch (_triggerType) {
      case TriggerType::AfterAnyAttack:
        return true;
      case TriggerType::AfterDirectAttack:
        if (target.isHeroAvatar) {
          return true;
        }
        break;
      case TriggerType::AfterDirectAttackMax1CardInHand:
        if (target.isHeroAvatar && ownerHandCount <= 1) {
          return true;
        }
        break;
      case TriggerType::AfterAllyCreatureDestroyedByBattle:
        if (target.isDeadOrNull) {
          return true;
        }
        break;
      default:
        // The trigger is the same for every target, so one from another moment can end the search
        // at the first.
        return false;
    }
  }
  return false;
}

bool CounterCardSO::IsTriggeredBeforeSpellCast(const CardBattleData& spell) const {
  switch (_triggerType) {
    case TriggerType::BeforeAnySpell:
      return true;
    case TriggerType::BeforeSpellAttack:
      return HasEffectOfKind(spell.skillToExecute(), "DealSpellDamage");
    default:
      return false;
  }
}

bool CounterCardSO::IsTriggeredAfterAllyDeath(const CardBattleData& deadCard, bool ownerBoardHasCreatures) const {
  const CardSO* card = deadCard.cardSO();
  // A dead record without a card, or with a card of another type, does not count as a creature and
  // fires neither trigger.
  const bool creature = card != nullptr && card->cardType() == CardType::Creature;
  switch (_triggerType) {
    case TriggerType::AfterAllyCreatureDestroyed:
      return creature;
    case TriggerType::AfterLastCreatureDestroyed:
      return creature && !ownerBoardHasCreatures;
    default:
      return false;
  }
}

bool CounterCardSO::IsTriggeredAfterAllyRevive() const { return _triggerType == TriggerType::AfterAnyRevive; }

bool CounterCardSO::IsTriggeredAfterEnemyRevive() const {
  // AfterAnyRevive is accepted here and in the ally question, so it answers for both sides;
  // AfterEnemyRevive is accepted only here.
  return _triggerType == TriggerType::AfterAnyRevive || _triggerType == TriggerType::AfterEnemyRevive;
}

}  // namespace vestrel
