#pragma once

#include <string_view>

#include "engine/events/Event.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class CardBattleData;

// The player's lifetime counters. Each operation stores the new value first and then raises the
// counter's event, so a listener reads the new value. Events have any number of listeners (two
// tasks may follow one counter) and are never saved.
class StatisticsData {
public:
  void AddDaysLoggedIn();
  void AddAllDailyTasksCompleted();
  void AddGoldSpent(int amount);
  void SetHighestEstablishmentLevel(int level);
  void AddCreatureDefeated();
  void SetAmountOfCardsUnlocked(int value);
  void SetHeroLevelReached(int level);
  void SetAmountOfHeroesUnlocked(int value);
  void AddCardPlayed(const CardBattleData& cardBattleData);
  void SetCampaignLevelsCleared(int level);
  void AddTimesMineWorkersHired();
  void AddTimesForestWorkersHired();
  void AddTimesMineRewardsCollected();
  void AddTimesForestRewardsCollected();
  void AddTimesCocoaGardenRewardsCollected();
  void SetHighestFloorReached(int floor);
  void AddChestsCollectedInMictlan();
  void AddFragmentsCollectedInMictlan();
  void AddTrapsWalkedInMictlan();
  void AddBossesDefeatedInMictlan();
  void AddItemsPurchased();
  void AddArenaBattlesWon();
  void AddArenaBattlesPlayed();
  // 1 is the best rank: only a smaller one counts.
  void SetHighestArenaRankReached(int rank);
  void SetHighestArenaScoreReached(int score);
  void SetTempleFloorCleared(int floor);
  void SetHighestRuinsLevelCleared(int level);
  void AddMerchantShipTradesCompleted();
  void AddRankedPvPMatchesPlayed();
  void AddRankedPvPMatchesWon();
  // Keeps the maximum, but raises its event on every call.
  void SetSecondDeckCardCount(int amount);
  void SetDetailedCardMenuOpened();
  void AddCardPacksOpened();
  void SetCardsAtMinLevel2(int amount);
  void SetAllNPBTasksCompleted();

  // The counter of that saved key ("_cardsPlayed"); none for a key that is not a counter.
  const int* Counter(std::string_view counterKey) const;
  // The change event of that counter; the campaign counter's second event serves the new-player
  // benefits. None for a counter without an event.
  engine::Event<>* ChangeEvent(std::string_view counterKey, bool newPlayerBenefit);

