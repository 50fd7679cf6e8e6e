#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "game/cards/CardData.h"
#include "game/cards/CardType.h"
#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/DeckRule.h"

namespace vestrel {

class CardSO;
class HeroSO;

// The saved record of the player's profile: decks, heroes, card progress, login rewards, the daily
// card sale and the tutorial. Definitions are named by object name, card backs by their index in
// the card settings' list. The card progress lookup is rebuilt from the saved list by
// LoadProgressData (library start-up, and after the save object was replaced).
class PlayerData {
public:
  static constexpr int FREE_RARE_CARD_INDEX = 2;
  // The sale's slots after a refresh; a new profile has FRESH_SALE_FLAGS until the first one.
  static constexpr int SALE_SLOTS = 4;
  static constexpr int FRESH_SALE_FLAGS = 8;
  // Localisation key of the deck names the tutorial gives.
  static constexpr std::string_view DECK_NAME_KEY = "id_deck";

  // ---- decks ----

  // Brings the deck list to the nine decks: a save without decks gets decks 1 to 3 from the older
  // three-deck fields and "DECK 4" ... "DECK 9"; a damaged list keeps its decks and is filled up
  // (or cut) to nine.
  void ConvertDeckData();
  // Deck 1 to 9. Any other number is logged ("Wrong deck nr N") and answered with deck 1.
  const DeckData& GetDeckData(int deckNr);
  // The deck to change; none (logged) for a number outside 1 to 9, so no change lands elsewhere.
  DeckData* GetDeckDataForChange(int deckNr);
  // The deck takes the cards (sorted) and DeckUpdated(deckNr) is raised; for deck 2 and up the
  // statistics keep the highest card count. A wrong deck number, and cards that break a deck rule
  // (CheckDeck), are refused (logged): false, and the deck stays as it was.
  bool UpdateDeck(const std::vector<const CardSO*>* cards, int deckNr);
  bool UpdateDeck(const std::vector<const CardSO*>& cards, int deckNr) { return UpdateDeck(&cards, deckNr); }
  // The first deck rule the cards break, Kept when they break none: at most STANDARD_DECK_SIZE cards,
  // at most MAX_DUPLICATES copies of one card, only cards the player has unlocked, no missing card.
  DeckRule CheckDeck(const std::vector<const CardSO*>& cards) const;
  // A damaged or edited save: every deck loses the cards that break a rule, each logged as a
  // warning (the cards after the 20th, copies past the third, cards the player has not unlocked).
  // Names the library does not know stay (a newer version's cards); the deck skips them when read.
  // Needs the card progress (LoadProgressData). Returns the number of cards removed.
  int RemoveDeckRuleBreaks();
  // Names deck n "<localisedDeckText> n" for all nine; localisedDeckText is the text of DECK_NAME_KEY.
  void SetLocalisedDeckNames(std::string_view localisedDeckText);
  // 1 to 9; other numbers are refused (logged).
  void SetDeckSlotsUnlocked(int unlockedDeckNr);

  // ---- new player ----

  // The starting deck as deck 1, the starting hero selected and owned, the starting items to the
  // inventory; then firstBoot is cleared. Without global settings nothing happens (logged).
  void Initialize();
  // The global settings' starting items as stacks, in order.
  static std::vector<ItemData> GetStartingItems();

  // ---- card progress ----

  // One record per given card (fresh for a card without a saved one), in the given order, then the
  // saved records of cards no longer given; then the write-back.
  void LoadProgressData(const std::vector<const CardSO*>& allCards);
  // The write-back: the statistics of cards unlocked and at level 2 or more, and a save request.
  void SaveProgressData();
  // None before LoadProgressData and for a card without a record. Records stay where they are until
  // the next LoadProgressData.
  CardProgressData* GetCardProgressData(std::string_view cardObjName);
  const CardProgressData* GetCardProgressData(std::string_view cardObjName) const;
  bool CardIsUnlocked(std::string_view cardObjName) const;
  bool CardIsNewlyUnlocked(std::string_view cardObjName) const;
  // Any playable card of that kind in the library is newly unlocked.
  bool HasNewlyUnlockedCard(CardType cardType) const;
  // The card as the player holds it (CardData::FromProgress); a card without a record counts as
  // not owned.
  CardData GetCardData(const CardSO& cardSO) const;

  // ---- heroes and experience ----

  const HeroSO* GetSelectedHero() const;
  // Refuses none (logged); raises SelectedHeroUpdated.
  void SetSelectedHero(const HeroSO* heroSO);
  bool IsHeroPurchased(const HeroSO* heroSO) const;
  // Adds the hero to the owned list unless it is there already: false then (and for none).
  bool AddHeroPurchased(const HeroSO* heroSO);
  int amountOfHeroesUnlocked() const { return static_cast<int>(_heroesPurchased.size()); }
  // Experience for upgrading the card from its current level; at most one hero level per call.
  void AddHeroExp(const CardProgressData& cardProgressData);
  int GetHeroExpToNextLevel() const;
  int GetHeroExpToNextNextLevel() const;
  int GetHeroExpToMaxLevel() const;

  // ---- card backs ----

  // Card back 0, the standard back, is always owned (and stored so); an index outside the list is not.
  bool IsBacksidePurchased(int index);
  // Indexes outside the list are refused (logged).
  void SetBacksideUnlocked(int index);

  // ---- login rewards ----

  // One more day of the cycle; after all 13 days were claimed a new cycle starts with day 1.
  void AddLoginRewardAvailable();
  // Days 1 to 13; others are refused (logged): false.
  bool SetLoginRewardClaimed(int day);
  void SetLastLoginRewardRefreshedTime(const DateTime& dateTime) { _lastLoginRewardRefreshedTime = dateTime; }

