/*
 * Manages the player's decks, card progress, hero, card backs, login rewards and daily sale within
 * one saved record. Deck changes pass through GetDeckDataForChange, which first builds the deck
 * list if it is empty. Unlock checks rest on a name lookup that LoadProgressData builds over the
 * saved progress list, so that load must come before decks are checked or repaired. Many changes
 * also report to the statistics or raise an event, and SaveProgressData asks for a local save.
 */
#include "game/saving/data/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemReward.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/SaturatingInt.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

constexpr int DECK_AMOUNT = GlobalSettingsSO::MAX_DECK_SLOTS;

std::string DefaultDeckName(int deckNr) { return fmt::format("DECK {}", deckNr); }

std::string_view DeckRuleText(DeckRule rule) {
  switch (rule) {
    case DeckRule::Kept: return "it keeps the deck rules";
    case DeckRule::TooManyCards: return "it holds more than 20 cards";
    case DeckRule::TooManyCopies: return "it holds more than 3 copies of a card";
    case DeckRule::CardLocked: return "it holds a card the player has not unlocked";
    case DeckRule::CardMissing: return "it holds a missing card";
  }
  // Reached only by a value outside the enum, since the switch returns for each named rule.
  return "it breaks a deck rule";
}

}  // namespace

// ---- decks ----

bool PlayerData::IsDeckNr(int deckNr) const {
  // Deck numbers count from 1, so deck n lies at index n - 1.
  return deckNr >= 1 && deckNr <= static_cast<int>(_deckData.size());
}

// Brings the deck list to exactly DECK_AMOUNT entries. An empty list takes its first three decks
// from the separate deck1 to deck3 fields, a long one is cut, and a short one is filled at the
// end. A list of the right length is left untouched, so repeated calls do no harm.
void PlayerData::ConvertDeckData() {
  const std::size_t size = _deckData.size();
  if (size == static_cast<std::size_t>(DECK_AMOUNT)) {
    return;
  }
  if (size == 0) {
    _deckData.clear();
    _deckData.reserve(DECK_AMOUNT);
    _deckData.emplace_back(_deck1Name, _deck1FixedHeroName, _deck1HasFixedHero, 0, _deck1CardSONames);
    _deckData.emplace_back(_deck2Name, _deck2FixedHeroName, _deck2HasFixedHero, 0, _deck2CardSONames);
    _deckData.emplace_back(_deck3Name, _deck3FixedHeroName, _deck3HasFixedHero, 0, _deck3CardSONames);
  } else if (size > static_cast<std::size_t>(DECK_AMOUNT)) {
    spdlog::error("PlayerData: {} decks saved where {} fit; the decks after deck {} are dropped", size, DECK_AMOUNT,
                  DECK_AMOUNT);
    _deckData.resize(DECK_AMOUNT);
    return;
  } else {
    // A damaged list keeps the decks it has: only missing positions get new decks.
    spdlog::error("PlayerData: {} decks saved where {} belong; decks {} to {} are added", size, DECK_AMOUNT, size + 1,
                  DECK_AMOUNT);
  }
  // Starts at the first missing number: after the three converted decks that is deck 4, and with
  // two saved decks it is deck 3.
  for (int deckNr = static_cast<int>(_deckData.size()) + 1; deckNr <= DECK_AMOUNT; ++deckNr) {
    _deckData.emplace_back(DefaultDeckName(deckNr));
  }
}

// Not const, because the first access may have to build the list. After that the list holds at
// least one deck, so a wrong number can fall back to the first one.
const DeckData& PlayerData::GetDeckData(int deckNr) {
  if (_deckData.empty()) {
    ConvertDeckData();
  }
  if (IsDeckNr(deckNr)) {
    return _deckData[static_cast<std::size_t>(deckNr - 1)];
  }
  spdlog::error("Wrong deck nr {}", deckNr);
  return _deckData.front();
}

