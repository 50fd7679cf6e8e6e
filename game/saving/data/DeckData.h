#pragma once

#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class CardSO;
class HeroSO;

// One of the player's decks: a name, an optional own hero, a card back and up to 20 card names
// kept in deck order.
class DeckData {
public:
  // Card backs are indexes into the card settings' list of at most this many backs.
  static constexpr int MAX_CARD_BACKSIDES = 16;

  DeckData() = default;
  // The names are the deck's own copy.
  DeckData(std::string deckName, std::string fixedHeroName, bool hasFixedHero, int cardBacksideIndex,
           std::vector<std::string> cardSONames);
  explicit DeckData(std::string deckName);

  // Exactly a standard deck's number of cards; the copies limit is the deck editor's.
  bool isValid() const;
  // The deck's own hero when it has one (none when the library does not know it), else the
  // player's selected hero.
  const HeroSO* GetActiveHero() const;
  // One card record per name in order, with the player's progress on each; names the library does
  // not know are left out (logged).
  std::vector<CardData> GetCards() const;
  // The cards' names in deck order; the caller's list is left as it was. No list empties the deck.
  void UpdateDeck(const std::vector<const CardSO*>* cards);
  void UpdateDeck(const std::vector<const CardSO*>& cards) { UpdateDeck(&cards); }

  // The names as they stand, unsorted and unchecked: for repairing a loaded deck.
  void SetCardSONames(std::vector<std::string> names) { _cardSONames = std::move(names); }
  void SetDeckName(std::string name) { _deckName = std::move(name); }
  void SetFixedHeroName(std::string heroName) { _fixedHeroName = std::move(heroName); }
  void SetHasFixedHero(bool value) { _hasFixedHero = value; }
  // Indexes outside the card back list are refused (logged); false then.
  bool SetCardBacksideIndex(int index);

  using NameList = std::vector<std::string>;
#define VESTREL_DECK_DATA_FIELDS(FIELD)                                     \
  FIELD(std::string, deckName, {})                                           \
  FIELD(std::string, fixedHeroName, {})                                      \
  FIELD(int, cardBacksideIndex, 0, Between(0, MAX_CARD_BACKSIDES - 1))       \
  FIELD(bool, hasFixedHero, false)                                           \
  FIELD(NameList, cardSONames, {})
  VESTREL_RECORD_FIELDS(DeckData, VESTREL_DECK_DATA_FIELDS);
};

}  // namespace vestrel
