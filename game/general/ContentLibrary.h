#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/DefinitionLookup.h"
#include "game/content/LibraryReferences.h"
#include "game/content/NameIndex.h"

namespace engine {
class Resources;
}

namespace vestrel {

class ActiveSkillSO;
class ArenaSettingsSO;
class CampaignSettingsSO;
class CardBacksideSO;
class CardSO;
class ContentReport;
class CounterCardSO;
class CreatureCardSO;
class DataAsset;
class EnemyConfigSO;
class GlobalSettingsSO;
class HeroSO;
class ItemSO;
class MerchantShipSettingsSO;
class MictlanSettingsSO;
class MultiplayerSettingsSO;
class EstablishmentSettingsSO;
class PassiveSkillSO;
class RuinsSettingsSO;
class SpellCardSO;
class TaskSO;
class TempleSettingsSO;
class VestrelCardSettingsSO;

// Every definition the game ships, loaded once from the resource folders under one asset root,
// indexed by object name in library order (each folder sorted by object name), with references
// between assets resolved. Owns the definitions; everything handed out points into it and stays
// valid for its lifetime. SOLibrary holds the live one; tools and tests may load their own.
class ContentLibrary final : public DefinitionLookup {
public:
  static constexpr std::string_view CREATURES_FOLDER = "Cards/Creatures";
  static constexpr std::string_view SPELLS_FOLDER = "Cards/Spells";
  static constexpr std::string_view COUNTERS_FOLDER = "Cards/Counters";
  static constexpr std::string_view ITEMS_FOLDER = "Items/In Build";
  static constexpr std::string_view HEROES_FOLDER = "Heroes";
  static constexpr std::string_view TASKS_FOLDER = "Tasks/In Build";
  static constexpr std::string_view SKILLS_FOLDER = "Skills";
  static constexpr std::string_view PASSIVE_SKILLS_FOLDER = "PassiveSkills";
  static constexpr std::string_view ENEMIES_FOLDER = "Enemies";
  static constexpr std::string_view CARD_BACKS_FOLDER = "CardBacks";
  static constexpr std::string_view SETTINGS_FOLDER = "Settings";
  // Every folder of definitions, in load order.
  static constexpr std::array<std::string_view, 11> DEFINITION_FOLDERS{
      CREATURES_FOLDER, SPELLS_FOLDER,        COUNTERS_FOLDER,       ITEMS_FOLDER,     HEROES_FOLDER,    TASKS_FOLDER,
      SKILLS_FOLDER,    PASSIVE_SKILLS_FOLDER, ENEMIES_FOLDER,       CARD_BACKS_FOLDER, SETTINGS_FOLDER};
  // The library component's own references (settings assets, special items, cards and skills).
  static constexpr std::string_view REFERENCES_FILE = "Library/SOLibrary.json";

  // Room for the shipped content, so that loading never grows the card maps.
  static constexpr std::size_t PLAYABLE_CARDS_ROOM = 74;
  static constexpr std::size_t ALL_CARDS_ROOM = 76;
  static constexpr std::size_t CREATURES_ROOM = 39;
  static constexpr std::size_t SPELLS_ROOM = 17;
  static constexpr std::size_t COUNTERS_ROOM = 18;

  // The component's references, each resolved from the object name in REFERENCES_FILE.
  using References = LibraryReferences;

  ContentLibrary();
  ~ContentLibrary() override;
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  // Loads every folder, then the references, then resolves and validates every definition. Never
  // fails as a whole: every problem goes into the report and the definitions that could be read
  // stay available. A name taken twice keeps the first and leaves the library incomplete.
  static std::unique_ptr<ContentLibrary> Load(const engine::Resources& resources, ContentReport& report);

  // False when a name was taken twice: the start-up must not go on with such content.
  bool complete() const { return _complete; }

  const CardSO* FindCard(const std::string& objectName) const override;
  const ActiveSkillSO* FindActiveSkill(const std::string& objectName) const override;
  const PassiveSkillSO* FindPassiveSkill(const std::string& objectName) const override;
  const HeroSO* FindHero(const std::string& objectName) const override;
  const ItemSO* FindItem(const std::string& objectName) const override;
  const TaskSO* FindTask(const std::string& objectName) const override;
  const EnemyConfigSO* FindEnemyConfig(const std::string& objectName) const override;
  const CardBacksideSO* FindCardBackside(const std::string& objectName) const override;

  // Library order: creatures, then spells, then counters, each by object name.
  const NameIndex<CardSO>& allPlayableCardSOs() const { return _allPlayableCardSOs; }
  const NameIndex<CardSO>& allCardSOs() const { return _allCardSOs; }
  const NameIndex<CreatureCardSO>& creatureCardSOs() const { return _creatureCardSOs; }
  const NameIndex<SpellCardSO>& spellCardSOs() const { return _spellCardSOs; }
  const NameIndex<CounterCardSO>& counterCardSOs() const { return _counterCardSOs; }
  const NameIndex<ItemSO>& itemSOs() const { return _itemSOs; }
  const NameIndex<HeroSO>& heroSOs() const { return _heroSOs; }
  const NameIndex<TaskSO>& taskSOs() const { return _taskSOs; }
  const NameIndex<ActiveSkillSO>& activeSkillSOs() const { return _activeSkillSOs; }
  const NameIndex<PassiveSkillSO>& passiveSkillSOs() const { return _passiveSkillSOs; }
  const NameIndex<EnemyConfigSO>& enemyConfigSOs() const { return _enemyConfigSOs; }
  const NameIndex<CardBacksideSO>& cardBacksideSOs() const { return _cardBacksideSOs; }
  const NameIndex<DataAsset>& settingsAssets() const { return _settingsAssets; }

  const References& references() const { return _references; }

  // Every definition held, in load order (for checks that walk all of them).
  const std::vector<std::unique_ptr<DataAsset>>& assets() const { return _assets; }

private:
  class Loader;

  std::vector<std::unique_ptr<DataAsset>> _assets;
  NameIndex<CardSO> _allPlayableCardSOs{PLAYABLE_CARDS_ROOM};
  NameIndex<CardSO> _allCardSOs{ALL_CARDS_ROOM};
  NameIndex<CreatureCardSO> _creatureCardSOs{CREATURES_ROOM};
  NameIndex<SpellCardSO> _spellCardSOs{SPELLS_ROOM};
  NameIndex<CounterCardSO> _counterCardSOs{COUNTERS_ROOM};
  NameIndex<ItemSO> _itemSOs;
  NameIndex<HeroSO> _heroSOs;
  NameIndex<TaskSO> _taskSOs;
  NameIndex<ActiveSkillSO> _activeSkillSOs;
  NameIndex<PassiveSkillSO> _passiveSkillSOs;
  NameIndex<EnemyConfigSO> _enemyConfigSOs;
  NameIndex<CardBacksideSO> _cardBacksideSOs;
  NameIndex<DataAsset> _settingsAssets;
  References _references;
  bool _complete = true;
};

}  // namespace vestrel
