#include "game/general/GlobalSettingsSO.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/cards/CardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldList.h"
#include "game/utilities/Rounding.h"

namespace vestrel {
namespace {

template <std::size_t N>
int ClampedEntry(const std::array<int, N>& table, int index) {
  return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

template <std::size_t N>
int UpgradeEntry(const std::array<int, N>& table, int level) {
  if (level < 1 || level > static_cast<int>(N)) {
    return 0;
  }
  return table[static_cast<std::size_t>(level) - 1];
}

}  // namespace

void GlobalSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void GlobalSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
  _startingDeck.clear();
  for (const auto& card : _startingCards) {
    if (card.get() != nullptr) {
      _startingDeck.push_back(card.get());
    }
  }
}

void GlobalSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  if (_startingCards.size() != static_cast<std::size_t>(STANDARD_DECK_SIZE)) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("the starting deck has {} cards, a deck has {}", _startingCards.size(), STANDARD_DECK_SIZE));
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

int GlobalSettingsSO::GetAiHeroLevel(float difficulty) {
  const int level = Rounding::RoundQuotient(difficulty, DIFFICULTY_REQ_PER_HERO_LVL);
  return std::clamp(level, MIN_HERO_LEVEL, MAX_AI_HERO_LEVEL);
}

int GlobalSettingsSO::GetMaxHeroLifePoints(int level) {
  return ClampedEntry(HERO_LIFE_POINTS, std::clamp(level, MIN_HERO_LEVEL, MAX_HERO_LEVEL) - 1);
}

int GlobalSettingsSO::CopiesNeededToLevelUp(int level) { return ClampedEntry(COPIES_NEEDED_TO_LVL_UP, level); }

int GlobalSettingsSO::GoldNeededToLevelUp(int level) { return ClampedEntry(GOLD_NEEDED_TO_LVL_UP, level); }

int GlobalSettingsSO::GetGoldUpgradeRequirement(int level) { return UpgradeEntry(GOLD_UPGRADE_REQUIREMENT, level); }

int GlobalSettingsSO::GetWoodUpgradeRequirement(int level) { return UpgradeEntry(WOOD_UPGRADE_REQUIREMENT, level); }

int GlobalSettingsSO::GetStoneUpgradeRequirement(int level) { return UpgradeEntry(STONE_UPGRADE_REQUIREMENT, level); }

int GlobalSettingsSO::GetHeroExpToNextLevel(int heroLevel) const {
  return _firstLevelExpRequired + _expRequiredIncreasePerLevel * (heroLevel - 1);
}

std::vector<const CardSO*> GlobalSettingsSO::GetStartingDeck() const { return _startingDeck; }

std::vector<std::string> GlobalSettingsSO::GetStartingDeckCardSONames() const {
  std::vector<std::string> names;
  names.reserve(STANDARD_DECK_SIZE);
  for (const CardSO* card : _startingDeck) {
    names.push_back(card->objectName());
  }
  return names;
}

}  // namespace vestrel
