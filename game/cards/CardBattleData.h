#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/cards/ActionNotPossibleReason.h"
#include "game/localisation/CardTextLocalisedString.h"

namespace vestrel {

class EffectBattle;
class ActiveSkillSO;
class CardData;
class CardSO;
class PassiveSkillSO;

// One card instance in play: its health and attack, its status flags and its stack of pending
// skills. Every card view holds one. Never saved.
class CardBattleData {
public:
  static constexpr float ADRENALINE_THRESHOLD = 50.0f;
  // A card's health may be healed up to this many times its maximum health.
  static constexpr float MAX_OVERHEAL_RATIO = 1.2f;

  // What the acting side shows at the moment of a playability or skill question: its hero
  // portrait's values and its board. The battle side fills it from its live objects.
  struct SideState {
    int heroMana = 0;
    int heroEnergy = 0;
    int heroCurrentLife = 0;
    int heroMaxLife = 0;
    int darkPactCostPct = 0;  // the side's creature cost in hero life, percent; 0 = none
    bool creatureFieldFull = false;
    bool hasCounter = false;
    int creatureSkillCost = 1;         // the battle set-up's creature-skill cost
    bool heroActiveAndEnabled = true;  // spell-caster passives pay in mana only with an active portrait
  };

  explicit CardBattleData(const CardData& cardData);
  // A fresh record of the same card at full health with its definition's attack: keeps the name,
  // level, effect and revive; keeps the used skills too unless refreshSkills.
  CardBattleData(const CardBattleData& other, bool refreshSkills);

  // The definition of the record's name in the asset library; none when it knows no such name.
  const CardSO* cardSO() const;
  const std::string& objectName() const { return _objectName; }
  int level() const { return _level; }
  int effectMaterialIndex() const { return _effectMaterialIndex; }
  int maxHealth() const { return _maxHealth; }
  int currentHealth() const { return _currentHealth; }
  int currentAttackPower() const { return _currentAttackPower; }
  bool enraged() const { return _enraged; }
  bool bloodlustTriggered() const { return _bloodlustTriggered; }
  bool freeSkillCost() const { return _freeSkillCost; }
  bool isSilenced() const { return _isSilenced; }
  int turnsAlive() const { return _turnsAlive; }
  bool hasRevived() const { return _hasRevived; }
  bool protectedFromSpells() const { return _protectedFromSpells; }
  bool isFrozen() const { return _frozen; }
  bool defendActive() const { return _defendActive; }
  int turnsToLive() const { return _turnsToLive; }
  bool skillIgnored() const { return _skillIgnored; }
  bool adrenalineTriggered() const { return _adrenalineTriggered; }

  // current × 100 ÷ maximum in single precision, halves to even; 0 for a maximum of 0.
  int healthPercentage() const { return HealthPercentage(_currentHealth); }
  bool isOverhealed() const { return _currentHealth > _maxHealth; }
  bool activeSkill1Available() const { return !_activeSkill1Used && !_frozen; }
  bool activeSkill2Available() const { return !_activeSkill2Used && !_frozen; }
  // The top of the pending-skill stack; none when it is empty.
  const ActiveSkillSO* skillToExecute() const { return _skillsToExecute.empty() ? nullptr : _skillsToExecute.back(); }
  bool hasSkillsToExecute() const { return !_skillsToExecute.empty(); }
  int skillsToExecuteCount() const { return static_cast<int>(_skillsToExecute.size()); }
  const std::vector<const ActiveSkillSO*>& skillsToExecute() const { return _skillsToExecute; }
  bool activeSkill1Used() const { return _activeSkill1Used; }
  bool activeSkill2Used() const { return _activeSkill2Used; }