// Unlike GetDeckData, a wrong number gives null and not the first deck, as the change would
// otherwise land in a deck nobody asked for.
DeckData* PlayerData::GetDeckDataForChange(int deckNr) {
  if (_deckData.empty()) {
    ConvertDeckData();
  }
  if (!IsDeckNr(deckNr)) {
    spdlog::error("Wrong deck nr {}; the deck change is refused", deckNr);
    return nullptr;
  }
  return &_deckData[static_cast<std::size_t>(deckNr - 1)];
}

// Returns the first broken rule it meets, with the size tested before any card is looked at. An
// empty deck keeps the rules.
DeckRule PlayerData::CheckDeck(const std::vector<const CardSO*>& cards) const {
  if (static_cast<int>(cards.size()) > GlobalSettingsSO::STANDARD_DECK_SIZE) {
    return DeckRule::TooManyCards;
  }
  std::map<std::string_view, int> copies;
  for (const CardSO* card : cards) {
    if (card == nullptr) {
      return DeckRule::CardMissing;
    }
    // The count is raised before the test, so with a limit of 3 it is the fourth copy that fails.
    if (++copies[card->objectName()] > GlobalSettingsSO::MAX_DUPLICATES) {
      return DeckRule::TooManyCopies;
    }
    if (!CardIsUnlocked(card->objectName())) {
      return DeckRule::CardLocked;
    }
  }
  return DeckRule::Kept;
}

// Walks each deck in order and keeps the earliest cards that fit, so with a limit of 3 a deck with
// five copies of one unlocked card keeps the first three and adds 2 to the result. Card progress
// must be loaded before the call: until then every card counts as locked, and all cards known to
// the library would be removed.
int PlayerData::RemoveDeckRuleBreaks() {
  int removed = 0;
  for (std::size_t d = 0; d < _deckData.size(); ++d) {
    DeckData& deck = _deckData[d];
    std::vector<std::string> kept;
    kept.reserve(GlobalSettingsSO::STANDARD_DECK_SIZE);
    std::map<std::string, int, std::less<>> copies;
    for (const std::string& name : deck.cardSONames()) {
      std::string_view why;
      if (static_cast<int>(kept.size()) >= GlobalSettingsSO::STANDARD_DECK_SIZE) {
        why = "the deck already holds 20 cards";
      } else if (SOLibrary::GetCardSO(name) != nullptr && copies[name] >= GlobalSettingsSO::MAX_DUPLICATES) {
        why = "the deck already holds 3 copies";
      } else if (SOLibrary::GetCardSO(name) != nullptr && !CardIsUnlocked(name)) {
        why = "the player has not unlocked it";
      }
      if (!why.empty()) {
        spdlog::warn("PlayerData: deck {} (\"{}\") held the card \"{}\", but {}; removed", d + 1, deck.deckName(),
                     name, why);
        ++removed;
        continue;
      }
      ++copies[name];
      kept.push_back(name);
    }
    // Cards are only ever dropped, never changed or reordered, so equal sizes mean an unchanged
    // deck and nothing needs storing.
    if (kept.size() != deck.cardSONames().size()) {
      deck.SetCardSONames(std::move(kept));
    }
  }
  return removed;
}

// Nothing is stored, counted or announced unless the number and the cards both pass. A null list
// skips the rule check, is handed on to the deck as it is, and counts as 0 cards in the
// statistics.
bool PlayerData::UpdateDeck(const std::vector<const CardSO*>* cards, int deckNr) {
  DeckData* deck = GetDeckDataForChange(deckNr);
  if (deck == nullptr) {
    return false;
  }
  if (cards != nullptr) {
    if (const DeckRule rule = CheckDeck(*cards); rule != DeckRule::Kept) {
      spdlog::error("PlayerData: deck {} is not stored: {}", deckNr, DeckRuleText(rule));
      return false;
    }
  }
  deck->UpdateDeck(cards);
  // Every deck after the first reports to this same statistic, not only deck 2.
  if (deckNr > 1) {
    SaveMaster::statisticsData().SetSecondDeckCardCount(cards != nullptr ? static_cast<int>(cards->size()) : 0);
  }
  // Raised after the deck is stored, so listeners that read it back see the new cards.
  DeckUpdated.Invoke(deckNr);
  return true;
}