  engine::Event<> DaysLoggedInUpdated;
  engine::Event<> AllDailyTasksCompletedUpdated;
  engine::Event<> GoldSpentUpdated;
  engine::Event<> HighestEstablishmentLevelUpdated;
  engine::Event<> CreaturesDefeatedUpdated;
  engine::Event<> AmountOfCardsUnlockedUpdated;
  engine::Event<> HeroLevelReachedUpdated;
  engine::Event<> AmountOfHeroesUnlockedUpdated;
  engine::Event<> CardsPlayedUpdated;
  engine::Event<> CreatureCardsPlayedUpdated;
  engine::Event<> SpellCardsPlayedUpdated;
  engine::Event<> CounterCardsPlayedUpdated;
  engine::Event<> CampaignLevelsClearedUpdated;
  engine::Event<> CampaignLevelsClearedNPBUpdated;
  engine::Event<> TimesMineWorkersHiredUpdated;
  engine::Event<> TimesForestWorkersHiredUpdated;
  engine::Event<> TimesMineRewardsCollectedUpdated;
  engine::Event<> TimesForestRewardsCollectedUpdated;
  engine::Event<> TimesCocoaGardenRewardsCollectedUpdated;
  engine::Event<> HighestFloorReachedInMictlanUpdated;
  engine::Event<> ChestsCollectedInMictlanUpdated;
  engine::Event<> FragmentsCollectedInMictlanUpdated;
  engine::Event<> TrapsWalkedInMictlanUpdated;
  engine::Event<> BossesDefeatedInMictlanUpdated;
  engine::Event<> ItemsPurchasedUpdated;
  engine::Event<> ArenaBattlesWonUpdated;
  engine::Event<> ArenaBattlesPlayedUpdated;
  engine::Event<> HighestArenaRankReachedUpdated;
  engine::Event<> HighestArenaScoreUpdated;
  engine::Event<> TempleFloorClearedUpdated;
  engine::Event<> RuinsLevelClearedUpdated;
  engine::Event<> RankedPvPMatchesPlayedUpdated;
  engine::Event<> RankedPvPMatchesWonUpdated;
  engine::Event<> SecondDeckCardCountUpdated;
  engine::Event<> DetailedCardMenuOpenedUpdated;
  engine::Event<> CardPacksOpenedUpdated;
  engine::Event<> CardsAtMinLevel2Updated;

#define VESTREL_STATISTICS_DATA_FIELDS(FIELD)               \
  FIELD(int, daysLoggedIn, 0, AtLeast(0))                    \
  FIELD(int, allDailyTasksCompleted, 0, AtLeast(0))          \
  FIELD(int, goldSpent, 0)                                   \
  FIELD(int, highestEstablishmentLevel, 1)                   \
  FIELD(int, creaturesDefeated, 0, AtLeast(0))               \
  FIELD(int, amountOfCardsUnlocked, 0)                       \
  FIELD(int, heroLevelReached, 1)                            \
  FIELD(int, amountOfHeroesUnlocked, 1)                      \
  FIELD(int, cardsPlayed, 0, AtLeast(0))                     \
  FIELD(int, creatureCardsPlayed, 0, AtLeast(0))             \
  FIELD(int, spellCardsPlayed, 0, AtLeast(0))                \
  FIELD(int, counterCardsPlayed, 0, AtLeast(0))              \
  FIELD(int, campaignLevelsCleared, 0)                       \
  FIELD(int, timesMineWorkersHired, 0, AtLeast(0))           \
  FIELD(int, timesForestWorkersHired, 0, AtLeast(0))         \
  FIELD(int, timesMineRewardsCollected, 0, AtLeast(0))       \
  FIELD(int, timesForestRewardsCollected, 0, AtLeast(0))     \
  FIELD(int, timesCocoaGardenRewardsCollected, 0, AtLeast(0)) \
  FIELD(int, highestFloorReachedInMictlan, 0)                \
  FIELD(int, chestsCollectedInMictlan, 0, AtLeast(0))        \
  FIELD(int, fragmentsCollectedInMictlan, 0, AtLeast(0))     \
  FIELD(int, trapsWalkedInMictlan, 0, AtLeast(0))            \
  FIELD(int, bossesDefeatedInMictlan, 0, AtLeast(0))         \
  FIELD(int, itemsPurchased, 0, AtLeast(0))                  \
  FIELD(int, arenaBattlesWon, 0, AtLeast(0))                 \
  FIELD(int, arenaBattlesPlayed, 0, AtLeast(0))              \
  FIELD(int, highestArenaRankReached, 9999)                  \
  FIELD(int, highestArenaScore, 0)                           \
  FIELD(int, templeFloorCleared, 0)                          \
  FIELD(int, highestRuinsLevelCleared, 0)                    \
  FIELD(int, merchantShipTradesCompleted, 0, AtLeast(0))     \
  FIELD(int, rankedPvPMatchesPlayed, 0, AtLeast(0))          \
  FIELD(int, rankedPvPMatchesWon, 0, AtLeast(0))             \
  FIELD(int, secondDeckCardCount, 0)                         \
  FIELD(int, detailedCardMenuOpened, 0)                      \
  FIELD(int, cardPacksOpened, 0, AtLeast(0))                 \
  FIELD(int, cardsAtMinLevel2, 0)                            \
  FIELD(bool, allNPBTasksCompleted, false)
  VESTREL_RECORD_FIELDS(StatisticsData, VESTREL_STATISTICS_DATA_FIELDS);

  // Adds 1 and raises the event; stops at the int limit.
  static void Count(int& counter, engine::Event<>& updated);
  // Stores value when above the counter and raises the event then.
  static void KeepMaximum(int& counter, int value, engine::Event<>& updated);
};

}  // namespace vestrel
