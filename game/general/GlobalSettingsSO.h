#pragma once

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/Field.h"
#include "game/general/EstablishmentType.h"
#include "game/items/ItemReward.h"

namespace vestrel {

class CardSO;
class EnemyConfigSO;
class HeroSO;

// Game-wide tuning: the experience curve, prices, unlock levels of the establishments, the new
// player's start, the default opponent, and the game's fixed limits and level tables.
class GlobalSettingsSO : public DataAsset {
public:
  static constexpr int PLAYER_DECK_AMOUNT = 3;
  static constexpr int MAX_UPGRADEABLE_CARD_LEVEL = 5;
  static constexpr int MAX_AI_CARD_LEVEL = 10;
  static constexpr int LOGIN_REWARD_DAYS = 13;
  static constexpr int STANDARD_DECK_SIZE = 20;
  static constexpr int MAX_DUPLICATES = 3;
  static constexpr int MAX_DECK_SLOTS = 9;
  static constexpr int MAX_BUILDING_LEVEL = 10;
  static constexpr int MIN_HERO_LEVEL = 1;
  static constexpr int MAX_HERO_LEVEL = 25;
  static constexpr int MAX_AI_HERO_LEVEL = 25;
  static constexpr float MAX_ENEMY_DIFFICULTY = 225.0f;
  static constexpr float DIFFICULTY_REQ_PER_CARD_LVL = 25.0f;
  static constexpr float DIFFICULTY_REQ_PER_HERO_LVL = 7.0f;

  // By the card's current level 0 ... 4 (0 = not owned).
  static constexpr std::array<int, 5> COPIES_NEEDED_TO_LVL_UP{1, 1, 3, 5, 8};
  static constexpr std::array<int, 5> GOLD_NEEDED_TO_LVL_UP{0, 100, 300, 500, 800};
  // By the establishment's current level 1 ... 9.
  static constexpr std::array<int, 9> GOLD_UPGRADE_REQUIREMENT{50, 100, 250, 500, 875, 1500, 2500, 3750, 5000};
  static constexpr std::array<int, 9> WOOD_UPGRADE_REQUIREMENT{10, 20, 50, 100, 175, 300, 500, 750, 1000};
  static constexpr std::array<int, 9> STONE_UPGRADE_REQUIREMENT{10, 20, 50, 100, 175, 300, 500, 750, 1000};
  // By hero level 1 ... 25.
  static constexpr std::array<int, 25> HERO_LIFE_POINTS{15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51,
                                                        54, 57, 60, 63, 66, 69, 72, 75, 78, 81, 85, 90};

  static constexpr std::string_view LOGIN_SCENE_NAME = "Login";
  static constexpr std::string_view BATTLEFIELD_SCENE_NAME = "Battlefield";

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  int firstLevelExpRequired() const { return _firstLevelExpRequired; }
  int expRequiredIncreasePerLevel() const { return _expRequiredIncreasePerLevel; }
  int expGainedPerCardLevel() const { return _expGainedPerCardLevel; }
  int heroFeathersPrice() const { return _heroFeathersPrice; }
  const engine::Color& fullEnergyColor() const { return _fullEnergyColor; }
  const engine::Color& fullManaColor() const { return _fullManaColor; }
  const engine::Color& baseTextColor() const { return _baseTextColor; }
  const engine::Color& dynamicHeroColor() const { return _dynamicHeroColor; }
  const engine::Color& fixedHeroColor() const { return _fixedHeroColor; }
  const engine::Color& validDeckColor() const { return _validDeckColor; }
  const engine::Color& invalidDeckColor() const { return _invalidDeckColor; }
  int arenaStartScore() const { return _arenaStartScore; }
  int legendaryCardPrice() const { return _legendaryCardPrice; }
  int rareCardPrice() const { return _rareCardPrice; }
  int commonCardPrice() const { return _commonCardPrice; }
  const EnemyConfigSO* defaultEnemyConfig() const { return _defaultEnemyConfig.get(); }
  const HeroSO* startingHero() const { return _startingHero.get(); }
  const std::vector<ItemReward>& startingItems() const { return _startingItems; }