// Overwrites every deck name, including names read from the save; the text \"DECK\" gives \"DECK
// 1\", \"DECK 2\" and so on.
void PlayerData::SetLocalisedDeckNames(std::string_view localisedDeckText) {
  if (_deckData.empty()) {
    ConvertDeckData();
  }
  for (std::size_t i = 0; i < _deckData.size(); ++i) {
    _deckData[i].SetDeckName(fmt::format("{} {}", localisedDeckText, i + 1));
  }
}

// Sets the total number of open slots and does not add to it, so a smaller valid number lowers the
// count.
void PlayerData::SetDeckSlotsUnlocked(int unlockedDeckNr) {
  if (unlockedDeckNr < 1 || unlockedDeckNr > DECK_AMOUNT) {
    spdlog::error("PlayerData: {} deck slots do not exist (1 to {}); {} stay unlocked", unlockedDeckNr, DECK_AMOUNT,
                  _deckSlotsUnlocked);
    return;
  }
  _deckSlotsUnlocked = unlockedDeckNr;
}

// ---- new player ----

std::vector<ItemData> PlayerData::GetStartingItems() {
  std::vector<ItemData> items;
  if (const GlobalSettingsSO* global = SOLibrary::globalSettings()) {
    items.reserve(global->startingItems().size());
    for (const ItemReward& reward : global->startingItems()) {
      items.push_back(reward.itemData());
    }
  }
  return items;
}

void PlayerData::Initialize() {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  // Leaving before any change keeps _firstBoot as it was and avoids a half-made player.
  if (global == nullptr) {
    // The set-up runs again at the next start, once the settings are there.
    spdlog::error("PlayerData: no global settings; the new player gets no starting deck, hero or items yet");
    return;
  }
  // The starting deck is the game's own settings, stored as given: the content check holds it to
  // the deck rules (its cards are unlocked by default).
  if (DeckData* deck = GetDeckDataForChange(1)) {
    deck->UpdateDeck(global->GetStartingDeck());
    DeckUpdated.Invoke(1);
  }
  if (const HeroSO* hero = global->startingHero()) {
    _heroObjectName = hero->objectName();
    AddHeroPurchased(hero);
  } else {
    spdlog::error("PlayerData: the global settings name no starting hero");
  }
  SaveMaster::inventory().AddItems(GetStartingItems());
  // Cleared last, after the items are handed out. A missing starting hero does not hold it back.
  _firstBoot = false;
}

// ---- card progress ----

void PlayerData::LoadProgressData(const std::vector<const CardSO*>& allCards) {
  // Merges the saved progress into a fresh record per library card. With library cards A and B and
  // saved records for B and C, the result is a new A, the saved B, then the saved C. Records whose
  // card is no longer in the library are kept at the end, so their progress is not lost.
  ProgressList records;
  std::map<std::string, std::size_t, std::less<>> lookup;
  records.reserve(allCards.size() + _savedProgressData.size());
  for (const CardSO* card : allCards) {
    if (card == nullptr || lookup.contains(card->objectName())) {
      continue;
    }
    // The size is taken before the record is added, so it is exactly the index the new record will
    // get.
    lookup.emplace(card->objectName(), records.size());
    records.emplace_back(*card);
  }
  for (auto& saved : _savedProgressData) {
    const auto it = lookup.find(saved.objectName());
    if (it != lookup.end()) {
      // If the save holds two records of one name, the later one wins, also for names the library
      // lacks.
      records[it->second] = std::move(saved);
    } else {
      lookup.emplace(saved.objectName(), records.size());
      records.push_back(std::move(saved));
    }
  }
  // List and lookup are replaced together, because the lookup holds positions in this very list.
  // Pointers handed out by GetCardProgressData before this are no longer valid.
  _savedProgressData = std::move(records);
  _cardProgressDict = std::move(lookup);
  _cardProgressLoaded = true;
  SaveProgressData();
}

