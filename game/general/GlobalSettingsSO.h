/*
 * Holds the game-wide tuning values with their defaults and gives read access to them. Fields()
 * ties definition keys to members, and that one list drives reading, resolving and validating in
 * the three overrides. The plain getters hand out stored values, while the Get... methods compute
 * or look up a result. _startingDeck is derived from _startingCards, so the order is Read, then
 * ResolveReferences, then use.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/general/EstablishmentType.h"
#include "game/items/ItemReward.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

// Forward declarations are enough because this header handles these types only through pointers
// and AssetReference.
class CardSO;
class EnemyConfigSO;
class HeroSO;

// Game-wide tuning: the experience curve, prices, unlock levels of the establishments, the new
// player's start and the default opponent; the game's fixed limits and level tables come from
// GameLimits, so they read as GlobalSettingsSO::... as well.
class GlobalSettingsSO : public DataAsset, public GameLimits {
public:
  void Read(DefinitionReader& reader) override;
  // Also rebuilds _startingDeck; it has to run again after _startingCards is read anew, or the
  // deck getters return the old cards.
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  // Checks the field rules first and then the list lengths: the starting deck, the login cycle and
  // the sale slots.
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
  // Null when the reference holds no asset, so callers check it; the same goes for startingHero().
  const EnemyConfigSO* defaultEnemyConfig() const { return _defaultEnemyConfig.get(); }
  const HeroSO* startingHero() const { return _startingHero.get(); }
  const std::vector<ItemReward>& startingItems() const { return _startingItems; }
  // The login reward of each day of the cycle, day 1 first (LOGIN_REWARD_DAYS of them).
  const std::vector<ItemReward>& loginRewards() const { return _loginRewards; }
  // The daily card sale's discount of each slot, in percent; 100 is the free card.
  const std::vector<int>& cardSaleDiscounts() const { return _cardSaleDiscounts; }

  // The campaign level that opens an establishment; 0 (always open) for the others.
  int GetCampaignLevelRequirement(EstablishmentType establishmentType) const;
  // The experience needed at this level for the next one: 20, 30 and 40 for levels 1, 2 and 3 with
  // the defaults. A level below 1 is not raised to 1, so level 0 gives 10.
  int GetHeroExpToNextLevel(int heroLevel) const;
  // A copy of the pointer list, in the order of _startingCards and with repeats kept; the caller
  // does not own the cards. It is shorter than the listed deck when names did not resolve.
  std::vector<const CardSO*> GetStartingDeck() const;
  std::vector<std::string> GetStartingDeckCardSONames() const;

  // A new tunable member needs an entry here, or its default stays in force and no rule checks it.
  // The strings are the names the fields are read by, so renaming one changes what a definition
  // must contain. _startingDeck is left out because it is computed.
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
                      MakeField("_startingItems", &G::_startingItems),
                      MakeField("_loginRewards", &G::_loginRewards),
                      MakeField("_cardSaleDiscounts", &G::_cardSaleDiscounts, Between(0, 100))};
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
  // The declaration order is not the order of opening. By default that is Mictlan 5, Arena 8,
  // Palace 10, Temple 15, MerchantShip 20, Ruins 25 and TreasureValley 35.
  int _campaignLevelReqMictlan = 5;
  int _campaignLevelReqArena = 8;
  int _campaignLevelReqTemple = 15;
  int _campaignLevelReqRuins = 25;
  int _campaignLevelReqMerchantShip = 20;
  int _campaignLevelReqPalace = 10;
  int _campaignLevelReqTreasureValley = 35;
  AssetReference<EnemyConfigSO> _defaultEnemyConfig;
  AssetReference<HeroSO> _startingHero;
  // The deck as listed, dangling names included; Validate measures this list, not _startingDeck.
  std::vector<AssetReference<CardSO>> _startingCards;
  // The starting cards found, dangling names left out.
  std::vector<const CardSO*> _startingDeck;
  std::vector<ItemReward> _startingItems;
  // Empty by default, which Validate accepts.
  std::vector<ItemReward> _loginRewards;
  // One entry per sale slot, bounded to 0 to 100 in Fields(). The default makes the third slot the
  // free one, and Validate expects exactly four entries.
  std::vector<int> _cardSaleDiscounts{50, 50, 100, 50};
};

}  // namespace vestrel