  // The campaign level that opens an establishment; 0 (always open) for the others.
  int GetCampaignLevelRequirement(EstablishmentType establishmentType) const;
  // difficulty ÷ 7 in single precision, halves to even, clamped to 1 ... 25.
  static int GetAiHeroLevel(float difficulty);
  // The life table at the level clamped to 1 ... 25.
  static int GetMaxHeroLifePoints(int level);
  // By the card's current level 0 ... 4; levels outside the table read its nearest end.
  static int CopiesNeededToLevelUp(int level);
  static int GoldNeededToLevelUp(int level);
  // The cost of upgrading an establishment from its current level; 0 above 9 (and below 1).
  static int GetGoldUpgradeRequirement(int level);
  static int GetWoodUpgradeRequirement(int level);
  static int GetStoneUpgradeRequirement(int level);
  int GetHeroExpToNextLevel(int heroLevel) const;
  std::vector<const CardSO*> GetStartingDeck() const;
  std::vector<std::string> GetStartingDeckCardSONames() const;

  // For tests and tools that build settings in code.
  void SetStartingDeck(std::vector<const CardSO*> cards) { _startingDeck = std::move(cards); }

  static constexpr auto Fields() {
    using G = GlobalSettingsSO;
    return std::tuple{MakeField("_firstLevelExpRequired", &G::_firstLevelExpRequired),
                      MakeField("_expRequiredIncreasePerLevel", &G::_expRequiredIncreasePerLevel),
                      MakeField("_expGainedPerCardLevel", &G::_expGainedPerCardLevel),
                      MakeField("_heroFeathersPrice", &G::_heroFeathersPrice),
                      MakeField("_fullEnergyColor", &G::_fullEnergyColor),
                      MakeField("_fullManaColor", &G::_fullManaColor),
                      MakeField("_baseTextColor", &G::_baseTextColor),
                      MakeField("_dynamicHeroColor", &G::_dynamicHeroColor),
                      MakeField("_fixedHeroColor", &G::_fixedHeroColor),
                      MakeField("_validDeckColor", &G::_validDeckColor),
                      MakeField("_invalidDeckColor", &G::_invalidDeckColor),
                      MakeField("_arenaStartScore", &G::_arenaStartScore),
                      MakeField("_legendaryCardPrice", &G::_legendaryCardPrice),
                      MakeField("_rareCardPrice", &G::_rareCardPrice),
                      MakeField("_commonCardPrice", &G::_commonCardPrice),
                      MakeField("_campaignLevelReqMictlan", &G::_campaignLevelReqMictlan),
                      MakeField("_campaignLevelReqArena", &G::_campaignLevelReqArena),
                      MakeField("_campaignLevelReqTemple", &G::_campaignLevelReqTemple),
                      MakeField("_campaignLevelReqRuins", &G::_campaignLevelReqRuins),
                      MakeField("_campaignLevelReqMerchantShip", &G::_campaignLevelReqMerchantShip),
                      MakeField("_campaignLevelReqPalace", &G::_campaignLevelReqPalace),
                      MakeField("_campaignLevelReqTreasureValley", &G::_campaignLevelReqTreasureValley),
                      MakeField("_defaultEnemyConfig", &G::_defaultEnemyConfig, NamesAsset),
                      MakeField("_startingHero", &G::_startingHero, NamesAsset),
                      MakeField("_startingCards", &G::_startingCards),
                      MakeField("_startingItems", &G::_startingItems)};
  }

private:
  int _firstLevelExpRequired = 20;
  int _expRequiredIncreasePerLevel = 10;
  int _expGainedPerCardLevel = 5;
  int _heroFeathersPrice = 1000;
  engine::Color _fullEnergyColor;
  engine::Color _fullManaColor;
  engine::Color _baseTextColor;
  engine::Color _dynamicHeroColor;
  engine::Color _fixedHeroColor;
  engine::Color _validDeckColor;
  engine::Color _invalidDeckColor;
  int _arenaStartScore = 1000;
  int _legendaryCardPrice = 100;
  int _rareCardPrice = 50;
  int _commonCardPrice = 25;
  int _campaignLevelReqMictlan = 5;
  int _campaignLevelReqArena = 8;
  int _campaignLevelReqTemple = 15;
  int _campaignLevelReqRuins = 25;
  int _campaignLevelReqMerchantShip = 20;
  int _campaignLevelReqPalace = 10;
  int _campaignLevelReqTreasureValley = 35;
  AssetReference<EnemyConfigSO> _defaultEnemyConfig;
  AssetReference<HeroSO> _startingHero;
  std::vector<AssetReference<CardSO>> _startingCards;
  // The starting cards found, dangling names left out.
  std::vector<const CardSO*> _startingDeck;
  std::vector<ItemReward> _startingItems;
};

}  // namespace vestrel