void PlayerData::SaveProgressData() {
  // The saved list is the lookup's own storage, already in the lookup's order.
  int unlocked = 0;
  // A card at level 2 or higher counts in both totals: levels 0, 1 and 3 give 2 unlocked and 1 at
  // level 2.
  int atLevel2 = 0;
  for (const auto& record : _savedProgressData) {
    unlocked += record.level() > 0 ? 1 : 0;
    atLevel2 += record.level() > 1 ? 1 : 0;
  }
  StatisticsData& statistics = SaveMaster::statisticsData();
  statistics.SetAmountOfCardsUnlocked(unlocked);
  statistics.SetCardsAtMinLevel2(atLevel2);
  SaveMaster::RequestLocalSave();
}

// Null means there is no usable record: nothing loaded yet, an unknown name, or a lookup that no
// longer fits the list.
const CardProgressData* PlayerData::GetCardProgressData(std::string_view cardObjName) const {
  if (!_cardProgressLoaded) {
    return nullptr;
  }
  const auto it = _cardProgressDict.find(cardObjName);
  // The list can only have changed under the lookup by a load over this record; then the lookup
  // knows nothing until it is rebuilt.
  if (it == _cardProgressDict.end() || it->second >= _savedProgressData.size() ||
      _savedProgressData[it->second].objectName() != cardObjName) {
    return nullptr;
  }
  return &_savedProgressData[it->second];
}

CardProgressData* PlayerData::GetCardProgressData(std::string_view cardObjName) {
  // as_const selects the const overload; without it this method would call itself without end. The
  // record is not const here, so the pointer may be written through.
  return const_cast<CardProgressData*>(std::as_const(*this).GetCardProgressData(cardObjName));
}

bool PlayerData::CardIsUnlocked(std::string_view cardObjName) const {
  const CardProgressData* progress = GetCardProgressData(cardObjName);
  // A card without a record counts as locked, the same as one at level 0.
  return progress != nullptr && progress->level() > 0;
}

bool PlayerData::CardIsNewlyUnlocked(std::string_view cardObjName) const {
  const CardProgressData* progress = GetCardProgressData(cardObjName);
  return progress != nullptr && progress->newlyUnlocked();
}

bool PlayerData::HasNewlyUnlockedCard(CardType cardType) const {
  const auto cards = SOLibrary::GetAllCardSOs(cardType);
  return std::any_of(cards.begin(), cards.end(),
                     [&](const CardSO* card) { return card != nullptr && CardIsNewlyUnlocked(card->objectName()); });
}

CardData PlayerData::GetCardData(const CardSO& cardSO) const {
  const CardProgressData* progress = GetCardProgressData(cardSO.objectName());
  // A card without a record still gives usable data, built with level 0 and material index -1.
  if (progress == nullptr) {
    return CardData::FromProgress(cardSO, 0, -1);
  }
  return CardData::FromProgress(cardSO, progress->level(), progress->selectedEffectMaterialIndex());
}

// ---- heroes and experience ----

const HeroSO* PlayerData::GetSelectedHero() const {
  return _heroObjectName.empty() ? nullptr : SOLibrary::GetHeroSO(_heroObjectName);
}

void PlayerData::SetSelectedHero(const HeroSO* heroSO) {
  if (heroSO == nullptr) {
    spdlog::error("PlayerData: no hero to select; \"{}\" stays selected", _heroObjectName);
    return;
  }
  _heroObjectName = heroSO->objectName();
  SelectedHeroUpdated.Invoke();
}

bool PlayerData::IsHeroPurchased(const HeroSO* heroSO) const {
  return heroSO != nullptr &&
         std::find(_heroesPurchased.begin(), _heroesPurchased.end(), heroSO->objectName()) != _heroesPurchased.end();
}

