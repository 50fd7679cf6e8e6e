/*
 * Changes the player's lifetime counters and tells their followers. Additions go through Count,
 * most best-so-far values through KeepMaximum, and several setters simply overwrite; nearly all of
 * them end in Raise, which fires the counter's event and then its task slot. Counter, ChangeEvent
 * and TaskListener reach the same counter by its saved key, so code that holds only a key can read
 * it, subscribe to it or bind a task to it. Nothing here asks for a save itself.
 */
#include "game/saving/data/StatisticsData.h"

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/content/FieldList.h"
#include "game/utilities/SaturatingInt.h"

namespace vestrel {

// The event goes first, so screens and records that listen to it run before the bound task
// recomputes; a listener that reads that task's progress during the event still sees the old
// number. The caller must have stored the new value already.
void StatisticsData::Raise(engine::Event<>& updated, const engine::Callback<>& task) {
  updated.Invoke();
  task.Invoke();
}

// The counter is passed by reference, so the sum lands in the record's own field before Raise
// runs. At 2147483647 the value stays put, but the event and the slot still fire.
void StatisticsData::Count(int& counter, engine::Event<>& updated, const engine::Callback<>& task) {
  counter = SaturatingInt::Add(counter, 1);
  Raise(updated, task);
}

// An equal value counts as no change, so reporting the same best twice raises nothing. With 3
// stored, 2 and 3 return early, while 5 is stored and raised.
void StatisticsData::KeepMaximum(int& counter, int value, engine::Event<>& updated, const engine::Callback<>& task) {
  if (counter >= value) {
    return;
  }
  counter = value;
  Raise(updated, task);
}

// No date is checked here: each call adds a day, so the caller must make sure it calls once per
// day.
void StatisticsData::AddDaysLoggedIn() { Count(_daysLoggedIn, DaysLoggedInUpdated, taskListeners.DaysLoggedInUpdated); }
void StatisticsData::AddAllDailyTasksCompleted() { Count(_allDailyTasksCompleted, AllDailyTasksCompletedUpdated, taskListeners.AllDailyTasksCompletedUpdated); }

// Adds the whole amount in one step and raises once, however large it is. The event fires for an
// amount of 0 as well, unlike the setters built on KeepMaximum.
void StatisticsData::AddGoldSpent(int amount) {
  _goldSpent = SaturatingInt::Add(_goldSpent, amount);
  Raise(GoldSpentUpdated, taskListeners.GoldSpentUpdated);
}

// The field starts at 1, so reporting level 1 on a new record is silent and level 2 is the first
// to raise the event.
void StatisticsData::SetHighestEstablishmentLevel(int level) {
  KeepMaximum(_highestEstablishmentLevel, level, HighestEstablishmentLevelUpdated, taskListeners.HighestEstablishmentLevelUpdated);
}

void StatisticsData::AddCreatureDefeated() { Count(_creaturesDefeated, CreaturesDefeatedUpdated, taskListeners.CreaturesDefeatedUpdated); }

// The value is the new total, not an increase. It replaces the old one even when it is smaller,
// and the event fires even when nothing changed.
void StatisticsData::SetAmountOfCardsUnlocked(int value) {
  _amountOfCardsUnlocked = value;
  Raise(AmountOfCardsUnlockedUpdated, taskListeners.AmountOfCardsUnlockedUpdated);
}

// Overwrites without comparing, so after 7 a call with 4 leaves 4. Use KeepMaximum's setters as
// the model only where a drop must be ignored.
void StatisticsData::SetHeroLevelReached(int level) {
  _heroLevelReached = level;
  Raise(HeroLevelReachedUpdated, taskListeners.HeroLevelReachedUpdated);
}

void StatisticsData::SetAmountOfHeroesUnlocked(int value) {
  _amountOfHeroesUnlocked = value;
  Raise(AmountOfHeroesUnlockedUpdated, taskListeners.AmountOfHeroesUnlockedUpdated);
}

// One played card can raise two events: the total for any card, then the counter of its type. The
// total is raised first, so its listeners still read the type counter without this card.
void StatisticsData::AddCardPlayed(const CardBattleData& cardBattleData) {
  Count(_cardsPlayed, CardsPlayedUpdated, taskListeners.CardsPlayedUpdated);
  const CardSO* cardSO = cardBattleData.cardSO();
  // Without a card definition the type is unknown, so the card counts in the total only.
  if (cardSO == nullptr) {
    return;
  }
  switch (cardSO->cardType()) {
    case CardType::Spell:
      Count(_spellCardsPlayed, SpellCardsPlayedUpdated, taskListeners.SpellCardsPlayedUpdated);
      break;
    case CardType::Counter:
      Count(_counterCardsPlayed, CounterCardsPlayedUpdated, taskListeners.CounterCardsPlayedUpdated);
      break;
    case CardType::Creature:
      Count(_creatureCardsPlayed, CreatureCardsPlayedUpdated, taskListeners.CreatureCardsPlayedUpdated);
      break;
    // Other card types have no counter of their own, which is why the three type counters may add
    // up to less than the total.
    default:
      break;
  }
}

// One stored value feeds two event and slot pairs. The ordinary pair is raised completely before
// the new-player pair, and both fire on each call, even when the level is unchanged.
void StatisticsData::SetCampaignLevelsCleared(int level) {
  _campaignLevelsCleared = level;
  Raise(CampaignLevelsClearedUpdated, taskListeners.CampaignLevelsClearedUpdated);
  Raise(CampaignLevelsClearedNPBUpdated, taskListeners.CampaignLevelsClearedNPBUpdated);
}

void StatisticsData::AddTimesMineWorkersHired() { Count(_timesMineWorkersHired, TimesMineWorkersHiredUpdated, taskListeners.TimesMineWorkersHiredUpdated); }
void StatisticsData::AddTimesForestWorkersHired() { Count(_timesForestWorkersHired, TimesForestWorkersHiredUpdated, taskListeners.TimesForestWorkersHiredUpdated); }
void StatisticsData::AddTimesMineRewardsCollected() {
  Count(_timesMineRewardsCollected, TimesMineRewardsCollectedUpdated, taskListeners.TimesMineRewardsCollectedUpdated);
}
void StatisticsData::AddTimesForestRewardsCollected() {
  Count(_timesForestRewardsCollected, TimesForestRewardsCollectedUpdated, taskListeners.TimesForestRewardsCollectedUpdated);
}
void StatisticsData::AddTimesCocoaGardenRewardsCollected() {
  Count(_timesCocoaGardenRewardsCollected, TimesCocoaGardenRewardsCollectedUpdated, taskListeners.TimesCocoaGardenRewardsCollectedUpdated);
}

// The field starts at 0, so the first floor above 0 is stored and raised; later runs that end on a
// lower or equal floor leave it alone.
void StatisticsData::SetHighestFloorReached(int floor) {
  KeepMaximum(_highestFloorReachedInMictlan, floor, HighestFloorReachedInMictlanUpdated, taskListeners.HighestFloorReachedInMictlanUpdated);
}

void StatisticsData::AddChestsCollectedInMictlan() { Count(_chestsCollectedInMictlan, ChestsCollectedInMictlanUpdated, taskListeners.ChestsCollectedInMictlanUpdated); }
void StatisticsData::AddFragmentsCollectedInMictlan() {
  Count(_fragmentsCollectedInMictlan, FragmentsCollectedInMictlanUpdated, taskListeners.FragmentsCollectedInMictlanUpdated);
}
void StatisticsData::AddTrapsWalkedInMictlan() { Count(_trapsWalkedInMictlan, TrapsWalkedInMictlanUpdated, taskListeners.TrapsWalkedInMictlanUpdated); }
void StatisticsData::AddBossesDefeatedInMictlan() { Count(_bossesDefeatedInMictlan, BossesDefeatedInMictlanUpdated, taskListeners.BossesDefeatedInMictlanUpdated); }
void StatisticsData::AddItemsPurchased() { Count(_itemsPurchased, ItemsPurchasedUpdated, taskListeners.ItemsPurchasedUpdated); }
// A win does not count as a played battle by itself; AddArenaBattlesPlayed has to be called for
// that as well.
void StatisticsData::AddArenaBattlesWon() { Count(_arenaBattlesWon, ArenaBattlesWonUpdated, taskListeners.ArenaBattlesWonUpdated); }
void StatisticsData::AddArenaBattlesPlayed() { Count(_arenaBattlesPlayed, ArenaBattlesPlayedUpdated, taskListeners.ArenaBattlesPlayedUpdated); }

// The mirror image of KeepMaximum, which cannot be used because here the smaller number wins. The
// field starts at 9999, so a first rank of 120 is stored; after that 300 and a second 120 are
// ignored without an event, and 80 replaces it.
void StatisticsData::SetHighestArenaRankReached(int rank) {
  if (rank >= _highestArenaRankReached) {
    return;
  }
  _highestArenaRankReached = rank;
  Raise(HighestArenaRankReachedUpdated, taskListeners.HighestArenaRankReachedUpdated);
}

// Scores grow upwards, so unlike the rank above this one keeps the maximum.
void StatisticsData::SetHighestArenaScoreReached(int score) {
  KeepMaximum(_highestArenaScore, score, HighestArenaScoreUpdated, taskListeners.HighestArenaScoreUpdated);
}

// Stores the floor as given and always raises; the comparison with earlier floors, if one is
// wanted, is up to the caller.
void StatisticsData::SetTempleFloorCleared(int floor) {
  _templeFloorCleared = floor;
  Raise(TempleFloorClearedUpdated, taskListeners.TempleFloorClearedUpdated);
}

// The event and the slot drop the word Highest that the field carries, so the lookup tables below
// pair "_highestRuinsLevelCleared" with RuinsLevelClearedUpdated.
void StatisticsData::SetHighestRuinsLevelCleared(int level) {
  KeepMaximum(_highestRuinsLevelCleared, level, RuinsLevelClearedUpdated, taskListeners.RuinsLevelClearedUpdated);
}

// Saturates like Count but raises nothing, as this counter has neither an event nor a slot.
// ChangeEvent and TaskListener therefore return null for its key, while Counter can still read it.
void StatisticsData::AddMerchantShipTradesCompleted() {
  _merchantShipTradesCompleted = SaturatingInt::Add(_merchantShipTradesCompleted, 1);
}

// Played and won matches are independent counters, so a won match needs a call to both methods.
void StatisticsData::AddRankedPvPMatchesPlayed() { Count(_rankedPvPMatchesPlayed, RankedPvPMatchesPlayedUpdated, taskListeners.RankedPvPMatchesPlayedUpdated); }
void StatisticsData::AddRankedPvPMatchesWon() { Count(_rankedPvPMatchesWon, RankedPvPMatchesWonUpdated, taskListeners.RankedPvPMatchesWonUpdated); }

// KeepMaximum would stay silent when the count does not grow, so the comparison is written out and
// Raise stands outside it. With 8 stored, a call with 5 leaves 8 and still notifies.
void StatisticsData::SetSecondDeckCardCount(int amount) {
  if (amount > _secondDeckCardCount) {
    _secondDeckCardCount = amount;
  }
  Raise(SecondDeckCardCountUpdated, taskListeners.SecondDeckCardCountUpdated);
}

// A yes or no kept as an int, so that it can be looked up and followed like the other counters.
// Further calls leave it at 1 but raise the event again.
void StatisticsData::SetDetailedCardMenuOpened() {
  _detailedCardMenuOpened = 1;
  Raise(DetailedCardMenuOpenedUpdated, taskListeners.DetailedCardMenuOpenedUpdated);
}

void StatisticsData::AddCardPacksOpened() { Count(_cardPacksOpened, CardPacksOpenedUpdated, taskListeners.CardPacksOpenedUpdated); }

// Takes the current number of such cards, not an increase, and raises even when it is the same as
// before.
void StatisticsData::SetCardsAtMinLevel2(int amount) {
  _cardsAtMinLevel2 = amount;
  Raise(CardsAtMinLevel2Updated, taskListeners.CardsAtMinLevel2Updated);
}

// A plain flag without event or slot: whoever depends on it has to read it, and no method here
// sets it back.
void StatisticsData::SetAllNPBTasksCompleted() { _allNPBTasksCompleted = true; }

// Looks among the int fields only, so the bool flag cannot be reached this way. The key includes
// the leading underscore.
const int* StatisticsData::Counter(std::string_view counterKey) const { return FieldList::Find<int>(*this, counterKey); }

// The returned event is a member of this record, so the pointer must not be kept longer than the
// record lives.
engine::Event<>* StatisticsData::ChangeEvent(std::string_view counterKey, bool newPlayerBenefit) {
  struct Entry {
    std::string_view key;
    engine::Event<> StatisticsData::*event;
  };
  // Built once and shared by all records: the entries are member pointers, which name a field
  // without belonging to an instance. A new counter with an event needs a line here and one in
  // TaskListener's table, or lookups by its key return null.
  static const Entry EVENTS[] = {
      {"_daysLoggedIn", &StatisticsData::DaysLoggedInUpdated},
      {"_allDailyTasksCompleted", &StatisticsData::AllDailyTasksCompletedUpdated},
      {"_goldSpent", &StatisticsData::GoldSpentUpdated},
      {"_highestEstablishmentLevel", &StatisticsData::HighestEstablishmentLevelUpdated},
      {"_creaturesDefeated", &StatisticsData::CreaturesDefeatedUpdated},
      {"_amountOfCardsUnlocked", &StatisticsData::AmountOfCardsUnlockedUpdated},
      {"_heroLevelReached", &StatisticsData::HeroLevelReachedUpdated},
      {"_amountOfHeroesUnlocked", &StatisticsData::AmountOfHeroesUnlockedUpdated},
      {"_cardsPlayed", &StatisticsData::CardsPlayedUpdated},
      {"_creatureCardsPlayed", &StatisticsData::CreatureCardsPlayedUpdated},
      {"_spellCardsPlayed", &StatisticsData::SpellCardsPlayedUpdated},
      {"_counterCardsPlayed", &StatisticsData::CounterCardsPlayedUpdated},
      {"_campaignLevelsCleared", &StatisticsData::CampaignLevelsClearedUpdated},
      {"_timesMineWorkersHired", &StatisticsData::TimesMineWorkersHiredUpdated},
      {"_timesForestWorkersHired", &StatisticsData::TimesForestWorkersHiredUpdated},
      {"_timesMineRewardsCollected", &StatisticsData::TimesMineRewardsCollectedUpdated},
      {"_timesForestRewardsCollected", &StatisticsData::TimesForestRewardsCollectedUpdated},
      {"_timesCocoaGardenRewardsCollected", &StatisticsData::TimesCocoaGardenRewardsCollectedUpdated},
      {"_highestFloorReachedInMictlan", &StatisticsData::HighestFloorReachedInMictlanUpdated},
      {"_chestsCollectedInMictlan", &StatisticsData::ChestsCollectedInMictlanUpdated},
      {"_fragmentsCollectedInMictlan", &StatisticsData::FragmentsCollectedInMictlanUpdated},
      {"_trapsWalkedInMictlan", &StatisticsData::TrapsWalkedInMictlanUpdated},
      {"_bossesDefeatedInMictlan", &StatisticsData::BossesDefeatedInMictlanUpdated},
      {"_itemsPurchased", &StatisticsData::ItemsPurchasedUpdated},
      {"_arenaBattlesWon", &StatisticsData::ArenaBattlesWonUpdated},
      {"_arenaBattlesPlayed", &StatisticsData::ArenaBattlesPlayedUpdated},
      {"_highestArenaRankReached", &StatisticsData::HighestArenaRankReachedUpdated},
      {"_highestArenaScore", &StatisticsData::HighestArenaScoreUpdated},
      {"_templeFloorCleared", &StatisticsData::TempleFloorClearedUpdated},
      {"_highestRuinsLevelCleared", &StatisticsData::RuinsLevelClearedUpdated},
      {"_rankedPvPMatchesPlayed", &StatisticsData::RankedPvPMatchesPlayedUpdated},
      {"_rankedPvPMatchesWon", &StatisticsData::RankedPvPMatchesWonUpdated},
      {"_secondDeckCardCount", &StatisticsData::SecondDeckCardCountUpdated},
      {"_detailedCardMenuOpened", &StatisticsData::DetailedCardMenuOpenedUpdated},
      {"_cardPacksOpened", &StatisticsData::CardPacksOpenedUpdated},
      {"_cardsAtMinLevel2", &StatisticsData::CardsAtMinLevel2Updated},
  };
  // The table can hold one event per key, so the campaign counter's second event is picked before
  // the search. For other keys newPlayerBenefit changes nothing.
  if (newPlayerBenefit && counterKey == "_campaignLevelsCleared") {
    return &CampaignLevelsClearedNPBUpdated;
  }
  for (const auto& entry : EVENTS) {
    if (entry.key == counterKey) {
      // Applies the shared member pointer to this record to get its own event.
      return &(this->*entry.event);
    }
  }
  return nullptr;
}

// Gives write access to the slot, so a caller can bind by assigning through the pointer; doing so
// replaces whatever callback the slot held.
engine::Callback<>* StatisticsData::TaskListener(std::string_view counterKey, bool newPlayerBenefit) {
  struct Entry {
    std::string_view key;
    engine::Callback<> TaskListeners::*slot;
  };
  // Same keys as the table in ChangeEvent, but pointing into TaskListeners. If the two drift
  // apart, a counter could update its screens and not its task, or the reverse.
  static const Entry SLOTS[] = {
      {"_daysLoggedIn", &TaskListeners::DaysLoggedInUpdated},
      {"_allDailyTasksCompleted", &TaskListeners::AllDailyTasksCompletedUpdated},
      {"_goldSpent", &TaskListeners::GoldSpentUpdated},
      {"_highestEstablishmentLevel", &TaskListeners::HighestEstablishmentLevelUpdated},
      {"_creaturesDefeated", &TaskListeners::CreaturesDefeatedUpdated},
      {"_amountOfCardsUnlocked", &TaskListeners::AmountOfCardsUnlockedUpdated},
      {"_heroLevelReached", &TaskListeners::HeroLevelReachedUpdated},
      {"_amountOfHeroesUnlocked", &TaskListeners::AmountOfHeroesUnlockedUpdated},
      {"_cardsPlayed", &TaskListeners::CardsPlayedUpdated},
      {"_creatureCardsPlayed", &TaskListeners::CreatureCardsPlayedUpdated},
      {"_spellCardsPlayed", &TaskListeners::SpellCardsPlayedUpdated},
      {"_counterCardsPlayed", &TaskListeners::CounterCardsPlayedUpdated},
      {"_campaignLevelsCleared", &TaskListeners::CampaignLevelsClearedUpdated},
      {"_timesMineWorkersHired", &TaskListeners::TimesMineWorkersHiredUpdated},
      {"_timesForestWorkersHired", &TaskListeners::TimesForestWorkersHiredUpdated},
      {"_timesMineRewardsCollected", &TaskListeners::TimesMineRewardsCollectedUpdated},
      {"_timesForestRewardsCollected", &TaskListeners::TimesForestRewardsCollectedUpdated},
      {"_timesCocoaGardenRewardsCollected", &TaskListeners::TimesCocoaGardenRewardsCollectedUpdated},
      {"_highestFloorReachedInMictlan", &TaskListeners::HighestFloorReachedInMictlanUpdated},
      {"_chestsCollectedInMictlan", &TaskListeners::ChestsCollectedInMictlanUpdated},
      {"_fragmentsCollectedInMictlan", &TaskListeners::FragmentsCollectedInMictlanUpdated},
      {"_trapsWalkedInMictlan", &TaskListeners::TrapsWalkedInMictlanUpdated},
      {"_bossesDefeatedInMictlan", &TaskListeners::BossesDefeatedInMictlanUpdated},
      {"_itemsPurchased", &TaskListeners::ItemsPurchasedUpdated},
      {"_arenaBattlesWon", &TaskListeners::ArenaBattlesWonUpdated},
      {"_arenaBattlesPlayed", &TaskListeners::ArenaBattlesPlayedUpdated},
      {"_highestArenaRankReached", &TaskListeners::HighestArenaRankReachedUpdated},
      {"_highestArenaScore", &TaskListeners::HighestArenaScoreUpdated},
      {"_templeFloorCleared", &TaskListeners::TempleFloorClearedUpdated},
      {"_highestRuinsLevelCleared", &TaskListeners::RuinsLevelClearedUpdated},
      {"_rankedPvPMatchesPlayed", &TaskListeners::RankedPvPMatchesPlayedUpdated},
      {"_rankedPvPMatchesWon", &TaskListeners::RankedPvPMatchesWonUpdated},
      {"_secondDeckCardCount", &TaskListeners::SecondDeckCardCountUpdated},
      {"_detailedCardMenuOpened", &TaskListeners::DetailedCardMenuOpenedUpdated},
      {"_cardPacksOpened", &TaskListeners::CardPacksOpenedUpdated},
      {"_cardsAtMinLevel2", &TaskListeners::CardsAtMinLevel2Updated},
  };
  // Keeps a new-player benefit off the ordinary campaign slot; sharing it would unbind the
  // achievement that follows the same counter.
  if (newPlayerBenefit && counterKey == "_campaignLevelsCleared") {
    return &taskListeners.CampaignLevelsClearedNPBUpdated;
  }
  for (const auto& entry : SLOTS) {
    if (entry.key == counterKey) {
      return &(taskListeners.*entry.slot);
    }
  }
  return nullptr;
}

}  // namespace vestrel
