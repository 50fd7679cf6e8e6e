#pragma once

namespace vestrel {

class ActiveSkillSO;
class ArenaSettingsSO;
class CampaignSettingsSO;
class CardSO;
class GlobalSettingsSO;
class ItemSO;
class MerchantShipSettingsSO;
class MictlanSettingsSO;
class MultiplayerSettingsSO;
class RuinsSettingsSO;
class TempleSettingsSO;
class VestrelCardSettingsSO;

// The asset library's own references (settings assets, special items, cards and skills), each
// resolved from the object name in the library's references file. Every field is none until the
// library is loaded, and stays none when the file does not name it.
struct LibraryReferences {
  const GlobalSettingsSO* globalSettings = nullptr;
  const CampaignSettingsSO* campaignSettings = nullptr;
  const MictlanSettingsSO* mictlanSettings = nullptr;
  const VestrelCardSettingsSO* vestrelCardSettings = nullptr;
  const ArenaSettingsSO* arenaSettings = nullptr;
  const TempleSettingsSO* templeSettings = nullptr;
  const RuinsSettingsSO* ruinsSettings = nullptr;
  const MerchantShipSettingsSO* merchantShipSettings = nullptr;
  const MultiplayerSettingsSO* multiplayerSettings = nullptr;

  const ItemSO* gold = nullptr;
  const ItemSO* jade = nullptr;
  const ItemSO* feathers = nullptr;
  const ItemSO* obsidian = nullptr;
  const ItemSO* arenaToken = nullptr;
  const ItemSO* commonCard = nullptr;
  const ItemSO* rareCard = nullptr;
  const ItemSO* legendaryCard = nullptr;
  const ItemSO* commonSoul = nullptr;
  const ItemSO* rareSoul = nullptr;
  const ItemSO* legendarySoul = nullptr;
  const ItemSO* torch = nullptr;
  const ItemSO* cacahuatl = nullptr;

  const CardSO* luckyDraw = nullptr;
  const CardSO* iceShard = nullptr;

  const ActiveSkillSO* thorns = nullptr;
  const ActiveSkillSO* vampirismHeal = nullptr;
  const ActiveSkillSO* regenerationHeal = nullptr;
  const ActiveSkillSO* revive = nullptr;
  const ActiveSkillSO* meleeAttack = nullptr;
  const ActiveSkillSO* rangedAttack = nullptr;
  const ActiveSkillSO* doubleMeleeAttack = nullptr;
  const ActiveSkillSO* doubleRangedAttack = nullptr;
  const ActiveSkillSO* randomMeleeAttack = nullptr;
  const ActiveSkillSO* randomRangedAttack = nullptr;
  const ActiveSkillSO* randomDoubleMeleeAttack = nullptr;
  const ActiveSkillSO* randomDoubleRangedAttack = nullptr;
  const ActiveSkillSO* enrage = nullptr;
  const ActiveSkillSO* defend = nullptr;
  const ActiveSkillSO* mayhem = nullptr;
};

}  // namespace vestrel
