/*
 * Holds one card's changing state during a battle: health, attack, status marks and the list of
 * skills waiting to run. Fixed values come from the card's definition, which is looked up by name
 * and cached per content generation. Skills are pushed at the back of the list, and the finish
 * methods take them off again. The turn resets clear what must not outlast a turn, and the
 * playability checks combine this state with the side's resources without changing either.
 */
#include "game/cards/CardBattleData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/content/LiveContent.h"
#include "game/utilities/Rounding.h"
#include "game/utilities/SaturatingInt.h"

namespace vestrel {

CardBattleData::CardBattleData(const CardData& cardData)
    : _objectName(cardData.objectName()),
      _level(cardData.level()),
      _effectMaterialIndex(cardData.effectMaterialIndex()) {
  // Reserves capacity only; the list may grow past 4.
  _skillsToExecute.reserve(4);
  Initialise();
}

// Makes a fresh card from another's name, level and effect material: health and attack start again
// from the definition. The revived mark is carried over so that a copy cannot revive a second
// time, and used skills stay used unless refreshSkills is set.
CardBattleData::CardBattleData(const CardBattleData& other, bool refreshSkills)
    : _objectName(other._objectName),
      _level(other._level),
      _effectMaterialIndex(other._effectMaterialIndex),
      _hasRevived(other._hasRevived) {
  if (!refreshSkills) {
    _activeSkill1Used = other._activeSkill1Used;
    _activeSkill2Used = other._activeSkill2Used;
  }
  _skillsToExecute.reserve(4);
  Initialise();
}

// Needs _objectName and _level to be set already, so both constructors call it last. A missing
// definition leaves a card with zero health instead of failing.
void CardBattleData::Initialise() {
  const CardSO* definition = cardSO();
  if (definition == nullptr) {
    spdlog::error("CardBattleData: no card definition \"{}\"; the card has no health or attack", _objectName);
    _maxHealth = 0;
    _currentHealth = 0;
    _currentAttackPower = 0;
    return;
  }
  _maxHealth = definition->maxHealth(_level);
  _currentHealth = _maxHealth;
  _currentAttackPower = definition->attackPower(_level);
  // Spells and counters carry their own skill from the start.
  if (const ActiveSkillSO* skill = definition->activeSkill()) {
    _skillsToExecute.push_back(skill);
  }
}

// The cached pointer is only good for the generation it was found in, so a change of generation
// forces a new lookup. A failed lookup is cached too: null is returned until the generation
// changes.
const CardSO* CardBattleData::cardSO() const {
  const std::uint64_t generation = LiveContent::generation();
  if (_cardSOGeneration != generation) {
    _cardSO = LiveContent::Find<CardSO>(_objectName);
    _cardSOGeneration = generation;
  }
  return _cardSO;
}

int CardBattleData::HealthPercentage(int health) const {
  // Avoids dividing by zero for a card without health. Otherwise 7 of 30 health gives 700 / 30,
  // rounded to 23.
  if (_maxHealth == 0) {
    return 0;
  }
  const float scaled = static_cast<float>(health) * 100.0f;
  return Rounding::RoundQuotient(scaled, static_cast<float>(_maxHealth));
}

void CardBattleData::ChangeCardSO(const CardSO& newCardSO) {
  _objectName = newCardSO.objectName();
  // Marks the cached definition as stale so that the next cardSO() searches by the new name; this
  // works as long as the live generation is not 0. Health, attack and waiting skills keep their
  // values.
  _cardSOGeneration = 0;
}

void CardBattleData::ResetStartTurnState() {
  _defendActive = false;
  _skillsToExecute.clear();
  // Counted at the start of a turn; the curse check in IsCreatureSkillPossible relies on it.
  ++_turnsAlive;
}

void CardBattleData::ResetEndTurnState() {
  _activeSkill1Used = false;
  _activeSkill2Used = false;
  _skillsToExecute.clear();
  _protectedFromSpells = false;
  _frozen = false;
  // Only a positive count runs down, so it stops at 0 and a negative one is left alone.
  if (_turnsToLive > 0) {
    --_turnsToLive;
  }
}

void CardBattleData::ResetMomentaryState() {
  _skillIgnored = false;
  _adrenalineTriggered = false;
}

void CardBattleData::FinishSkillExecution() {
  // pop_back on an empty vector is undefined, so finishing with nothing queued does nothing.
  if (!_skillsToExecute.empty()) {
    _skillsToExecute.pop_back();
  }
}

void CardBattleData::FinishSkillExecution(const ActiveSkillSO* activeSkill) {
  // Searches from the back and removes a single entry, so a skill queued three times needs three
  // finishes.
  const auto found = std::find(_skillsToExecute.rbegin(), _skillsToExecute.rend(), activeSkill);
  // A reverse iterator's base() points one past its element; stepping on first yields the element
  // itself.
  if (found != _skillsToExecute.rend()) _skillsToExecute.erase(std::next(found).base());
}

bool CardBattleData::HasSkillToExecute(const ActiveSkillSO* activeSkill) const {
  return std::find(_skillsToExecute.begin(), _skillsToExecute.end(), activeSkill) != _skillsToExecute.end();
}

void CardBattleData::AddSkillToExecute(const ActiveSkillSO* activeSkill) {
  if (activeSkill == nullptr) {
    spdlog::error("CardBattleData ({}): no skill to push", _objectName);
    return;
  }
  _skillsToExecute.push_back(activeSkill);
}

// Marks the skill as used before looking it up, then queues it once per execution: an amount of 2
// pushes two entries, and each FinishSkillExecution removes one.
void CardBattleData::AddCreatureSkillToExecute(bool firstSkill) {
  (firstSkill ? _activeSkill1Used : _activeSkill2Used) = true;
  const ActiveSkillSO* skill = CreatureSkill(firstSkill);
  if (skill == nullptr) {
    spdlog::error("CardBattleData ({}): the creature has no skill {}", _objectName, firstSkill ? 1 : 2);
    return;
  }
  for (int i = 0; i < skill->executionAmount(); ++i) {
    _skillsToExecute.push_back(skill);
  }
}

void CardBattleData::SetSkillIgnored() {
  _skillIgnored = true;
  // Drops the whole queue, including repeated executions that have not run yet.
  _skillsToExecute.clear();
}

void CardBattleData::SetEnraged(int amount) {
  _enraged = true;
  // Repeated calls add up: attack 5 enraged twice by 3 becomes 11. The addition saturates instead
  // of overflowing.
  _currentAttackPower = SaturatingInt::Add(_currentAttackPower, amount);
}

void CardBattleData::RemoveEnraged() {
  _enraged = false;
  const CardSO* definition = cardSO();
  // Attack is read from the definition again, not reduced by the earlier bonus, so every other
  // change to it is undone as well.
  _currentAttackPower = definition != nullptr ? definition->attackPower(_level) : 0;
}

// The passive as it counts in battle: a silenced card has none, so callers need only the null
// test.
const PassiveSkillSO* CardBattleData::GetPassiveSkill() const {
  if (_isSilenced) {
    return nullptr;
  }
  const CardSO* definition = cardSO();
  return definition != nullptr ? definition->passiveSkill() : nullptr;
}

int CardBattleData::GetVampirismHealingAmount() const {
  const CardSO* definition = cardSO();
  // Reads the definition directly, so silence plays no part here, unlike in GetPassiveSkill.
  const PassiveSkillSO* passive = definition != nullptr ? definition->passiveSkill() : nullptr;
  return passive != nullptr ? passive->GetVampirismHealingAmount(_level) : 0;
}

bool CardBattleData::IsMissed(const CardBattleData& attacker) const {
  const PassiveSkillSO* passive = GetPassiveSkill();
  // A modifier of 0 counts as a miss. A silenced defender has no passive and so is never missed.
  return passive != nullptr && passive->GetDamageDealtModifier(attacker) == 0;
}

bool CardBattleData::TakeDamage(const CardBattleData& attacker, int& damageDealt) {
  long long multiplier = 1;
  if (const PassiveSkillSO* attackerPassive = attacker.GetPassiveSkill();
      attackerPassive != nullptr && attackerPassive->isSlayer()) {
    multiplier = 2;
  }
  if (const PassiveSkillSO* passive = GetPassiveSkill()) {
    multiplier *= passive->GetDamageDealtModifier(attacker);
  }
  // Both factors multiply: a slayer with attack 6 against a modifier of 2 deals 2 * 2 * 6 = 24.
  // The product is formed in long long and clamped, so large values cannot wrap around.
  // `damageDealt` is this full amount, even when the card had less health left.
  const long long damage = multiplier * attacker.currentAttackPower();
  damageDealt = static_cast<int>(std::clamp<long long>(damage, INT_MIN, INT_MAX));
  return TakeDamage(damageDealt);
}

bool CardBattleData::TakeDamage(int amount) {
  // Damage never heals: a negative amount does nothing.
  const int applied = std::max(amount, 0);
  const int before = healthPercentage();
  const long long remaining = static_cast<long long>(_currentHealth) - applied;
  _currentHealth = static_cast<int>(std::max<long long>(remaining, INT_MIN));
  const int after = healthPercentage();
  if (_currentHealth < 0) {
    _currentHealth = 0;
  }
  // Triggers only when this hit crosses the threshold and the card survives; further hits below it
  // do not trigger again until healing lifts the card back to it. The comparison uses rounded
  // percentages.
  if (static_cast<float>(after) < ADRENALINE_THRESHOLD && static_cast<float>(before) >= ADRENALINE_THRESHOLD &&
      _currentHealth > 0) {
    _adrenalineTriggered = true;
  }
  // Also true for a hit of 0 on a card already without health.
  return _currentHealth == 0;
}

void CardBattleData::RestoreHealth(int amount) {
  const int cap = Rounding::RoundProduct(static_cast<float>(_maxHealth), MAX_OVERHEAL_RATIO);
  const long long healed = static_cast<long long>(_currentHealth) + amount;
  // The ceiling is the overheal cap, not the maximum health. A negative amount lowers health, but
  // not below 0.
  _currentHealth = static_cast<int>(std::clamp<long long>(healed, 0, std::max(cap, 0)));
}

// Stops at the maximum health, without overheal. The inner max keeps the bounds in order, as
// std::clamp is undefined when the upper one is smaller.
void CardBattleData::SetHealth(int amount) { _currentHealth = std::clamp(amount, 0, std::max(_maxHealth, 0)); }

// Checks mana, then energy or life, then room on the board, and needs all three. A lack of mana or
// energy overrides the reason the skill check gave, with mana before energy. A full creature field
// or an occupied counter slot sets no reason of its own.
bool CardBattleData::IsPlayable(const EffectBattle& battle, const SideState& side,
                                ActionNotPossibleReason& reason) const {
  reason = ActionNotPossibleReason::None;
  const CardSO* definition = cardSO();
  if (definition == nullptr) {
    spdlog::error("CardBattleData: no card definition \"{}\"; it cannot be played", _objectName);
    reason = ActionNotPossibleReason::EffectNotPossible;
    return false;
  }
  const CardType type = definition->cardType();

  const bool manaOk = side.heroMana >= definition->manaCost();
  bool costOk = side.heroEnergy >= definition->energyCost();
  if (type == CardType::Creature && side.darkPactCostPct >= 1) {
    // Under a dark pact a creature costs hero life instead of energy, and must not use up all of it.
    const int lifeCost =
        Rounding::RoundProduct(static_cast<float>(side.heroMaxLife), static_cast<float>(side.darkPactCostPct), 0.01f);
    // With 30 maximum life and a pact of 20 percent the cost is 6: payable with 7 life left,
    // refused with 6.
    costOk = lifeCost < side.heroCurrentLife;
  }

  bool placeOk = true;
  if (hasSkillsToExecute()) {
    ActionNotPossibleReason skillReason = ActionNotPossibleReason::None;
    placeOk = IsActiveSkillPossible(battle, skillReason);
    reason = skillReason;
  }
  if (type == CardType::Creature) {
    placeOk = placeOk && !side.creatureFieldFull;
  } else if (type == CardType::Counter) {
    // A counter only needs its slot; whether its skill could act now does not matter (the reason stays).
    placeOk = !side.hasCounter;
  }

  if (!manaOk || !costOk) {
    reason = !manaOk ? ActionNotPossibleReason::InsufficientMana : ActionNotPossibleReason::InsufficientEnergy;
  }
  return manaOk && costOk && placeOk;
}

bool CardBattleData::IsActiveSkillPossible(const EffectBattle& battle,
                                           ActionNotPossibleReason& reason) const {
  const ActiveSkillSO* skill = skillToExecute();
  // With nothing queued there is no skill to ask, which counts as an impossible effect.
  if (skill == nullptr) {
    reason = ActionNotPossibleReason::EffectNotPossible;
    return false;
  }
  return skill->EffectIsPossible(battle, reason);
}

bool CardBattleData::IsCreatureSkill1Possible(const EffectBattle& battle,
                                              const SideState& side, const CardBattleData& sourceRecord) const {
  return IsCreatureSkillPossible(true, battle, side, sourceRecord);
}

bool CardBattleData::IsCreatureSkill2Possible(const EffectBattle& battle,
                                              const SideState& side, const CardBattleData& sourceRecord) const {
  return IsCreatureSkillPossible(false, battle, side, sourceRecord);
}

// The skill, its used marks and the passive come from this record; `sourceRecord` supplies only
// the turns alive.
bool CardBattleData::IsCreatureSkillPossible(bool firstSkill, const EffectBattle& battle,
                                             const SideState& side, const CardBattleData& sourceRecord) const {
  const ActiveSkillSO* skill = CreatureSkill(firstSkill);
  if (skill == nullptr) {
    return false;
  }
  const PassiveSkillSO* passive = GetPassiveSkill();
  // A spell caster pays from the hero's mana, any other creature from energy. A silenced caster
  // has no passive and falls back to energy.
  const int resource =
      passive != nullptr && passive->IsSpellCaster(side.heroActiveAndEnabled) ? side.heroMana : side.heroEnergy;
  // A cursed creature acts only after it has seen a start of its owner's turn on the board.
  const bool curseOk = passive == nullptr || !passive->isCursed() || sourceRecord.turnsAlive() != 0;

  // The caller only gets yes or no, so the skill's reason is dropped.
  ActionNotPossibleReason ignored = ActionNotPossibleReason::None;
  const bool effectPossible = skill->EffectIsPossible(battle, ignored);
  const bool available = firstSkill ? activeSkill1Available() : activeSkill2Available();
  // A free skill cost waives the payment only; the effect, the used mark and the curse still
  // count.
  return effectPossible && available && curseOk && (resource >= side.creatureSkillCost || _freeSkillCost);
}

// Not a plain query: the first true answer uses up the revival, so ask once per death. Silence is
// not considered, as the passive is read from the definition.
bool CardBattleData::ReviveTriggered() {
  const CardSO* definition = cardSO();
  const PassiveSkillSO* passive = definition != nullptr ? definition->passiveSkill() : nullptr;
  if (passive != nullptr && !_hasRevived && passive->isUndead()) {
    _hasRevived = true;
    return true;
  }
  return false;
}

CardTextLocalisedString CardBattleData::GetCreatureSkill1Description() const { return CreatureSkillDescription(true); }

CardTextLocalisedString CardBattleData::GetCreatureSkill2Description() const { return CreatureSkillDescription(false); }

// Null covers both a missing definition and a card without that skill.
const ActiveSkillSO* CardBattleData::CreatureSkill(bool firstSkill) const {
  const CardSO* definition = cardSO();
  if (definition == nullptr) {
    return nullptr;
  }
  return firstSkill ? definition->creatureSkill1() : definition->creatureSkill2();
}

CardTextLocalisedString CardBattleData::CreatureSkillDescription(bool firstSkill) const {
  const ActiveSkillSO* skill = CreatureSkill(firstSkill);
  // Passes this card as the source so that the amount shown follows its level and current attack.
  return skill != nullptr ? skill->GetSkillEffectDescription(this) : CardTextLocalisedString();
}

}  // namespace vestrel