// True only when the hero is newly added, so the list never gains a second entry for the same name
// through this method.
bool PlayerData::AddHeroPurchased(const HeroSO* heroSO) {
  if (heroSO == nullptr || IsHeroPurchased(heroSO)) {
    return false;
  }
  _heroesPurchased.push_back(heroSO->objectName());
  return true;
}

int PlayerData::ExpToNextLevelAt(int heroLevel) const {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  if (global == nullptr) {
    spdlog::error("PlayerData: no global settings; no hero level can be reached");
    return std::numeric_limits<int>::max();
  }
  return global->GetHeroExpToNextLevel(heroLevel);
}

int PlayerData::GetHeroExpToNextLevel() const { return ExpToNextLevelAt(_heroLevel); }

int PlayerData::GetHeroExpToNextNextLevel() const { return ExpToNextLevelAt(_heroLevel + 1); }

// Asks for the last step alone, from the level below the top. It is no sum over the levels, since
// AddHeroExp takes each step's need off the stored experience.
int PlayerData::GetHeroExpToMaxLevel() const { return ExpToNextLevelAt(GlobalSettingsSO::MAX_HERO_LEVEL - 1); }

// Raises the hero by at most one level per call and carries the rest over. With 90 stored, a gain
// of 250 and a need of 100, the level goes up by one and 240 remain, to be measured against the
// next need at the next call.
void PlayerData::AddHeroExp(const CardProgressData& cardProgressData) {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  if (global == nullptr) {
    spdlog::error("PlayerData: no global settings; the upgrade of \"{}\" gives no experience",
                  cardProgressData.objectName());
    return;
  }
  // Both factors are widened to 64 bits before multiplying, so the product is clamped to the int
  // range and not wrapped.
  const int gain = SaturatingInt::Clamp(static_cast<std::int64_t>(cardProgressData.level()) *
                                        static_cast<std::int64_t>(global->expGainedPerCardLevel()));
  // Raised before the experience is stored, so a listener that reads the record still sees the old
  // values.
  ExpGained.Invoke(gain);
  // Experience keeps growing at the top level; it stops at the int limit instead of wrapping.
  _heroExp = SaturatingInt::Add(_heroExp, gain);
  // Read before the level goes up, as the amount taken off below must belong to the level just
  // completed.
  const int need = GetHeroExpToNextLevel();
  if (_heroExp >= need && _heroLevel < GlobalSettingsSO::MAX_HERO_LEVEL) {
    _heroLevel += 1;
    _heroExp = SaturatingInt::Add(_heroExp, -static_cast<std::int64_t>(need));
    SaveMaster::statisticsData().SetHeroLevelReached(_heroLevel);
  }
}

// ---- card backs ----

bool PlayerData::IsBacksidePurchased(int index) {
  // The first card back is always owned. The flag is set on each query, whatever index is asked
  // for, which is why the method cannot be const.
  _backsidesPurchased[0] = true;
  if (index < 0 || index >= static_cast<int>(_backsidesPurchased.size())) {
    spdlog::error("PlayerData: card back {} does not exist (0 to {})", index, _backsidesPurchased.size() - 1);
    return false;
  }
  return _backsidesPurchased[static_cast<std::size_t>(index)];
}

void PlayerData::SetBacksideUnlocked(int index) {
  if (index < 0 || index >= static_cast<int>(_backsidesPurchased.size())) {
    spdlog::error("PlayerData: card back {} does not exist (0 to {}); nothing unlocked", index,
                  _backsidesPurchased.size() - 1);
    return;
  }
  _backsidesPurchased[static_cast<std::size_t>(index)] = true;
}

// ---- login rewards ----

void PlayerData::AddLoginRewardAvailable() {
  // Adds one more reward, then starts a new round if every day is already claimed: the flags are
  // cleared and the count becomes 1, whatever it was. Until the last day is claimed the count just
  // grows.
  _loginRewardsAvailable = SaturatingInt::Add(_loginRewardsAvailable, 1);
  if (std::all_of(_loginRewardsClaimed.begin(), _loginRewardsClaimed.end(), [](bool claimed) { return claimed; })) {
    _loginRewardsClaimed = LoginFlags{};
    _loginRewardsAvailable = 1;
  }
}

