/*
 * Loads the game-wide settings in steps and answers the questions that need more than one stored
 * value. Read fills the fields from a definition, ResolveReferences looks up the named assets and
 * builds _startingDeck from them, and Validate reports wrong values without changing them. Both
 * deck getters read _startingDeck, so they return empty lists until ResolveReferences has run.
 */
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
#include "game/content/FieldListFwd.h"
#include "game/utilities/Rounding.h"
#include "game/utilities/SaturatingInt.h"

namespace vestrel {
void GlobalSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void GlobalSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
  // Cleared first, so that resolving a second time does not list the cards twice.
  _startingDeck.clear();
  for (const auto& card : _startingCards) {
    if (card.get() != nullptr) {
      _startingDeck.push_back(card.get());
    }
  }
}

void GlobalSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  // Counts the listed names, found or not, so a dangling name does not show up here as a short
  // deck.
  if (_startingCards.size() != static_cast<std::size_t>(STANDARD_DECK_SIZE)) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("the starting deck has {} cards, a deck has {}", _startingCards.size(), STANDARD_DECK_SIZE));
  }
  // An empty list passes; a filled one must cover the whole cycle.
  if (!_loginRewards.empty() && _loginRewards.size() != static_cast<std::size_t>(LOGIN_REWARD_DAYS)) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("_loginRewards has {} days, the cycle has {}", _loginRewards.size(), LOGIN_REWARD_DAYS));
  }
  if (_cardSaleDiscounts.size() != 4) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("_cardSaleDiscounts has {} slots, the sale has 4", _cardSaleDiscounts.size()));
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
    // None, Mine, Forest, CocoaGarden and Marketplace end up here.
    default: return 0;
  }
}

int GlobalSettingsSO::GetHeroExpToNextLevel(int heroLevel) const {
  const std::int64_t steps = static_cast<std::int64_t>(heroLevel) - 1;
  // Level 1 needs the base amount and each further level one step more: with the defaults, level 5
  // needs 20 + 10 × 4 = 60. The sum is made in 64 bits, so a large level cannot overflow before
  // the clamp.
  return SaturatingInt::Clamp(_firstLevelExpRequired + static_cast<std::int64_t>(_expRequiredIncreasePerLevel) * steps);
}

std::vector<const CardSO*> GlobalSettingsSO::GetStartingDeck() const { return _startingDeck; }

std::vector<std::string> GlobalSettingsSO::GetStartingDeckCardSONames() const {
  std::vector<std::string> names;
  names.reserve(STANDARD_DECK_SIZE);
  for (const CardSO* card : _startingDeck) {
    // No null check is needed: ResolveReferences puts only cards it found into the deck.
    names.push_back(card->objectName());
  }
  return names;
}

}  // namespace vestrel
