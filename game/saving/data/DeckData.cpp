/*
 * Turns a deck stored as plain card names into hero and card records, and back. UpdateDeck reduces
 * the cards it is given to sorted names, and GetCards looks those names up in the library again
 * and joins them with the player's progress, so the deck holds no pointers into the library. The
 * player record is read through SaveMaster at the time of the call.
 */
#include "game/saving/data/DeckData.h"

#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/cards/Utilities.h"

namespace vestrel {

DeckData::DeckData(std::string deckName, std::string fixedHeroName, bool hasFixedHero, int cardBacksideIndex,
                   std::vector<std::string> cardSONames)
    : _deckName(std::move(deckName)),
      _fixedHeroName(std::move(fixedHeroName)),
      _cardBacksideIndex(cardBacksideIndex),
      _hasFixedHero(hasFixedHero),
      _cardSONames(std::move(cardSONames)) {}

DeckData::DeckData(std::string deckName) : _deckName(std::move(deckName)) {}

// Only the count is compared; a name the library does not know still counts here, although
// GetCards leaves it out.
bool DeckData::isValid() const {
  return static_cast<int>(_cardSONames.size()) == GlobalSettingsSO::STANDARD_DECK_SIZE;
}

const HeroSO* DeckData::GetActiveHero() const {
  // The flag decides, not the name: a fixed hero name may stay stored while the flag is off and is
  // then ignored.
  if (_hasFixedHero) {
    return SOLibrary::GetHeroSO(_fixedHeroName);
  }
  return SaveMaster::playerData().GetSelectedHero();
}

std::vector<CardData> DeckData::GetCards() const {
  std::vector<CardData> cards;
  cards.reserve(GlobalSettingsSO::STANDARD_DECK_SIZE);
  const PlayerData& player = SaveMaster::playerData();
  for (const auto& name : _cardSONames) {
    const CardSO* cardSO = SOLibrary::GetCardSO(name);
    if (cardSO == nullptr) {
      spdlog::error("DeckData: deck \"{}\" names the card \"{}\", which the library does not have; left out",
                    _deckName, name);
      continue;
    }
    cards.push_back(player.GetCardData(*cardSO));
  }
  return cards;
}

void DeckData::UpdateDeck(const std::vector<const CardSO*>* cards) {
  std::vector<std::string> names;
  names.reserve(GlobalSettingsSO::STANDARD_DECK_SIZE);
  // With no list, names stays empty and the assignment at the end empties the deck.
  if (cards != nullptr) {
    // Sorted on a copy: the deck editor's list stays the list it shows.
    std::vector<const CardSO*> sorted = *cards;
    Utilities::SortDeck(&sorted);
    for (const CardSO* card : sorted) {
      if (card == nullptr) {
        spdlog::error("DeckData: deck \"{}\" was given a missing card; left out", _deckName);
        continue;
      }
      names.push_back(card->objectName());
    }
  }
  _cardSONames = std::move(names);
}

bool DeckData::SetCardBacksideIndex(int index) {
  // Valid indexes run from 0 to MAX_CARD_BACKSIDES - 1: 15 is taken, 16 is refused and the old
  // back stays.
  if (index < 0 || index >= MAX_CARD_BACKSIDES) {
    spdlog::error("DeckData: card back {} does not exist (0 to {}); deck \"{}\" keeps card back {}", index,
                  MAX_CARD_BACKSIDES - 1, _deckName, _cardBacksideIndex);
    return false;
  }
  _cardBacksideIndex = index;
  return true;
}

}  // namespace vestrel