bool PlayerData::SetLoginRewardClaimed(int day) {
  if (day < 1 || day > static_cast<int>(_loginRewardsClaimed.size())) {
    spdlog::error("PlayerData: login day {} does not exist (1 to {}); nothing claimed", day,
                  _loginRewardsClaimed.size());
    return false;
  }
  // Day 1 is flag 0. Claiming the same day again changes nothing and still returns true.
  _loginRewardsClaimed[static_cast<std::size_t>(day - 1)] = true;
  return true;
}

// ---- daily card sale ----

std::string PlayerData::CardName(const CardSO* cardSO, std::string_view slot) {
  // Shared by the six sale setters below. A null card returns an empty name, which replaces the
  // earlier one, so a slot does not go on showing an old card.
  if (cardSO == nullptr) {
    spdlog::error("PlayerData: no card for the sale's {}; the slot is left empty", slot);
    return {};
  }
  return cardSO->objectName();
}

void PlayerData::SetLastLegendaryCreatureName(const CardSO* cardSO) {
  _lastLegendaryCreatureName = CardName(cardSO, "legendary creature");
}
void PlayerData::SetLastLegendarySpellName(const CardSO* cardSO) {
  _lastLegendarySpellName = CardName(cardSO, "legendary spell");
}
void PlayerData::SetLastLegendaryCounterName(const CardSO* cardSO) {
  _lastLegendaryCounterName = CardName(cardSO, "legendary counter");
}
void PlayerData::SetLastRareCreatureName(const CardSO* cardSO) {
  _lastRareCreatureName = CardName(cardSO, "rare creature");
}
void PlayerData::SetLastRareSpellName(const CardSO* cardSO) { _lastRareSpellName = CardName(cardSO, "rare spell"); }
void PlayerData::SetLastRareCounterName(const CardSO* cardSO) {
  _lastRareCounterName = CardName(cardSO, "rare counter");
}

void PlayerData::SetLastSaleRefreshTime() {
  // Opens a new sale day: new time, all slots unsold, and the spell flag flipped. Because of the
  // flip this must run once per refresh; a second call would turn the flag back.
  _lastSaleRefreshedTime = TimeSystem::currentDateTime();
  _cardsPurchased.assign(SALE_SLOTS, false);
  _lastDayWasSpellCard = !_lastDayWasSpellCard;
  // The free card's flag has just been reset too, so its listeners must be told.
  FreeRareCardPurchasedUpdated.Invoke();
}

bool PlayerData::SetCardPurchased(int index) {
  // An older or damaged save may hold fewer flags than the day's slots.
  if (_cardsPurchased.size() < static_cast<std::size_t>(SALE_SLOTS)) {
    _cardsPurchased.resize(SALE_SLOTS, false);
  }
  // Tested after the list is filled up, so each of the day's slots is valid even if the save held
  // fewer flags.
  if (index < 0 || index >= static_cast<int>(_cardsPurchased.size())) {
    spdlog::error("PlayerData: sale slot {} does not exist (0 to {}); nothing bought", index,
                  _cardsPurchased.size() - 1);
    return false;
  }
  _cardsPurchased[static_cast<std::size_t>(index)] = true;
  if (index == FREE_RARE_CARD_INDEX) {
    FreeRareCardPurchasedUpdated.Invoke();
  }
  return true;
}

bool PlayerData::freeRareCardPurchased() const {
  // The size is tested first, so a short saved list counts as not purchased and is not read past
  // its end.
  return static_cast<std::size_t>(FREE_RARE_CARD_INDEX) < _cardsPurchased.size() &&
         _cardsPurchased[static_cast<std::size_t>(FREE_RARE_CARD_INDEX)];
}

}  // namespace vestrel
