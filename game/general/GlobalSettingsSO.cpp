#include "game/general/GlobalSettingsSO.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "game/cards/CardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/utilities/Rounding.h"
#include "game/utilities/SaturatingInt.h"

namespace vestrel {
void GlobalSettingsSO::Read(DefinitionReader& reader) {
  reader.Read("_firstLevelExpRequired", _firstLevelExpRequired);
  reader.Read("_expRequiredIncreasePerLevel", _expRequiredIncreasePerLevel);
  reader.Read("_expGainedPerCardLevel", _expGainedPerCardLevel);
  reader.Read("_heroFeathersPrice", _heroFeathersPrice);
  reader.Read("_fullEnergyColor", _fullEnergyColor);
  reader.Read("_fullManaColor", _fullManaColor);
  reader.Read("_baseTextColor", _baseTextColor);
  reader.Read("_dynamicHeroColor", _dynamicHeroColor);
  reader.Read("_fixedHeroColor", _fixedHeroColor);
  reader.Read("_validDeckColor", _validDeckColor);
  reader.Read("_invalidDeckColor", _invalidDeckColor);
  reader.Read("_arenaStartScore", _arenaStartScore);
  reader.Read("_legendaryCardPrice", _legendaryCardPrice);
  reader.Read("_rareCardPrice", _rareCardPrice);
  reader.Read("_commonCardPrice", _commonCardPrice);
  reader.Read("_campaignLevelReqMictlan", _campaignLevelReqMictlan);
  reader.Read("_campaignLevelReqArena", _campaignLevelReqArena);
  reader.Read("_campaignLevelReqTemple", _campaignLevelReqTemple);
  reader.Read("_campaignLevelReqRuins", _campaignLevelReqRuins);
  reader.Read("_campaignLevelReqMerchantShip", _campaignLevelReqMerchantShip);
  reader.Read("_campaignLevelReqPalace", _campaignLevelReqPalace);
  reader.Read("_campaignLevelReqTreasureValley", _campaignLevelReqTreasureValley);
  reader.ReadReference("_defaultEnemyConfig", _defaultEnemyConfigName);
  reader.ReadReference("_startingHero", _startingHeroName);
  reader.ReadReferenceList("_startingCards", _startingCardNames);
  reader.ReadRecordList("_startingItems", _startingItems);
}

void GlobalSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  _defaultEnemyConfig =
      lookup.Resolve<EnemyConfigSO>(_defaultEnemyConfigName, "_defaultEnemyConfig", assetLabel(), report, true);
  _startingHero = lookup.Resolve<HeroSO>(_startingHeroName, "_startingHero", assetLabel(), report, true);
  _startingCards = lookup.ResolveList<CardSO>(_startingCardNames, "_startingCards", assetLabel(), report, false);
  for (std::size_t i = 0; i < _startingItems.size(); ++i) {
    _startingItems[i].ResolveReferences(lookup, report, fmt::format("{} / _startingItems[{}]", assetLabel(), i));
  }
}

void GlobalSettingsSO::Validate(ContentReport& report) const {
  if (_startingCardNames.size() != static_cast<std::size_t>(STANDARD_DECK_SIZE)) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("the starting deck has {} cards, a deck has {}", _startingCardNames.size(), STANDARD_DECK_SIZE));
  }
}

int GlobalSettingsSO::GetCampaignLevelRequirement(EstablishmentType establishmentType) const {
  switch (establishmentType) {
    case EstablishmentType::Mictlan: return _campaignLevelReqMictlan;
    case EstablishmentType::Arena: return _campaignLevelReqArena;
    case EstablishmentType::TreasureValley: return _campaignLevelReqTreasureValley;
    case EstablishmentType::Temple: return _campaignLevelReqTemple;
    case EstablishmentType::Ruins: return _campaignLevelReqRuins;
    case EstablishmentType::MerchantShip: return _campaignLevelReqMerchantShip;
    case EstablishmentType::Palace: return _campaignLevelReqPalace;
    default: return 0;
  }
}

int GlobalSettingsSO::GetHeroExpToNextLevel(int heroLevel) const {
  const std::int64_t steps = static_cast<std::int64_t>(heroLevel) - 1;
  return SaturatingInt::Clamp(_firstLevelExpRequired + static_cast<std::int64_t>(_expRequiredIncreasePerLevel) * steps);
}

std::vector<const CardSO*> GlobalSettingsSO::GetStartingDeck() const { return _startingCards; }

std::vector<std::string> GlobalSettingsSO::GetStartingDeckCardSONames() const {
  std::vector<std::string> names;
  names.reserve(STANDARD_DECK_SIZE);
  for (const CardSO* card : _startingCards) {
    names.push_back(card->objectName());
  }
  return names;
}

}  // namespace vestrel