  // ---- daily card sale ----

  void SetLastLegendaryCreatureName(const CardSO* cardSO);
  void SetLastLegendarySpellName(const CardSO* cardSO);
  void SetLastLegendaryCounterName(const CardSO* cardSO);
  void SetLastRareCreatureName(const CardSO* cardSO);
  void SetLastRareSpellName(const CardSO* cardSO);
  void SetLastRareCounterName(const CardSO* cardSO);
  // The sale was refreshed now: four fresh slots, the other card kind next time.
  void SetLastSaleRefreshTime();
  // A slot the sale does not have is refused (logged): false.
  bool SetCardPurchased(int index);
  bool freeRareCardPurchased() const;

  // ---- the rest ----

  void SetLastTempleFloor(int floor) { _lastTempleFloor = floor; }
  void SetTutorialCompleted() { _tutorialCompleted = true; }
  void SetTutorialPartsCompleted(int partNumber) { _tutorialPartsCompleted = partNumber; }
  void SetFirstLanguageSelected() { _firstLanguageSelected = true; }
  void SetTimeSensitiveDataInitialized() { _timeSensitiveDataInitialized = true; }
  void SetJoinDiscordButtonClicked() { _joinDiscordButtonClicked = true; }

  // Raised with the experience gained, before it is added.
  engine::Event<int> ExpGained;
  engine::Event<> SelectedHeroUpdated;
  // The free rare card's state may have changed.
  engine::Event<> FreeRareCardPurchasedUpdated;
  // With the number of the deck whose cards changed.
  engine::Event<int> DeckUpdated;

  using NameList = std::vector<std::string>;
  using DeckList = std::vector<DeckData>;
  using ProgressList = std::vector<CardProgressData>;
  using BacksideFlags = std::array<bool, DeckData::MAX_CARD_BACKSIDES>;
  using LoginFlags = std::array<bool, GlobalSettingsSO::LOGIN_REWARD_DAYS>;
  using SaleFlags = std::vector<bool>;
#define VESTREL_PLAYER_DATA_FIELDS(FIELD)                                                        \
  FIELD(bool, timeSensitiveDataInitialized, false)                                              \
  FIELD(bool, firstBoot, true)                                                                   \
  FIELD(bool, firstLanguageSelected, false)                                                      \
  FIELD(NameList, deck1CardSONames, {})                                                          \
  FIELD(NameList, deck2CardSONames, {})                                                          \
  FIELD(NameList, deck3CardSONames, {})                                                          \
  FIELD(std::string, deck1FixedHeroName, {})                                                     \
  FIELD(std::string, deck2FixedHeroName, {})                                                     \
  FIELD(std::string, deck3FixedHeroName, {})                                                     \
  FIELD(bool, deck1HasFixedHero, false)                                                          \
  FIELD(bool, deck2HasFixedHero, false)                                                          \
  FIELD(bool, deck3HasFixedHero, false)                                                          \
  FIELD(std::string, deck1Name, "DECK 1")                                                        \
  FIELD(std::string, deck2Name, "DECK 2")                                                        \
  FIELD(std::string, deck3Name, "DECK 3")                                                        \
  FIELD(DeckList, deckData, {})                                                                  \
  FIELD(int, deckSlotsUnlocked, 3, Between(1, GlobalSettingsSO::MAX_DECK_SLOTS))                 \
  FIELD(BacksideFlags, backsidesPurchased, {})                                                   \
  FIELD(int, heroLevel, 1, Between(GlobalSettingsSO::MIN_HERO_LEVEL, GlobalSettingsSO::MAX_HERO_LEVEL)) \
  FIELD(int, heroExp, 0, AtLeast(0))                                                             \
  FIELD(std::string, heroObjectName, {})                                                         \
  FIELD(NameList, heroesPurchased, {})                                                           \
  FIELD(ProgressList, savedProgressData, {})                                                     \
  FIELD(LoginFlags, loginRewardsClaimed, {})                                                     \
  FIELD(int, loginRewardsAvailable, 0, AtLeast(0))                                               \
  FIELD(DateTime, lastLoginRewardRefreshedTime, {})                                              \
  FIELD(std::string, lastLegendaryCreatureName, {})                                              \
  FIELD(std::string, lastLegendarySpellName, {})                                                 \
  FIELD(std::string, lastLegendaryCounterName, {})                                               \
  FIELD(std::string, lastRareCreatureName, {})                                                   \
  FIELD(std::string, lastRareSpellName, {})                                                      \
  FIELD(std::string, lastRareCounterName, {})                                                    \
  FIELD(DateTime, lastSaleRefreshedTime, {})                                                     \
  FIELD(bool, lastDayWasSpellCard, false)                                                        \
  FIELD(SaleFlags, cardsPurchased, (SaleFlags(FRESH_SALE_FLAGS, false)))                         \
  FIELD(int, lastTempleFloor, 1, AtLeast(0))                                                     \
  FIELD(bool, tutorialCompleted, false)                                                          \
  FIELD(int, tutorialPartsCompleted, 0, AtLeast(0))                                              \
  FIELD(bool, joinDiscordButtonClicked, false)
  VESTREL_RECORD_FIELDS(PlayerData, VESTREL_PLAYER_DATA_FIELDS);

  bool IsDeckNr(int deckNr) const;
  int ExpToNextLevelAt(int heroLevel) const;
  static std::string CardName(const CardSO* cardSO, std::string_view slot);

  // Not saved: card object name -> position in _savedProgressData, which holds the records in the
  // lookup's order.
  std::map<std::string, std::size_t, std::less<>> _cardProgressDict;
  bool _cardProgressLoaded = false;
};

}  // namespace vestrel
