#pragma once

#include <string>

#include "game/cards/HeroSkillTrigger.h"
#include "game/content/DataAsset.h"
#include "game/localisation/LocalisedString.h"

namespace vestrel {

class ActiveSkillSO;

// One hero with its hero skill. Records name a hero by its object name.
class HeroSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  const std::string& sprite() const { return _sprite; }
  const std::string& avatarSprite() const { return _avatarSprite; }
  const std::string& heroOnlySprite() const { return _heroOnlySprite; }
  // A plain display string, not localised.
  const std::string& heroName() const { return _heroName; }
  bool lookingRight() const { return _lookingRight; }
  const ActiveSkillSO* heroSkill() const { return _heroSkill; }
  HeroSkillTrigger heroSkillTrigger() const { return _heroSkillTrigger; }
  // The skill text with the hero skill's main amount (a hero skill has no source card).
  LocalisedString skillDescription() const;

private:
  std::string _sprite;
  std::string _avatarSprite;
  std::string _heroOnlySprite;
  std::string _heroName;
  bool _lookingRight = false;
  LocalisedString _skillDescription;
  std::string _heroSkillName;
  const ActiveSkillSO* _heroSkill = nullptr;
  HeroSkillTrigger _heroSkillTrigger = HeroSkillTrigger::None;
};

}  // namespace vestrel
