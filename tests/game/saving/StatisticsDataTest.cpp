/*
 * Checks the counters of StatisticsData: what a setter stores, which events it raises and in what
 * order, and how the record is saved and loaded. The table tests run each case on a new
 * StatisticsData with a new EventLog, so no count or listener carries over. Card plays need a card
 * library as well, because the kind of card decides which further counter goes up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/content/FieldList.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"

namespace vestrel {
namespace {

// Records the order in which the named events were raised.
class EventLog {
public:
  // The listener holds its own copy of the name, since the parameter ends with this call, but only
  // a pointer to the log. The log must therefore still exist whenever the event is raised.
  void Watch(engine::Event<>& event, std::string name) {
    event.Add([this, name] { raised.push_back(name); });
  }
  std::vector<std::string> raised;
};

TEST(StatisticsDataTest, SettersFollowTheirRule) {
  struct Case {
    const char* name;
    std::function<void(StatisticsData&)> act;
    std::function<int(const StatisticsData&)> read;
    int expected;
    std::vector<std::string> raised;
  };
  // The last column lists the events in the order they are raised, repeats included; an empty list
  // means that the action must stay silent.
  const Case cases[] = {
      {"establishment level 1 is not above the start", [](auto& s) { s.SetHighestEstablishmentLevel(1); },
       [](const auto& s) { return s.highestEstablishmentLevel(); }, 1, {}},
      {"establishment level 2 is", [](auto& s) { s.SetHighestEstablishmentLevel(2); },
       [](const auto& s) { return s.highestEstablishmentLevel(); }, 2, {"establishment"}},
      {"first arena rank counts, a worse one does not, a better one does",
       [](auto& s) {
         // Lower is better and the start value is 9999, so 5 counts. 7 is worse than 5 and neither
         // stores nor raises, and 3 replaces 5: two events for three calls.
         s.SetHighestArenaRankReached(5);
         s.SetHighestArenaRankReached(7);
         s.SetHighestArenaRankReached(3);
       },
       [](const auto& s) { return s.highestArenaRankReached(); }, 3, {"rank", "rank"}},
      {"second deck keeps the maximum but always raises",
       [](auto& s) {
         s.SetSecondDeckCardCount(15);
         s.SetSecondDeckCardCount(12);
       },
       [](const auto& s) { return s.secondDeckCardCount(); }, 15, {"secondDeck", "secondDeck"}},
      {"campaign levels store a lower value and raise both events",
       [](auto& s) {
         s.SetCampaignLevelsCleared(9);
         s.SetCampaignLevelsCleared(4);
       },
       [](const auto& s) { return s.campaignLevelsCleared(); }, 4,
       {"campaign", "campaignNPB", "campaign", "campaignNPB"}},
      {"heroes unlocked raise their own event only", [](auto& s) { s.SetAmountOfHeroesUnlocked(3); },
       [](const auto& s) { return s.amountOfHeroesUnlocked(); }, 3, {"heroes"}},
      {"merchant ship trades raise nothing", [](auto& s) { s.AddMerchantShipTradesCompleted(); },
       [](const auto& s) { return s.merchantShipTradesCompleted(); }, 1, {}},
      {"gold spent adds any amount", [](auto& s) {
         // Negative amounts are accepted: 250 - 50 leaves 200, and both calls raise the event.
         s.AddGoldSpent(250);
         s.AddGoldSpent(-50);
       },
       [](const auto& s) { return s.goldSpent(); }, 200, {"gold", "gold"}},
      {"detailed card menu is a flag of 1", [](auto& s) {
         // The second call leaves the value at 1 but still raises the event.
         s.SetDetailedCardMenuOpened();
         s.SetDetailedCardMenuOpened();
       },
       [](const auto& s) { return s.detailedCardMenuOpened(); }, 1, {"detailed", "detailed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatisticsData statistics;
    EventLog log;
    // All these events are watched in each case, so an unwanted one fails the comparison too.
    // "cards" is watched although no case expects it.
    log.Watch(statistics.HighestEstablishmentLevelUpdated, "establishment");
    log.Watch(statistics.HighestArenaRankReachedUpdated, "rank");
    log.Watch(statistics.SecondDeckCardCountUpdated, "secondDeck");
    log.Watch(statistics.CampaignLevelsClearedUpdated, "campaign");
    log.Watch(statistics.CampaignLevelsClearedNPBUpdated, "campaignNPB");
    log.Watch(statistics.AmountOfHeroesUnlockedUpdated, "heroes");
    log.Watch(statistics.AmountOfCardsUnlockedUpdated, "cards");
    log.Watch(statistics.GoldSpentUpdated, "gold");
    log.Watch(statistics.DetailedCardMenuOpenedUpdated, "detailed");
    c.act(statistics);
    EXPECT_EQ(c.read(statistics), c.expected);
    EXPECT_EQ(log.raised, c.raised);
  }
}

TEST(StatisticsDataTest, ListenersReadTheNewValueAndTwoListenersBothHear) {
  StatisticsData statistics;
  int first = -1;
  int second = -1;
  // The event carries no value, so the listener reads it from the record. The counter must be
  // raised before the event is, or the listener would see 0 here.
  statistics.ItemsPurchasedUpdated.Add([&] { first = statistics.itemsPurchased(); });
  const auto token = statistics.ItemsPurchasedUpdated.Add([&] { second = statistics.itemsPurchased(); });
  statistics.AddItemsPurchased();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // Remove takes the token that Add returned and detaches that listener alone: second stays at 1
  // while first goes on to 2.
  statistics.ItemsPurchasedUpdated.Remove(token);
  statistics.AddItemsPurchased();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST(StatisticsDataTest, CountersStopAtTheIntLimit) {
  StatisticsData statistics;
  // Loads a gold total 647 below the int limit (2147483647 - 2147483000), so the next addition has
  // to go past it.
  FieldList::Load(nlohmann::json::parse(R"({"_cardsPlayed":2147483647,"_goldSpent":2147483000})"), statistics,
                  "StatisticsData");
  statistics.AddGoldSpent(INT_MAX);
  EXPECT_EQ(statistics.goldSpent(), INT_MAX);
  // The limit applies to the result only: 2147483647 - 2147483648 is -1, which fits and is stored,
  // so the total can go below zero.
  statistics.AddGoldSpent(INT_MIN);
  EXPECT_EQ(statistics.goldSpent(), -1);
}

class StatisticsDataLibraryTest : public test::MinimalLibraryTest {};

TEST_F(StatisticsDataLibraryTest, CardPlayedCountsByTheCardsKind) {
  struct Case {
    const char* card;
    std::vector<std::string> raised;
  };
  // A name the library does not know still counts as a card played, but no kind can be found for
  // it, so no second event follows.
  const Case cases[] = {
      {"Firebolt", {"played", "spell"}},
      {"SpikeTrap", {"played", "counter"}},
      {"JaguarWarrior", {"played", "creature"}},
      {"NoSuchCard", {"played"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    StatisticsData statistics;
    EventLog log;
    log.Watch(statistics.CardsPlayedUpdated, "played");
    log.Watch(statistics.SpellCardsPlayedUpdated, "spell");
    log.Watch(statistics.CounterCardsPlayedUpdated, "counter");
    log.Watch(statistics.CreatureCardsPlayedUpdated, "creature");
    statistics.AddCardPlayed(CardBattleData(CardData(c.card, 1, -1)));
    EXPECT_EQ(log.raised, c.raised);
    EXPECT_EQ(statistics.cardsPlayed(), 1);
    // The first event in each list is "played", so the rest is the number of kind counters that
    // went up: 2 - 1 = 1 for Firebolt and 1 - 1 = 0 for NoSuchCard.
    EXPECT_EQ(statistics.spellCardsPlayed() + statistics.counterCardsPlayed() + statistics.creatureCardsPlayed(),
              static_cast<int>(c.raised.size()) - 1);
  }
}

TEST(StatisticsDataTest, RoundTripsFreshUsedAndOlderTexts) {
  StatisticsData fresh;
  const auto freshText = FieldList::Write<nlohmann::ordered_json>(fresh).dump();
  // A result of 0 from rfind means that the text begins with these keys, in this order and with
  // these start values.
  EXPECT_EQ(freshText.rfind(R"({"_daysLoggedIn":0,"_allDailyTasksCompleted":0,"_goldSpent":0,"_highest)", 0), 0u);
  EXPECT_NE(freshText.find(R"("_highestArenaRankReached":9999)"), std::string::npos);
  // The closing brace is part of the pattern, which makes this the last key of its object.
  EXPECT_NE(freshText.find(R"("_allNPBTasksCompleted":false})"), std::string::npos);

  StatisticsData used;
  used.AddDaysLoggedIn();
  used.SetHighestArenaRankReached(12);
  used.SetCampaignLevelsCleared(40);
  used.SetAllNPBTasksCompleted();
  const auto usedJson = FieldList::Write<nlohmann::ordered_json>(used);
  StatisticsData back;
  FieldList::Load(usedJson, back, "StatisticsData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), usedJson);

  // An older save without the later counters keeps their start values.
  StatisticsData older;
  FieldList::Load(nlohmann::json::parse(R"({"_daysLoggedIn":7,"_goldSpent":900})"), older, "StatisticsData");
  EXPECT_EQ(older.daysLoggedIn(), 7);
  EXPECT_EQ(older.goldSpent(), 900);
  // The start value matters: since lower ranks are better, a 0 here would keep later ranks from
  // ever counting, while 9999 lets a lower first rank through.
  EXPECT_EQ(older.highestArenaRankReached(), 9999);
  EXPECT_EQ(older.heroLevelReached(), 1);
}

}  // namespace
}  // namespace vestrel
