/*
 * Describes a hero as loaded data: its sprites, name, facing, and a skill with the trigger that
 * goes with it. Fields() ties each asset key to a member, and the loading methods work from that
 * list. The skill is reachable only once references are resolved, and skillDescription() then
 * combines the stored text key with the skill's amount.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/battle/kinds/HeroSkillTrigger.h"
#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/localisation/LocalisedString.h"

namespace vestrel {

// A declaration is enough for the pointer handed out below; code that looks inside the skill
// includes its header.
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
  // Null when the hero names no skill, so callers have to test it.
  const ActiveSkillSO* heroSkill() const { return _heroSkill.get(); }
  HeroSkillTrigger heroSkillTrigger() const { return _heroSkillTrigger; }
  // The skill text with the hero skill's main amount (a hero skill has no source card).
  LocalisedString skillDescription() const;

  // A new member is loaded only if it is listed here. The skill is not marked Required, and the
  // trigger number has a validity check.
  static constexpr auto Fields() {
    return std::tuple{MakeField("_sprite", &HeroSO::_sprite),
                      MakeField("_avatarSprite", &HeroSO::_avatarSprite),
                      MakeField("_heroOnlySprite", &HeroSO::_heroOnlySprite),
                      MakeField("_heroName", &HeroSO::_heroName),
                      MakeField("_lookingRight", &HeroSO::_lookingRight),
                      MakeField("_skillDescription", &HeroSO::_skillDescription),
                      MakeField("_heroSkill", &HeroSO::_heroSkill),
                      MakeField("_heroSkillTrigger", &HeroSO::_heroSkillTrigger, &IsValidHeroSkillTrigger)};
  }

private:
  std::string _sprite;
  std::string _avatarSprite;
  std::string _heroOnlySprite;
  std::string _heroName;
  bool _lookingRight = false;
  // Only its key is used for display; skillDescription() supplies the amount.
  LocalisedString _skillDescription;
  AssetReference<ActiveSkillSO> _heroSkill;
  HeroSkillTrigger _heroSkillTrigger = HeroSkillTrigger::None;
};

}  // namespace vestrel
