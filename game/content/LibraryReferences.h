#pragma once

namespace vestrel {

class ActiveSkillSO;
class ArenaSettingsSO;
class CampaignSettingsSO;
class CardSO;
class EstablishmentSettingsSO;
class GlobalSettingsSO;
class ItemSO;
class MerchantShipSettingsSO;
class MictlanSettingsSO;
class MultiplayerSettingsSO;
class RuinsSettingsSO;
class TempleSettingsSO;
class TutorialTaskList;
class VestrelCardSettingsSO;

// Every reference of the asset library, named once: X(type, name, kind), kind one of Settings,
// Item, Card and Skill. The references file's key is "_" + name; LibraryReferences has a field
// and SOLibrary an accessor of each, and the library loads them in this order.
#define VESTREL_LIBRARY_REFERENCES(X) \
  X(GlobalSettingsSO, globalSettings, Settings) \
  X(CampaignSettingsSO, campaignSettings, Settings) \
  X(MictlanSettingsSO, mictlanSettings, Settings) \
  X(VestrelCardSettingsSO, vestrelCardSettings, Settings) \
  X(ArenaSettingsSO, arenaSettings, Settings) \
  X(TempleSettingsSO, templeSettings, Settings) \
  X(RuinsSettingsSO, ruinsSettings, Settings) \
  X(MerchantShipSettingsSO, merchantShipSettings, Settings) \
  X(MultiplayerSettingsSO, multiplayerSettings, Settings) \
  X(EstablishmentSettingsSO, establishmentSettings, Settings) \
  X(TutorialTaskList, tutorialFirstPart, Settings) \
  X(TutorialTaskList, tutorialBattle, Settings) \
  X(TutorialTaskList, tutorialLastPart, Settings) \
  X(ItemSO, gold, Item) \
  X(ItemSO, jade, Item) \
  X(ItemSO, feathers, Item) \
  X(ItemSO, obsidian, Item) \
  X(ItemSO, arenaToken, Item) \
  X(ItemSO, commonCard, Item) \
  X(ItemSO, rareCard, Item) \
  X(ItemSO, legendaryCard, Item) \
  X(ItemSO, commonSoul, Item) \
  X(ItemSO, rareSoul, Item) \
  X(ItemSO, legendarySoul, Item) \
  X(ItemSO, torch, Item) \
  X(ItemSO, cacahuatl, Item) \
  X(CardSO, luckyDraw, Card) \
  X(CardSO, iceShard, Card) \
  X(ActiveSkillSO, thorns, Skill) \
  X(ActiveSkillSO, vampirismHeal, Skill) \
  X(ActiveSkillSO, regenerationHeal, Skill) \
  X(ActiveSkillSO, revive, Skill) \
  X(ActiveSkillSO, meleeAttack, Skill) \
  X(ActiveSkillSO, rangedAttack, Skill) \
  X(ActiveSkillSO, doubleMeleeAttack, Skill) \
  X(ActiveSkillSO, doubleRangedAttack, Skill) \
  X(ActiveSkillSO, randomMeleeAttack, Skill) \
  X(ActiveSkillSO, randomRangedAttack, Skill) \
  X(ActiveSkillSO, randomDoubleMeleeAttack, Skill) \
  X(ActiveSkillSO, randomDoubleRangedAttack, Skill) \
  X(ActiveSkillSO, enrage, Skill) \
  X(ActiveSkillSO, defend, Skill) \
  X(ActiveSkillSO, mayhem, Skill)

// The asset library's own references (settings assets, special items, cards and skills), each
// resolved from the object name in the library's references file. Every field is none until the
// library is loaded, and stays none when the file does not name it.
struct LibraryReferences {
#define VESTREL_REFERENCE_FIELD(Type, name, kind) const Type* name = nullptr;
  VESTREL_LIBRARY_REFERENCES(VESTREL_REFERENCE_FIELD)
#undef VESTREL_REFERENCE_FIELD
};

}  // namespace vestrel
