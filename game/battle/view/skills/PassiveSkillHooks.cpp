/*
 * Applies a creature's passive skill at set moments: summon, damage taken, before and after an
 * attack, end of turn and death. A hook reads the passive from the battle record and leaves the
 * creature alone if it is of another kind. Several work by pushing an active skill on the record's
 * pending list; some then have the side run it at once, while the hooks around an attack only
 * change the list. Wire ties the two damage hooks to the view's events.
 */
#include "game/battle/view/skills/PassiveSkillHooks.h"

#include <algorithm>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CombatStyle.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/SOLibrary.h"

namespace vestrel {

namespace {

// A non-null result also proves that the card has a battle record, which is why callers use the
// record after this test without checking it again.
const PassiveSkillSO* Active(const VestrelCard& card) {
  const CardBattleData* record = card.cardBattleData();
  return record ? record->GetPassiveSkill() : nullptr;
}

bool Is(const PassiveSkillSO* passive, PassiveEffect effect) { return passive != nullptr && passive->passiveEffect() == effect; }

// Needs a card with a battle record; call it only once Active has returned a passive.
int Amount(const PassiveSkillSO& passive, const VestrelCard& card) {
  return passive.GetEffectAmount(card.cardBattleData()->level());
}

CombatStyle StyleOf(const VestrelCard& card) {
  const CardSO* definition = card.cardSO();
  return definition ? definition->combatStyle() : CombatStyle::None;
}

// Pushes the skill on the creature's own pending skills and runs it at once, without cost.
void RunFree(VestrelCard& creature, const ActiveSkillSO* skill, CardController& side) {
  // Leaves before the pending list is touched, so the side is not asked to run a skill that was
  // never pushed.
  if (skill == nullptr) return;
  creature.cardBattleData()->AddSkillToExecute(skill);
  side.ActivateCreatureSkill(creature, false);
}

void CheckAdrenaline(VestrelCard& source, CardController& side) {
  CardBattleData* record = source.cardBattleData();
  // The passive is tested first, and only a card with a record passes that test, so reading the
  // trigger flag after it cannot meet a null record.
  if (!Is(Active(source), PassiveEffect::Adrenaline) || !record->adrenalineTriggered()) return;
  record->AddSkillToExecute(SOLibrary::GetFrenzyAttack(StyleOf(source)));
  // Cleared before the attack runs: if that leads back into this check, the flag no longer starts
  // a second attack.
  record->ResetAdrenalineTriggered();
  side.ActivateCreatureSkill(source, false);
}

}  // namespace

void PassiveSkillHooks::Wire(VestrelCard& view, CardController& side) {
  // The side is both the listener's key and the pointer the handlers use, so it must live as long
  // as the view can raise these events.
  CardController* owner = &side;
  view.BattleDamageTaken.Add(owner, [owner](VestrelCard& hit, VestrelCard& attacker) {
    if (hit.cardBattleData() != nullptr) EvaluateOnBattleDamageTaken(hit, attacker, *owner);
  });
  view.FixedDamageTaken.Add(owner, [owner](VestrelCard& hit) {
    if (hit.cardBattleData() != nullptr) EvaluateOnFixedDamageTaken(hit, *owner);
  });
}

void PassiveSkillHooks::EvaluateOnSummon(VestrelCard& source, CardController& side) {
  // A creature without a record has no passive and stops here, so RunFree can rely on the record.
  if (!Is(Active(source), PassiveEffect::Frenzy)) return;
  RunFree(source, SOLibrary::GetFrenzyAttack(StyleOf(source)), side);
}

void PassiveSkillHooks::EvaluateOnBattleDamageTaken(VestrelCard& source, VestrelCard& attacker, CardController& side) {
  const PassiveSkillSO* passive = Active(source);
  if (passive == nullptr) return;
  // Thorns answer only a melee attacker that still has its battle record; ranged or unknown styles
  // take nothing back.
  if (passive->passiveEffect() == PassiveEffect::Thorns && StyleOf(attacker) == CombatStyle::Melee &&
      attacker.cardBattleData() != nullptr) {
    side.ActivateThorns(source, attacker, Amount(*passive, source));
  }
  // Runs for other passives too, as the check itself filters by kind.
  CheckAdrenaline(source, side);
}

void PassiveSkillHooks::EvaluateOnFixedDamageTaken(VestrelCard& source, CardController& side) {
  CheckAdrenaline(source, side);
}

void PassiveSkillHooks::EvaluateBeforeAttack(CardBattleData& cardData) {
  const PassiveSkillSO* passive = cardData.GetPassiveSkill();
  if (!Is(passive, PassiveEffect::Uncontrollable) || !cardData.hasSkillsToExecute()) return;
  // The current skill alone decides the replacement; without one the pending list stays as it was.
  const ActiveSkillSO* replacement = SOLibrary::GetSkillReplacedByUncontrollable(cardData.skillToExecute());
  if (replacement == nullptr) return;
  // The count is taken before the list is emptied, so the number of attacks stays the same: 3
  // pending skills become 3 replacements.
  const int pending = cardData.skillsToExecuteCount();
  cardData.RemoveSkills();
  for (int i = 0; i < pending; ++i) cardData.AddSkillToExecute(replacement);
}

void PassiveSkillHooks::EvaluateAfterAttack(const std::vector<IDamageable*>& targets, VestrelCard& source) {
  CardBattleData* record = source.cardBattleData();
  const PassiveSkillSO* passive = Active(source);
  if (passive == nullptr) return;
  // One dead target among several is enough, and a null one counts as dead. An empty list means no
  // kill.
  const bool killed = std::any_of(targets.begin(), targets.end(), [](IDamageable* target) {
    return target == nullptr || target->IsDeadOrNull();
  });
  if (!killed) return;
  // The flag is set with the first kill and blocks further pushes while it stays set, even if the
  // library has no skill to give.
  if (passive->passiveEffect() == PassiveEffect::Bloodlust && !record->bloodlustTriggered()) {
    record->SetBloodlustTriggered();
    if (const ActiveSkillSO* enrage = SOLibrary::enrage()) record->AddSkillToExecute(enrage);
  } else if (passive->passiveEffect() == PassiveEffect::Strategist && !record->defendActive()) {
    if (const ActiveSkillSO* defend = SOLibrary::defend()) record->AddSkillToExecute(defend);
  }
}

void PassiveSkillHooks::EvaluateOnEndTurn(VestrelCard& source, CardController& side) {
  if (!Is(Active(source), PassiveEffect::Regeneration)) return;
  RunFree(source, SOLibrary::regenerationHeal(), side);
}

void PassiveSkillHooks::EvaluateOnDeath(CardBattleData& record, CardController& side) {
  const PassiveSkillSO* passive = record.GetPassiveSkill();
  HeroAvatar* hero = side.allyHeroAvatar();
  if (passive == nullptr) return;
  // The amount comes from the level in the record, so no view of the dying creature is needed. The
  // null test above must come first.
  const int amount = passive->GetEffectAmount(record.level());
  switch (passive->passiveEffect()) {
    case PassiveEffect::Energizing:
      if (hero) hero->AddEnergy(amount, true);
      break;
    case PassiveEffect::Spiritual:
      if (hero) hero->AddMana(amount, true);
      break;
    // Health is given only to a creature that has not revived before, so a second death gets
    // nothing: an amount of 5 sets health to 5 once.
    case PassiveEffect::Undead:
      // An amount of 0 keeps the card's own health: a revived creature never stands at 0.
      if (!record.hasRevived() && amount > 0) record.SetHealth(amount);
      break;
    default:
      break;
  }
}

}  // namespace vestrel
