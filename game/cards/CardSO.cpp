/*
 * Supplies the neutral answers inherited by card kinds that do not override them, such as zero
 * cost, no skills and a maxLevel of 1, and builds the shared queries on top of those virtual
 * calls. Descriptions and skill names fetch the skill through its virtual getter and fall back to
 * an empty text when it is null. The queries about the player look up progress by object name on
 * each call, so they follow the installed reader's current answer.
 */
#include "game/cards/CardSO.h"

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardProgressReader.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

void CardSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

int CardSO::maxLevel() const { return 1; }
int CardSO::energyCost() const { return 0; }
int CardSO::manaCost() const { return 0; }

float CardSO::priority(int /*ownCreatureCount*/, const CardSO* /*lastCounterSet*/, RandomSource& /*random*/) const {
  return 0.0f;
}

// Not virtual itself: it hands the shared random source to the three-argument form, which
// dispatches to the card kind's override.
float CardSO::priority(int ownCreatureCount, const CardSO* lastCounterSet) const {
  return priority(ownCreatureCount, lastCounterSet, RandomSource::Shared());
}

int CardSO::maxHealth(int /*level*/) const { return 0; }
int CardSO::attackPower(int /*level*/) const { return 0; }

bool CardSO::PlayingIsUseful(const EffectBattle& /*battle*/, bool /*sideHasCounter*/) const {
  return true;
}

const ActiveSkillSO* CardSO::activeSkill() const { return nullptr; }
const ActiveSkillSO* CardSO::creatureSkill1() const { return nullptr; }
const ActiveSkillSO* CardSO::creatureSkill2() const { return nullptr; }
const PassiveSkillSO* CardSO::passiveSkill() const { return nullptr; }
CombatStyle CardSO::combatStyle() const { return CombatStyle::None; }

CardTextLocalisedString CardSO::GetEffectDescription(const CardBattleData* source, bool includeColoredText) const {
  const ActiveSkillSO* skill = activeSkill();
  if (skill == nullptr) {
    return CardTextLocalisedString(std::string());
  }
  return skill->GetEffectDescription(source, _cardNameLocStr, includeColoredText);
}

LocalisedString CardSO::GetCreatureSkill1Name() const {
  const ActiveSkillSO* skill = creatureSkill1();
  return skill == nullptr ? LocalisedString(std::string()) : skill->skillName();
}

LocalisedString CardSO::GetCreatureSkill2Name() const {
  const ActiveSkillSO* skill = creatureSkill2();
  return skill == nullptr ? LocalisedString(std::string()) : skill->skillName();
}

CardTextLocalisedString CardSO::GetPassiveSkillDescription(int level, bool includeColoredText) const {
  const PassiveSkillSO* passive = passiveSkill();
  if (passive == nullptr) {
    return CardTextLocalisedString(std::string());
  }
  return passive->GetDescription(level, includeColoredText);
}

bool CardSO::IsUpgradeable(int progressLevel, int copiesOwned) const {
  // Tested before the copies: with a maxLevel of 5, level 5 is refused however many copies are
  // owned, and CopiesNeededToLevelUp is not asked about a step past the maximum. Level 0 gets
  // through to the copies test.
  if (progressLevel >= maxLevel()) {
    return false;
  }
  return copiesOwned >= GameLimits::CopiesNeededToLevelUp(progressLevel);
}

bool CardSO::IsUnlocked() const {
  const auto progress = CardProgressReader::Find(objectName());
  // A record can exist at level 0, so its presence alone does not mean the card is unlocked.
  return progress && progress->level > 0;
}

bool CardSO::IsNewlyUnlocked() const {
  const auto progress = CardProgressReader::Find(objectName());
  return progress && progress->newlyUnlocked;
}

bool CardSO::IsUpgradeable() const {
  const auto progress = CardProgressReader::Find(objectName());
  return progress && IsUpgradeable(progress->level, progress->copiesOwned);
}

}  // namespace vestrel
