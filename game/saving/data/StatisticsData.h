#pragma once

#include <string_view>

#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class CardBattleData;

// The player's lifetime counters. Each operation stores the new value first and then raises the
// counter's event and its task slot, so a listener reads the new value. The events take any number
// of listeners (screens, records); a task slot holds the one task instance that follows the counter
// (the last one bound). Neither is saved.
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

  // One slot per counter event, named after it; a task binds itself by assigning its slot. The
  // campaign counter has two, so that an achievement and a new-player benefit can both follow it.
  struct TaskListeners {
    // A copied record follows no tasks: the instances bound themselves to the original.
    TaskListeners() = default;
    TaskListeners(const TaskListeners&) {}
    TaskListeners& operator=(const TaskListeners&) { return *this; }
    engine::Callback<> DaysLoggedInUpdated;
    engine::Callback<> AllDailyTasksCompletedUpdated;
    engine::Callback<> GoldSpentUpdated;
    engine::Callback<> HighestEstablishmentLevelUpdated;
    engine::Callback<> CreaturesDefeatedUpdated;
    engine::Callback<> AmountOfCardsUnlockedUpdated;
    engine::Callback<> HeroLevelReachedUpdated;
    engine::Callback<> AmountOfHeroesUnlockedUpdated;
    engine::Callback<> CardsPlayedUpdated;
    engine::Callback<> CreatureCardsPlayedUpdated;
    engine::Callback<> SpellCardsPlayedUpdated;
    engine::Callback<> CounterCardsPlayedUpdated;
    engine::Callback<> CampaignLevelsClearedUpdated;
    engine::Callback<> CampaignLevelsClearedNPBUpdated;
    engine::Callback<> TimesMineWorkersHiredUpdated;
    engine::Callback<> TimesForestWorkersHiredUpdated;
    engine::Callback<> TimesMineRewardsCollectedUpdated;
    engine::Callback<> TimesForestRewardsCollectedUpdated;
    engine::Callback<> TimesCocoaGardenRewardsCollectedUpdated;
    engine::Callback<> HighestFloorReachedInMictlanUpdated;
    engine::Callback<> ChestsCollectedInMictlanUpdated;
    engine::Callback<> FragmentsCollectedInMictlanUpdated;
    engine::Callback<> TrapsWalkedInMictlanUpdated;
    engine::Callback<> BossesDefeatedInMictlanUpdated;
    engine::Callback<> ItemsPurchasedUpdated;
    engine::Callback<> ArenaBattlesWonUpdated;
    engine::Callback<> ArenaBattlesPlayedUpdated;
    engine::Callback<> HighestArenaRankReachedUpdated;
    engine::Callback<> HighestArenaScoreUpdated;
    engine::Callback<> TempleFloorClearedUpdated;
    engine::Callback<> RuinsLevelClearedUpdated;
    engine::Callback<> RankedPvPMatchesPlayedUpdated;
    engine::Callback<> RankedPvPMatchesWonUpdated;
    engine::Callback<> SecondDeckCardCountUpdated;
    engine::Callback<> DetailedCardMenuOpenedUpdated;
    engine::Callback<> CardPacksOpenedUpdated;
    engine::Callback<> CardsAtMinLevel2Updated;
  };
  TaskListeners taskListeners;

  // The task slot of that counter (the campaign counter's second slot for the new-player kind);
  // none for a key without one.
  engine::Callback<>* TaskListener(std::string_view counterKey, bool newPlayerBenefit);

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

  // Adds 1 and raises the event and the slot; stops at the int limit.
  static void Count(int& counter, engine::Event<>& updated, const engine::Callback<>& task);
  // Stores value when above the counter and raises the event and the slot then.
  static void KeepMaximum(int& counter, int value, engine::Event<>& updated, const engine::Callback<>& task);
  static void Raise(engine::Event<>& updated, const engine::Callback<>& task);
};

}  // namespace vestrel
