/*
 * Checks the player's record from first start to reloaded save: decks, heroes, experience, card
 * backs, login rewards, the card sale and the written text. Most tests start from a profile that
 * the library's start has already set up, while a plain PlayerData stands for a record that has
 * not been through it. Deck numbers count from 1 and the stored list from 0. Saved cards and
 * heroes are names, so turning them into definitions needs the loaded library. Card progress is
 * found through a lookup that has to be rebuilt after loading or replacing a save.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "game/support/LibraryFixture.h"
#include "game/content/FieldList.h"
#include "game/general/LibraryRecordSteps.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/saving/data/SaveObject.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/ProfileFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "game/cards/Utilities.h"

namespace vestrel {
namespace {

using test::ProfileTest;

// Decks store names, so lists of definitions are turned into names before they are compared. The
// pointers must not be null.
std::vector<std::string> Names(const std::vector<const CardSO*>& cards) {
  std::vector<std::string> names;
  for (const CardSO* card : cards) {
    names.push_back(card->objectName());
  }
  return names;
}

// The way back from names to definitions, which works only with the library loaded.
std::vector<const CardSO*> Cards(const std::vector<std::string>& names) {
  std::vector<const CardSO*> cards;
  for (const auto& name : names) {
    cards.push_back(SOLibrary::GetCardSO(name));
  }
  return cards;
}

// ---- a new player ----

TEST_F(ProfileTest, AFreshProfileAfterTheLibraryStartedHasItsStart) {
  PlayerData& p = player();
  // Loading the library has already run the new player's set-up, and that clears the first-boot
  // flag.
  EXPECT_FALSE(p.firstBoot());
  ASSERT_EQ(p.deckData().size(), 9u);
  for (int deckNr = 1; deckNr <= 9; ++deckNr) {
    EXPECT_EQ(p.GetDeckData(deckNr).deckName(), "DECK " + std::to_string(deckNr));
    EXPECT_EQ(p.GetDeckData(deckNr).cardBacksideIndex(), 0);
    EXPECT_FALSE(p.GetDeckData(deckNr).hasFixedHero());
    if (deckNr > 1) {
      EXPECT_TRUE(p.GetDeckData(deckNr).cardSONames().empty());
    }
  }

  // Deck 1 holds the starting cards in deck order, and is a valid deck of 20.
  std::vector<const CardSO*> starting = SOLibrary::globalSettings()->GetStartingDeck();
  // The deck is stored in sorted order, so the expected list goes through the same sort. In the
  // order given by the settings it could hold the same cards and still differ.
  Utilities::SortDeck(&starting);
  EXPECT_EQ(p.GetDeckData(1).cardSONames(), Names(starting));
  EXPECT_TRUE(p.GetDeckData(1).isValid());

  const HeroSO* startingHero = SOLibrary::globalSettings()->startingHero();
  ASSERT_NE(startingHero, nullptr);
  EXPECT_EQ(p.GetSelectedHero(), startingHero);
  EXPECT_TRUE(p.IsHeroPurchased(startingHero));
  EXPECT_EQ(p.amountOfHeroesUnlocked(), 1);
  EXPECT_EQ(p.GetDeckData(1).GetActiveHero(), startingHero);

  // Every playable card has its record, in library order; locked unless unlocked by default.
  const auto playable = SOLibrary::GetAllPlayableCardSOs();
  ASSERT_EQ(p.savedProgressData().size(), playable.size());
  int unlocked = 0;
  for (std::size_t i = 0; i < playable.size(); ++i) {
    SCOPED_TRACE(playable[i]->objectName());
    EXPECT_EQ(p.savedProgressData()[i].objectName(), playable[i]->objectName());
    // The pointer has to lead into the saved list itself. With an equal copy, progress gained
    // through the lookup would be missing from the next save.
    const CardProgressData* progress = p.GetCardProgressData(playable[i]->objectName());
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress, &p.savedProgressData()[i]) << "the lookup and the saved list hold one record";
    // Level 0 stands for a locked card and level 1 for a card just unlocked, so the level alone
    // has to agree with IsUnlocked.
    EXPECT_EQ(progress->level(), playable[i]->unlockedByDefault() ? 1 : 0);
    EXPECT_EQ(playable[i]->IsUnlocked(), playable[i]->unlockedByDefault());
    unlocked += playable[i]->unlockedByDefault() ? 1 : 0;
  }
  EXPECT_EQ(SaveMaster::statisticsData().amountOfCardsUnlocked(), unlocked);
  EXPECT_EQ(p.GetCardProgressData("UlmecatlMelee"), nullptr) << "not playable";

  // Deck 1's cards come with the player's progress: a locked card at its best.
  const auto cards = p.GetDeckData(1).GetCards();
  ASSERT_EQ(cards.size(), 20u);
  for (const auto& card : cards) {
    const CardSO& definition = Card(card.objectName());
    EXPECT_EQ(card.level(), definition.IsUnlocked() ? 1 : definition.maxLevel()) << card.objectName();
    // Building the card straight from its definition must apply the same progress rule as the deck
    // does.
    EXPECT_EQ(card, CardData(definition));
  }
}

TEST_F(ProfileTest, ALaterStartChangesASetUpProfileNoFurther) {
  player().SetSelectedHero(Hero("Citlali"));
  Progress("StoneGolem").AddCopiesOwned(1);
  // The written text of the whole record serves as a snapshot, so a second start that touched any
  // saved field would show up in the comparison.
  const auto before = FieldList::Write<nlohmann::ordered_json>(player());
  ASSERT_TRUE(test::LoadFixtureLibrary(test::MinimalContentRoot()));
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(player()), before);
  // Citlali was selected but not bought, so the starting hero is still the one hero owned.
  EXPECT_EQ(player().heroesPurchased().size(), 1u);
}

TEST_F(ProfileTest, TheNewPlayersSetUpRaisesDeckOneOnly) {
  SaveMaster::Reset();
  std::vector<int> decks;
  int heroes = 0;
  // The listeners go on after the reset and before the load. The set-up runs inside the load, so a
  // listener added later would miss its events.
  SaveMaster::playerData().DeckUpdated.Add([&](int deckNr) { decks.push_back(deckNr); });
  SaveMaster::playerData().SelectedHeroUpdated.Add([&] { ++heroes; });
  ASSERT_TRUE(test::LoadFixtureLibrary(test::MinimalContentRoot()));
  EXPECT_EQ(decks, (std::vector<int>{1}));
  EXPECT_EQ(heroes, 0);
  EXPECT_FALSE(player().firstBoot());
}

// Records what the library's state is while the records' steps run.
class RecordingSteps : public LibraryRecordSteps {
public:
  void OnContentLoaded() override {
    initializedDuringSteps = SOLibrary::isInitialized();
    playableDuringSteps = SOLibrary::GetAllPlayableCardSOs().size();
    ++runs;
  }
  void ReloadProgressData() override { ++reloads; }
  // Starts as true, the opposite of what is expected, so steps that never ran cannot pass for
  // steps that ran at the right time.
  bool initializedDuringSteps = true;
  std::size_t playableDuringSteps = 0;
  int runs = 0;
  int reloads = 0;
};

TEST(LibraryRecordStepsTest, RunAfterTheContentAndBeforeTheLibraryCountsAsInitialised) {
  RecordingSteps steps;
  // The steps have to be installed before the load, because the load is what calls them.
  SOLibrary::SetRecordSteps(&steps);
  ASSERT_TRUE(test::LoadFixtureLibrary(test::MinimalContentRoot()));
  EXPECT_EQ(steps.runs, 1);
  EXPECT_FALSE(steps.initializedDuringSteps);
  EXPECT_GT(steps.playableDuringSteps, 0u);
  EXPECT_TRUE(SOLibrary::isInitialized());
  SOLibrary::ReloadProgressData();
  EXPECT_EQ(steps.reloads, 1);

  // Content with a name taken twice does not complete: no steps.
  test::ScratchContent broken("record_steps");
  std::filesystem::copy_file(broken / "Cards/Counters/SpikeTrap.json", broken / "Cards/Counters/Firebolt.json");
  EXPECT_FALSE(test::LoadFixtureLibrary(broken.root(), {ContentErrorKind::DuplicateName}));
  EXPECT_EQ(steps.runs, 1);
  // The library was given the address of a local object, so it is taken back before that object
  // goes out of scope. The reset then leaves no loaded content behind for other tests.
  SOLibrary::SetRecordSteps(nullptr);
  SOLibrary::Reset();
}

TEST_F(ProfileTest, InitializeAgainAfterAnAccountResetAddsTheHeroOnce) {
  // The set-up already ran once when the library loaded, so this is the second run. The starting
  // hero must not be listed twice.
  player().Initialize();
  EXPECT_EQ(player().heroesPurchased(), (std::vector<std::string>{"Itzel"}));
  EXPECT_EQ(player().GetStartingItems().size(), SOLibrary::globalSettings()->startingItems().size());
  ASSERT_FALSE(player().GetStartingItems().empty());
  EXPECT_EQ(player().GetStartingItems().front(), ItemData("Gold", 500));
}

TEST_F(ProfileTest, TheStartUpRunsInTheLibrarysOrderAndReloadsAfterAReplacement) {
  // A replaced save knows no progress until the library reloads it.
  auto replacement = std::make_unique<SaveObject>();
  // The new save object is empty and replaces the set-up one. Its lookup has no entries yet, and a
  // card without progress counts as locked, even one that is unlocked by default.
  SaveMaster::SetLocalSaveObject(std::move(replacement));
  EXPECT_EQ(player().GetCardProgressData("Firebolt"), nullptr);
  EXPECT_FALSE(Card("Firebolt").IsUnlocked());
  SOLibrary::ReloadProgressData();
  ASSERT_NE(player().GetCardProgressData("Firebolt"), nullptr);
  EXPECT_TRUE(Card("Firebolt").IsUnlocked());
  EXPECT_TRUE(player().firstBoot()) << "a reload is not a new player's set-up";
}

// ---- decks ----

TEST_F(ProfileTest, DeckValidityCountsTwentyNamesOnly) {
  struct Case {
    std::size_t names;
    bool valid;
  };
  // One name is repeated to reach each length, so the number of cards alone decides. Twenty copies
  // of the same card are valid here.
  for (const Case c : {Case{0, false}, Case{19, false}, Case{20, true}, Case{21, false}}) {
    SCOPED_TRACE(c.names);
    DeckData deck("D", "", false, 0, std::vector<std::string>(c.names, "JaguarWarrior"));
    EXPECT_EQ(deck.isValid(), c.valid);
  }
  // Four copies of one card: the editor's limit, not isValid's.
  std::vector<std::string> names(16, "EagleScout");
  names.insert(names.end(), 4, "JaguarWarrior");
  EXPECT_TRUE(DeckData("D", "", false, 0, names).isValid());
  EXPECT_FALSE(DeckData("only a name").isValid());
}

TEST_F(ProfileTest, OldDeckDataConverts) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> deckNames;
    std::vector<std::size_t> cardCounts;
  };
  // An empty text gives nine numbered decks. The older single fields fill the first three, and a
  // deck saved with cards but no name, as deck 2 in the second case, gets its default name. A full
  // list wins over the older fields, so \"Ignored\" is not used. A list of two is kept and filled
  // up with decks 3 to 9.
  const Case cases[] = {
      {"fresh", R"({})",
       {"DECK 1", "DECK 2", "DECK 3", "DECK 4", "DECK 5", "DECK 6", "DECK 7", "DECK 8", "DECK 9"},
       {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"three older decks",
       R"({"_deck1CardSONames":["Firebolt","EagleScout"],"_deck2CardSONames":["IceShard"],"_deck1Name":"Mine",
           "_deck2FixedHeroName":"Citlali","_deck2HasFixedHero":true,"_deck3Name":"Third"})",
       {"Mine", "DECK 2", "Third", "DECK 4", "DECK 5", "DECK 6", "DECK 7", "DECK 8", "DECK 9"},
       {2, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"already nine",
       R"({"_deck1Name":"Ignored","_deckData":[{"_deckName":"A","_cardSONames":["Firebolt"]},{"_deckName":"B"},
           {"_deckName":"C"},{"_deckName":"D"},{"_deckName":"E"},{"_deckName":"F"},{"_deckName":"G"},
           {"_deckName":"H"},{"_deckName":"I"}]})",
       {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
       {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a damaged list of two keeps them",
       R"({"_deckData":[{"_deckName":"A","_cardSONames":["Firebolt"]},{"_deckName":"B","_cardSONames":["IceShard"]}]})",
       {"A", "B", "DECK 3", "DECK 4", "DECK 5", "DECK 6", "DECK 7", "DECK 8", "DECK 9"},
       {1, 1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData p;
    FieldList::Load(nlohmann::json::parse(c.text), p, "PlayerData");
    p.ConvertDeckData();
    ASSERT_EQ(p.deckData().size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(p.deckData()[i].deckName(), c.deckNames[i]);
      EXPECT_EQ(p.deckData()[i].cardSONames().size(), c.cardCounts[i]);
      EXPECT_EQ(p.deckData()[i].cardBacksideIndex(), 0);
    }
    // The conversion leaves the older fields in place, so a second run finds them again and must
    // not apply them over the converted decks.
    const auto again = FieldList::Write<nlohmann::json>(p);
    p.ConvertDeckData();
    EXPECT_EQ(FieldList::Write<nlohmann::json>(p), again) << "converting twice changes nothing";
  }
  // The older deck's own hero comes along, and the older fields stay saved.
  PlayerData p;
  FieldList::Load(nlohmann::json::parse(R"({"_deck2FixedHeroName":"Citlali","_deck2HasFixedHero":true,
      "_deck2CardSONames":["IceShard"]})"),
                  p, "PlayerData");
  // Nothing here calls ConvertDeckData, so the older fields must already be taken over by the time
  // GetDeckData answers.
  EXPECT_EQ(p.GetDeckData(2).GetActiveHero(), Hero("Citlali"));
  EXPECT_EQ(p.GetDeckData(2).cardSONames(), (std::vector<std::string>{"IceShard"}));
  EXPECT_EQ(FieldList::Write<nlohmann::json>(p)["_deck2CardSONames"], nlohmann::json::array({"IceShard"}));
}

TEST_F(ProfileTest, AWrongDeckNumberReadsDeckOneAndChangesNothing) {
  for (const int deckNr : {0, 10, -3}) {
    SCOPED_TRACE(deckNr);
    // A new capture for each number, so the message found belongs to this call and not to an
    // earlier one.
    engine::LogCapture capture;
    EXPECT_EQ(&player().GetDeckData(deckNr), &player().GetDeckData(1));
    EXPECT_TRUE(capture.Contains("Wrong deck nr " + std::to_string(deckNr), spdlog::level::err));
  }
  const auto deck1 = player().GetDeckData(1).cardSONames();
  int updated = 0;
  player().DeckUpdated.Add([&](int) { ++updated; });
  engine::LogCapture capture;
  // Reading falls back to deck 1, but writing must not, or a wrong number would overwrite the
  // player's first deck. UpdateDeck returns false and GetDeckDataForChange gives null, with no
  // event and no change to the statistics.
  EXPECT_FALSE(player().UpdateDeck(Cards({"Firebolt"}), 10));
  EXPECT_EQ(player().GetDeckDataForChange(0), nullptr);
  EXPECT_TRUE(capture.Contains("Wrong deck nr 10", spdlog::level::err));
  EXPECT_EQ(player().GetDeckData(1).cardSONames(), deck1);
  EXPECT_EQ(updated, 0);
  EXPECT_EQ(SaveMaster::statisticsData().secondDeckCardCount(), 0);
}

TEST_F(ProfileTest, UpdateDeckSortsACopyRaisesItsNumberAndKeepsTheSecondDeckHigh) {
  std::vector<int> updated;
  // The token is kept because it is what Remove needs later to take away this one listener.
  const auto token = player().DeckUpdated.Add([&](int deckNr) { updated.push_back(deckNr); });
  std::vector<const CardSO*> given = Cards({"SpikeTrap", "Firebolt", "JaguarWarrior", "EagleScout"});
  const auto givenOrder = given;
  ASSERT_TRUE(player().UpdateDeck(given, 1));
  EXPECT_EQ(given, givenOrder) << "the caller's list is its own";
  auto sorted = given;
  Utilities::SortDeck(&sorted);
  EXPECT_EQ(player().GetDeckData(1).cardSONames(), Names(sorted));
  EXPECT_EQ(SaveMaster::statisticsData().secondDeckCardCount(), 0) << "deck 1 is not counted";

  // Three copies of each unlocked card: a full deck that keeps the rules.
  std::vector<const CardSO*> twenty;
  // Seven names with three copies each would make 21, so the size check stops at 20 and SpikeTrap
  // gets two.
  for (const char* name : {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Firebolt", "IceShard", "SpikeTrap"}) {
    for (int i = 0; i < 3 && twenty.size() < 20; ++i) twenty.push_back(&Card(name));
  }
  ASSERT_TRUE(player().UpdateDeck(twenty, 2));
  EXPECT_EQ(SaveMaster::statisticsData().secondDeckCardCount(), 20);
  // The statistic keeps the highest count seen: the deck shrinks to 12 cards, and the 20 stays.
  ASSERT_TRUE(player().UpdateDeck(std::vector<const CardSO*>(twenty.begin(), twenty.begin() + 12), 2));
  EXPECT_EQ(SaveMaster::statisticsData().secondDeckCardCount(), 20);
  EXPECT_EQ(player().GetDeckData(2).cardSONames().size(), 12u);
  // A null list is accepted and means an empty deck. Like the other updates it raises its event
  // once, which gives 1, 2, 2, 3 in all.
  ASSERT_TRUE(player().UpdateDeck(nullptr, 3));
  EXPECT_TRUE(player().GetDeckData(3).cardSONames().empty());
  EXPECT_EQ(updated, (std::vector<int>{1, 2, 2, 3}));

  // Two screens listen; one leaves.
  int other = 0;
  player().DeckUpdated.Add([&](int) { ++other; });
  player().DeckUpdated.Remove(token);
  // With its listener removed, the first list stays at four entries, while the remaining listener
  // hears this update.
  player().UpdateDeck(given, 4);
  EXPECT_EQ(updated.size(), 4u);
  EXPECT_EQ(other, 1);
}

TEST_F(ProfileTest, DeckNamesCardBacksAndSlots) {
  player().SetLocalisedDeckNames("Mazo");
  EXPECT_EQ(player().GetDeckData(1).deckName(), "Mazo 1");
  EXPECT_EQ(player().GetDeckData(9).deckName(), "Mazo 9");
  // A record that has not met the library also ends up with all nine decks when the names are set.
  PlayerData fresh;
  fresh.SetLocalisedDeckNames("Deck");
  EXPECT_EQ(fresh.deckData().size(), 9u);

  DeckData* deck = player().GetDeckDataForChange(3);
  ASSERT_NE(deck, nullptr);
  // 15 is the highest index accepted. A refused index returns false and leaves the stored one
  // alone, so 15 is still there after 16 and -1.
  EXPECT_TRUE(deck->SetCardBacksideIndex(15));
  EXPECT_FALSE(deck->SetCardBacksideIndex(16));
  EXPECT_FALSE(deck->SetCardBacksideIndex(-1));
  EXPECT_EQ(player().GetDeckData(3).cardBacksideIndex(), 15);

  player().SetDeckSlotsUnlocked(5);
  // Values out of range are ignored rather than moved to the nearest bound, so 5 stays after both
  // 10 and 0.
  player().SetDeckSlotsUnlocked(10);
  player().SetDeckSlotsUnlocked(0);
  EXPECT_EQ(player().deckSlotsUnlocked(), 5);
}

TEST_F(ProfileTest, ADeckRoundTrips) {
  // One deck has just a name and the other fills every field, so both fresh and set values pass
  // through the text.
  const DeckData decks[] = {DeckData("DECK 5"), DeckData("Mine", "Citlali", true, 4, {"IceShard", "IceShard", "Firebolt"})};
  for (const DeckData& deck : decks) {
    SCOPED_TRACE(deck.deckName());
    const auto json = FieldList::Write<nlohmann::ordered_json>(deck);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
      keys.push_back(key);
    }
    // The order of the keys is part of the saved layout. ordered_json keeps the order of writing,
    // where the plain json type would sort them.
    EXPECT_EQ(keys, (std::vector<std::string>{"_deckName", "_fixedHeroName", "_cardBacksideIndex", "_hasFixedHero",
                                              "_cardSONames"}));
    DeckData back;
    FieldList::Load(nlohmann::ordered_json::parse(json.dump()), back, "DeckData");
    EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), json);
  }
  // An older text without some keys, and a card back beyond the list.
  DeckData older;
  engine::LogCapture capture;
  FieldList::Load(nlohmann::json::parse(R"({"_deckName":"Old","_cardSONames":null,"_cardBacksideIndex":40})"), older,
                  "DeckData");
  EXPECT_EQ(older.deckName(), "Old");
  EXPECT_FALSE(older.hasFixedHero());
  EXPECT_TRUE(older.cardSONames().empty());
  // Loading pulls an index beyond the list back to the last one and logs it. SetCardBacksideIndex
  // would have refused the same value.
  EXPECT_EQ(older.cardBacksideIndex(), DeckData::MAX_CARD_BACKSIDES - 1);
  EXPECT_TRUE(capture.Contains("_cardBacksideIndex", spdlog::level::err));
}

TEST_F(ProfileTest, DeckCardsLeaveOutNamesTheLibraryDoesNotKnow) {
  DeckData deck("D", "", false, 0, {"Firebolt", "NoSuchCard", "StoneGolem"});
  engine::LogCapture capture;
  // An unknown name is logged and skipped, so a deck can return fewer cards than it has names:
  // three names, two cards.
  const auto cards = deck.GetCards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0], CardData("Firebolt", 1, -1));
  EXPECT_EQ(cards[1], CardData("StoneGolem", 5, -1)) << "locked: at its best";
  EXPECT_TRUE(capture.Contains("NoSuchCard", spdlog::level::err));
  // The deck says it has its own hero, but the library does not know the name. The answer is then
  // null and not the player's selected hero, so callers have to check it.
  DeckData fixed("F", "NoSuchHero", true, 0, {});
  EXPECT_EQ(fixed.GetActiveHero(), nullptr);
}

// ---- heroes and experience ----

TEST_F(ProfileTest, HeroesAreSelectedAndOwnedOnce) {
  int selected = 0;
  player().SelectedHeroUpdated.Add([&] { ++selected; });
  // Selecting a hero does not buy it. A null hero is ignored without an event, which is why the
  // count stays at 1.
  player().SetSelectedHero(Hero("Citlali"));
  EXPECT_EQ(player().GetSelectedHero(), Hero("Citlali"));
  EXPECT_FALSE(player().IsHeroPurchased(Hero("Citlali")));
  player().SetSelectedHero(nullptr);
  EXPECT_EQ(player().GetSelectedHero(), Hero("Citlali"));
  EXPECT_EQ(selected, 1);

  // The result tells whether the hero is new. Adding it again or passing null returns false and
  // leaves the list as it is.
  EXPECT_TRUE(player().AddHeroPurchased(Hero("Citlali")));
  EXPECT_FALSE(player().AddHeroPurchased(Hero("Citlali")));
  EXPECT_FALSE(player().AddHeroPurchased(nullptr));
  EXPECT_EQ(player().heroesPurchased(), (std::vector<std::string>{"Itzel", "Citlali"}));
  EXPECT_EQ(player().amountOfHeroesUnlocked(), 2);
}

TEST_F(ProfileTest, ExperienceRaisesTheHeroLevelByOneAtMost) {
  // The minimal settings: 20 for level 2, 10 more per level, 5 per card level.
  struct Case {
    const char* name;
    int heroLevel;
    int heroExp;
    int cardLevel;
    int expectedLevel;
    int expectedExp;
  };
  // The gain is 5 times the card level, and the need is 20 at level 1 and 250 at level 24. So 10 +
  // 15 = 25 gives level 2 with 5 left, and 250 + 10 = 260 gives level 25 with 10 left. 100 + 5 =
  // 105 leaves 85, which would pay for level 3 as well, yet the level rises once per call.
  const Case cases[] = {
      {"a level-3 card gives 15", 1, 0, 3, 1, 15},
      {"exactly the need", 1, 5, 3, 2, 0},
      {"the excess stays", 1, 10, 3, 2, 5},
      {"more than two levels' needs: one level", 1, 100, 1, 2, 85},
      {"24 to 25", 24, 250, 2, 25, 10},
      {"at 25 experience grows", 25, 500, 4, 25, 520},
      {"at the int limit it stops there", 25, INT_MAX - 3, 4, 25, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own statistics and listeners, so everything is reset first and the
    // record is fetched after that.
    SaveMaster::Reset();
    PlayerData& p = SaveMaster::playerData();
    FieldList::Load(nlohmann::json{{"_heroLevel", c.heroLevel}, {"_heroExp", c.heroExp}}, p, "PlayerData");
    std::vector<int> gained;
    p.ExpGained.Add([&](int gain) { gained.push_back(gain); });
    int levelEvents = 0;
    SaveMaster::statisticsData().HeroLevelReachedUpdated.Add([&] { ++levelEvents; });
    const CardProgressData card("JaguarWarrior", c.cardLevel, 0, -1, {});
    p.AddHeroExp(card);
    // The event reports the full gain even when the total is cut off: at the int limit 20 is
    // announced although just 3 fit.
    EXPECT_EQ(gained, (std::vector<int>{5 * c.cardLevel}));
    EXPECT_EQ(p.heroLevel(), c.expectedLevel);
    EXPECT_EQ(p.heroExp(), c.expectedExp);
    EXPECT_EQ(levelEvents, c.expectedLevel != c.heroLevel ? 1 : 0);
    if (c.expectedLevel != c.heroLevel) {
      EXPECT_EQ(SaveMaster::statisticsData().heroLevelReached(), c.expectedLevel);
    }
  }
  PlayerData p;
  EXPECT_EQ(p.GetHeroExpToNextLevel(), 20);
  EXPECT_EQ(p.GetHeroExpToNextNextLevel(), 30);
  // The need of the last step, from level 24 to 25: the first 20 plus 23 raises of 10, or 250.
  EXPECT_EQ(p.GetHeroExpToMaxLevel(), 20 + 10 * 23);
}

// ---- card backs, login rewards, the card sale ----

TEST_F(ProfileTest, TheStandardCardBackIsAlwaysOwned) {
  PlayerData p;
  EXPECT_FALSE(p.backsidesPurchased()[0]);
  // Asking about card back 0 also stores it as owned. The query changes the record, as the flag
  // read before and after it shows.
  EXPECT_TRUE(p.IsBacksidePurchased(0));
  EXPECT_TRUE(p.backsidesPurchased()[0]) << "stored";
  EXPECT_FALSE(p.IsBacksidePurchased(3));
  p.SetBacksideUnlocked(3);
  EXPECT_TRUE(p.IsBacksidePurchased(3));
  engine::LogCapture capture;
  // An index past the end is logged and changes nothing, and asking about it answers false.
  p.SetBacksideUnlocked(16);
  EXPECT_FALSE(p.IsBacksidePurchased(16));
  EXPECT_FALSE(p.IsBacksidePurchased(-1));
  EXPECT_TRUE(capture.Contains("card back 16", spdlog::level::err));
}

TEST_F(ProfileTest, TheLoginCycleRestartsOnlyAfterAllThirteenDaysWereClaimed) {
  PlayerData p;
  // Makes each day available and claims it at once, so after the loop all thirteen flags are set
  // and the cycle is complete.
  for (int day = 1; day <= 13; ++day) {
    p.AddLoginRewardAvailable();
    EXPECT_TRUE(p.SetLoginRewardClaimed(day));
  }
  EXPECT_EQ(p.loginRewardsAvailable(), 13);
  // The fourteenth day starts the cycle over: the count goes to 1 and the claimed flags are
  // cleared.
  p.AddLoginRewardAvailable();
  EXPECT_EQ(p.loginRewardsAvailable(), 1);
  for (bool claimed : p.loginRewardsClaimed()) {
    EXPECT_FALSE(claimed);
  }
  // Unclaimed days: the count just goes on.
  p.AddLoginRewardAvailable();
  EXPECT_EQ(p.loginRewardsAvailable(), 2);
  engine::LogCapture capture;
  // Days count from 1 to 13. Both neighbours of that range are refused, so 0 cannot reach a flag
  // before the first.
  EXPECT_FALSE(p.SetLoginRewardClaimed(0));
  EXPECT_FALSE(p.SetLoginRewardClaimed(14));
  EXPECT_TRUE(capture.Contains("login day 14", spdlog::level::err));
  const DateTime when(2025, 3, 4, 5, 6, 7);
  p.SetLastLoginRewardRefreshedTime(when);
  EXPECT_EQ(p.lastLoginRewardRefreshedTime(), when);
}

TEST_F(ProfileTest, TheSaleHasEightFlagsUntilItsFirstRefreshAndFourAfter) {
  MemoryTrustedTimeStore clock;
  // The time system keeps using this local clock, so the statics are reset on the last line,
  // before the clock goes out of scope.
  TimeSystem::SetTrustedTimeStore(&clock);
  clock.SetLastSavedDateTime(DateTime(2025, 6, 1, 12, 0, 0));
  PlayerData& p = player();
  int freeRare = 0;
  p.FreeRareCardPurchasedUpdated.Add([&] { ++freeRare; });
  EXPECT_EQ(p.cardsPurchased().size(), 8u);
  EXPECT_TRUE(p.SetCardPurchased(7));

  // A refresh replaces the eight flags with four cleared ones, stores the current time and flips
  // the spell card day. It also raises the free card's event, since that card can be taken again.
  p.SetLastSaleRefreshTime();
  EXPECT_EQ(p.cardsPurchased(), std::vector<bool>(4, false));
  EXPECT_EQ(p.lastSaleRefreshedTime(), TimeSystem::currentDateTime());
  EXPECT_TRUE(p.lastDayWasSpellCard());
  EXPECT_EQ(freeRare, 1);

  EXPECT_TRUE(p.SetCardPurchased(1));
  EXPECT_EQ(freeRare, 1) << "slot 1 is not the free card";
  EXPECT_FALSE(p.freeRareCardPurchased());
  EXPECT_TRUE(p.SetCardPurchased(PlayerData::FREE_RARE_CARD_INDEX));
  EXPECT_EQ(freeRare, 2);
  EXPECT_TRUE(p.freeRareCardPurchased());
  engine::LogCapture capture;
  // Slot 7 was accepted before the first refresh; with four flags left, slot 4 is already out of
  // range.
  EXPECT_FALSE(p.SetCardPurchased(4));
  EXPECT_FALSE(p.SetCardPurchased(-1));
  EXPECT_TRUE(capture.Contains("sale slot 4", spdlog::level::err));

  p.SetLastSaleRefreshTime();
  EXPECT_FALSE(p.lastDayWasSpellCard());
  EXPECT_FALSE(p.freeRareCardPurchased());

  p.SetLastLegendaryCreatureName(&Card("SunSerpent"));
  p.SetLastRareSpellName(&Card("LuckyDraw"));
  // A null card is accepted and leaves the name empty.
  p.SetLastRareCounterName(nullptr);
  EXPECT_EQ(p.lastLegendaryCreatureName(), "SunSerpent");
  EXPECT_EQ(p.lastRareSpellName(), "LuckyDraw");
  EXPECT_EQ(p.lastRareCounterName(), "");
  TimeSystem::ResetStatics();
}

TEST_F(ProfileTest, AnOlderSaleListIsFilledUpToTheDaysSlots) {
  PlayerData p;
  FieldList::Load(nlohmann::json::parse(R"({"_cardsPurchased":[false,true]})"), p, "PlayerData");
  // Setting slot 3 in a list of two first fills it up to four with false. The flag saved for slot
  // 1 is kept.
  EXPECT_TRUE(p.SetCardPurchased(3));
  EXPECT_EQ(p.cardsPurchased(), (std::vector<bool>{false, true, false, true}));
}

// ---- the saved text ----

TEST_F(ProfileTest, AFreshProfileWritesEveryFieldInOrder) {
  const PlayerData fresh;
  const auto json = FieldList::Write<nlohmann::ordered_json>(fresh);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) {
    keys.push_back(key);
  }
  // The names and their order are the saved layout, so a new, renamed or moved field has to be
  // changed here too.
  const std::vector<std::string> expected{
      "_timeSensitiveDataInitialized", "_firstBoot", "_firstLanguageSelected", "_deck1CardSONames",
      "_deck2CardSONames", "_deck3CardSONames", "_deck1FixedHeroName", "_deck2FixedHeroName", "_deck3FixedHeroName",
      "_deck1HasFixedHero", "_deck2HasFixedHero", "_deck3HasFixedHero", "_deck1Name", "_deck2Name", "_deck3Name",
      "_deckData", "_deckSlotsUnlocked", "_backsidesPurchased", "_heroLevel", "_heroExp", "_heroObjectName",
      "_heroesPurchased", "_savedProgressData", "_loginRewardsClaimed", "_loginRewardsAvailable",
      "_lastLoginRewardRefreshedTime", "_lastLegendaryCreatureName", "_lastLegendarySpellName",
      "_lastLegendaryCounterName", "_lastRareCreatureName", "_lastRareSpellName", "_lastRareCounterName",
      "_lastSaleRefreshedTime", "_lastDayWasSpellCard", "_cardsPurchased", "_lastTempleFloor", "_tutorialCompleted",
      "_tutorialPartsCompleted", "_joinDiscordButtonClicked"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(json["_backsidesPurchased"].size(), 16u);
  EXPECT_EQ(json["_loginRewardsClaimed"].size(), 13u);
  EXPECT_EQ(json["_cardsPurchased"].size(), 8u);
  EXPECT_EQ(json["_deck2Name"], "DECK 2");
  EXPECT_EQ(json["_lastSaleRefreshedTime"], FieldList::WriteValue<nlohmann::ordered_json>(DateTime()));

  PlayerData loaded;
  FieldList::Load(json, loaded, "PlayerData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(loaded), json);
}

TEST_F(ProfileTest, AWellUsedProfileRoundTrips) {
  MemoryTrustedTimeStore clock;
  TimeSystem::SetTrustedTimeStore(&clock);
  // The last argument fills all seven decimals of the second, so a text that rounded the time
  // would fail the comparison below.
  clock.SetLastSavedDateTime(DateTime(2026, 2, 3, 4, 5, 6, 1234567));
  PlayerData& p = player();
  p.SetFirstLanguageSelected();
  p.SetTimeSensitiveDataInitialized();
  p.GetDeckDataForChange(4)->UpdateDeck(std::vector<const CardSO*>(20, &Card("EagleScout")));  // the record as saved
  p.GetDeckDataForChange(4)->SetCardBacksideIndex(2);
  p.GetDeckDataForChange(4)->SetFixedHeroName("Xolotl");
  p.GetDeckDataForChange(4)->SetHasFixedHero(true);
  p.SetDeckSlotsUnlocked(6);
  p.SetBacksideUnlocked(5);
  p.AddHeroPurchased(Hero("Xolotl"));
  p.SetSelectedHero(Hero("Xolotl"));
  // The first copy unlocks the card and the other three stay owned, which is why the loaded record
  // shows level 1 and 3 copies.
  Progress("SunSerpent").AddCopiesOwned(4);
  Progress("Firebolt").SetIsEffectPurchased(3);
  Progress("Firebolt").SetSelectedEffect(3);
  p.AddHeroExp(Progress("SunSerpent"));
  p.AddLoginRewardAvailable();
  p.SetLoginRewardClaimed(1);
  p.SetLastLoginRewardRefreshedTime(TimeSystem::currentDateTime());
  p.SetLastLegendarySpellName(&Card("JadeBlessing"));
  p.SetLastSaleRefreshTime();
  // Has to come after the refresh, which clears the flags. Slot 2 is the free rare card, as the
  // loaded record confirms.
  p.SetCardPurchased(2);
  p.SetLastTempleFloor(7);
  p.SetTutorialPartsCompleted(3);
  p.SetTutorialCompleted();
  p.SetJoinDiscordButtonClicked();

  const auto text = FieldList::Write<nlohmann::ordered_json>(p).dump();
  PlayerData loaded;
  FieldList::Load(nlohmann::ordered_json::parse(text), loaded, "PlayerData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(loaded).dump(), text);
  EXPECT_EQ(loaded.lastSaleRefreshedTime(), DateTime(2026, 2, 3, 4, 5, 6, 1234567));
  EXPECT_EQ(loaded.deckData()[3].cardBacksideIndex(), 2);
  EXPECT_TRUE(loaded.deckData()[3].hasFixedHero());
  EXPECT_EQ(loaded.heroObjectName(), "Xolotl");
  EXPECT_TRUE(loaded.freeRareCardPurchased());
  // The lookup is not saved: the loaded record knows its progress after the rebuild.
  EXPECT_EQ(loaded.GetCardProgressData("SunSerpent"), nullptr);
  // Builds the lookup from the saved list and keeps the saved levels and copies instead of
  // starting the cards anew.
  loaded.LoadProgressData(SOLibrary::GetAllPlayableCardSOs());
  ASSERT_NE(loaded.GetCardProgressData("SunSerpent"), nullptr);
  EXPECT_EQ(loaded.GetCardProgressData("SunSerpent")->level(), 1);
  EXPECT_EQ(loaded.GetCardProgressData("SunSerpent")->copiesOwned(), 3);
  EXPECT_EQ(loaded.GetCardProgressData("Firebolt")->selectedEffectMaterialIndex(), 3);
  TimeSystem::ResetStatics();
}

TEST_F(ProfileTest, AnOlderTextWithoutSomeKeysKeepsTheFreshValues) {
  PlayerData p;
  engine::LogCapture capture;
  // Each damaged field is repaired alone. A number out of range moves to the nearest bound, 99 to
  // 25 and 0 slots to 1. A wrong type takes the fresh value, null gives an empty list, and absent
  // keys keep what a new record has.
  FieldList::Load(nlohmann::json::parse(R"({
      "_firstBoot": false,
      "_heroLevel": 99,
      "_heroExp": "lots",
      "_backsidesPurchased": [true, false, true],
      "_loginRewardsClaimed": [true, true],
      "_deckSlotsUnlocked": 0,
      "_heroesPurchased": null,
      "_savedProgressData": [],
      "_someNewerField": {"x": 1}
  })"),
                  p, "PlayerData");
  EXPECT_FALSE(p.firstBoot());
  EXPECT_EQ(p.heroLevel(), 25) << "clamped";
  EXPECT_EQ(p.heroExp(), 0) << "wrong type: fresh";
  EXPECT_EQ(p.deckSlotsUnlocked(), 1);
  EXPECT_TRUE(p.heroesPurchased().empty());
  EXPECT_TRUE(p.savedProgressData().empty());
  EXPECT_EQ(p.deck3Name(), "DECK 3");
  EXPECT_EQ(p.lastTempleFloor(), 1);
  EXPECT_EQ(p.cardsPurchased().size(), 8u);
  // Short flag lists from an older save keep their flags and get the rest fresh.
  EXPECT_TRUE(p.backsidesPurchased()[2]);
  EXPECT_FALSE(p.backsidesPurchased()[15]);
  EXPECT_TRUE(p.loginRewardsClaimed()[1]);
  EXPECT_FALSE(p.loginRewardsClaimed()[12]);
  EXPECT_EQ(FieldList::Write<nlohmann::json>(p)["_backsidesPurchased"].size(), 16u);
  // A key the record does not know is carried along and written again, so saving here does not
  // drop it.
  EXPECT_EQ(FieldList::Write<nlohmann::json>(p)["_someNewerField"]["x"], 1);
  // Both kinds of repair, the moved bound and the wrong type, leave an error that names the field.
  EXPECT_TRUE(capture.Contains("_heroLevel", spdlog::level::err));
  EXPECT_TRUE(capture.Contains("_heroExp", spdlog::level::err));
}

}  // namespace
}  // namespace vestrel