  // Only the name changes; level, health and attack stay.
  void ChangeCardSO(const CardSO& newCardSO);
  void ResetStartTurnState();
  void ResetEndTurnState();
  void ResetMomentaryState();
  void RemoveSkills() { _skillsToExecute.clear(); }
  void FinishSkillExecution();
  // Takes the skill that ran off the stack: its topmost entry, which is not the top when the skill
  // pushed another onto its own creature (an ally called to rage may be the caller itself); nothing
  // when it is gone (a counter dropped the pending skills).
  void FinishSkillExecution(const ActiveSkillSO* activeSkill);
  bool HasSkillToExecute(const ActiveSkillSO* activeSkill) const;
  void AddSkillToExecute(const ActiveSkillSO* activeSkill);
  // Marks creature skill 1 (firstSkill) or 2 used and pushes it executionAmount times.
  void AddCreatureSkillToExecute(bool firstSkill);
  void SetFrozen() { _frozen = true; }
  void SetProtectedFromSpells() { _protectedFromSpells = true; }
  void SetSilenced() { _isSilenced = true; }
  void SetBloodlustTriggered() { _bloodlustTriggered = true; }
  void SetDefendActive(bool state) { _defendActive = state; }
  void SetFreeSkillCost(bool value) { _freeSkillCost = value; }
  void SetHasRevived(bool value) { _hasRevived = value; }
  void SetSkillIgnored();
  void ResetAdrenalineTriggered() { _adrenalineTriggered = false; }
  // Repeated calls add up.
  void SetEnraged(int amount);
  void RemoveEnraged();
  void SetTurnsToLive(int amount) { _turnsToLive = amount; }

  // The definition's passive skill; none while silenced.
  const PassiveSkillSO* GetPassiveSkill() const;
  // Asked even while silenced; the caller makes sure the card has the vampirism passive.
  int GetVampirismHealingAmount() const;
  bool IsMissed(const CardBattleData& attacker) const;

  // Combat damage from a creature's attack; damageDealt is what was applied. True when the card died.
  bool TakeDamage(const CardBattleData& attacker, int& damageDealt);
  // Plain damage; true when health is now 0.
  bool TakeDamage(int amount);
  // Healing up to the overheal cap of maximum health × 1.2.
  void RestoreHealth(int amount);
  // Capped at the maximum health (no overheal).
  void SetHealth(int amount);

  // Whether the card can be played now from the side's current state.
  bool IsPlayable(const EffectBattle& battle, const SideState& side,
                  ActionNotPossibleReason& reason) const;
  // EffectIsPossible of the top pending skill; false with EffectNotPossible when there is none.
  bool IsActiveSkillPossible(const EffectBattle& battle,
                             ActionNotPossibleReason& reason) const;
  // Whether the creature may use that skill now. sourceRecord is the record of the source view.
  bool IsCreatureSkill1Possible(const EffectBattle& battle, const SideState& side,
                                const CardBattleData& sourceRecord) const;
  bool IsCreatureSkill2Possible(const EffectBattle& battle, const SideState& side,
                                const CardBattleData& sourceRecord) const;

  // The one revive of an undead creature (silence does not prevent it).
  bool ReviveTriggered();

  // The creature skill's text for this record; an empty text when the creature has no such skill.
  CardTextLocalisedString GetCreatureSkill1Description() const;
  CardTextLocalisedString GetCreatureSkill2Description() const;

private:
  void Initialise();
  int HealthPercentage(int health) const;
  // Creature skill 1 (firstSkill) or 2 of the definition; none without either.
  const ActiveSkillSO* CreatureSkill(bool firstSkill) const;
  CardTextLocalisedString CreatureSkillDescription(bool firstSkill) const;
  bool IsCreatureSkillPossible(bool firstSkill, const EffectBattle& battle,
                               const SideState& side, const CardBattleData& sourceRecord) const;

  std::string _objectName;
  // The definition found for _objectName, while the live content stays the one it came from:
  // the battle asks for it many times a move.
  mutable const CardSO* _cardSO = nullptr;
  mutable std::uint64_t _cardSOGeneration = 0;
  int _level = 1;
  int _effectMaterialIndex = -1;
  int _maxHealth = 0;
  int _currentHealth = 0;
  int _currentAttackPower = 0;
  bool _enraged = false;
  bool _bloodlustTriggered = false;
  bool _freeSkillCost = false;
  bool _isSilenced = false;
  int _turnsAlive = 0;
  bool _hasRevived = false;
  bool _activeSkill1Used = false;
  bool _activeSkill2Used = false;
  bool _protectedFromSpells = false;
  bool _frozen = false;
  bool _defendActive = false;
  int _turnsToLive = -1;
  bool _skillIgnored = false;
  bool _adrenalineTriggered = false;
  std::vector<const ActiveSkillSO*> _skillsToExecute;  // a stack: the last added is on top
};

}  // namespace vestrel
