#include "game/saving/data/StatisticsData.h"

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/content/FieldList.h"
#include "game/utilities/SaturatingInt.h"

namespace vestrel {

void StatisticsData::Count(int& counter, engine::Event<>& updated) {
  counter = SaturatingInt::Add(counter, 1);
  updated.Invoke();
}

void StatisticsData::KeepMaximum(int& counter, int value, engine::Event<>& updated) {
  if (counter >= value) {
    return;
  }
  counter = value;
  updated.Invoke();
}

void StatisticsData::AddDaysLoggedIn() { Count(_daysLoggedIn, DaysLoggedInUpdated); }
void StatisticsData::AddAllDailyTasksCompleted() { Count(_allDailyTasksCompleted, AllDailyTasksCompletedUpdated); }

void StatisticsData::AddGoldSpent(int amount) {
  _goldSpent = SaturatingInt::Add(_goldSpent, amount);
  GoldSpentUpdated.Invoke();
}

void StatisticsData::SetHighestEstablishmentLevel(int level) {
  KeepMaximum(_highestEstablishmentLevel, level, HighestEstablishmentLevelUpdated);
}

void StatisticsData::AddCreatureDefeated() { Count(_creaturesDefeated, CreaturesDefeatedUpdated); }

void StatisticsData::SetAmountOfCardsUnlocked(int value) {
  _amountOfCardsUnlocked = value;
  AmountOfCardsUnlockedUpdated.Invoke();
}

void StatisticsData::SetHeroLevelReached(int level) {
  _heroLevelReached = level;
  HeroLevelReachedUpdated.Invoke();
}

void StatisticsData::SetAmountOfHeroesUnlocked(int value) {
  _amountOfHeroesUnlocked = value;
  AmountOfHeroesUnlockedUpdated.Invoke();
}

void StatisticsData::AddCardPlayed(const CardBattleData& cardBattleData) {
  Count(_cardsPlayed, CardsPlayedUpdated);
  const CardSO* cardSO = cardBattleData.cardSO();
  if (cardSO == nullptr) {
    return;
  }
  switch (cardSO->cardType()) {
    case CardType::Spell:
      Count(_spellCardsPlayed, SpellCardsPlayedUpdated);
      break;
    case CardType::Counter:
      Count(_counterCardsPlayed, CounterCardsPlayedUpdated);
      break;
    case CardType::Creature:
      Count(_creatureCardsPlayed, CreatureCardsPlayedUpdated);
      break;
    default:
      break;
  }
}

void StatisticsData::SetCampaignLevelsCleared(int level) {
  _campaignLevelsCleared = level;
  CampaignLevelsClearedUpdated.Invoke();
  CampaignLevelsClearedNPBUpdated.Invoke();
}

void StatisticsData::AddTimesMineWorkersHired() { Count(_timesMineWorkersHired, TimesMineWorkersHiredUpdated); }
void StatisticsData::AddTimesForestWorkersHired() { Count(_timesForestWorkersHired, TimesForestWorkersHiredUpdated); }
void StatisticsData::AddTimesMineRewardsCollected() {
  Count(_timesMineRewardsCollected, TimesMineRewardsCollectedUpdated);
}
void StatisticsData::AddTimesForestRewardsCollected() {
  Count(_timesForestRewardsCollected, TimesForestRewardsCollectedUpdated);
}
void StatisticsData::AddTimesCocoaGardenRewardsCollected() {
  Count(_timesCocoaGardenRewardsCollected, TimesCocoaGardenRewardsCollectedUpdated);
}

void StatisticsData::SetHighestFloorReached(int floor) {
  KeepMaximum(_highestFloorReachedInMictlan, floor, HighestFloorReachedInMictlanUpdated);
}

void StatisticsData::AddChestsCollectedInMictlan() { Count(_chestsCollectedInMictlan, ChestsCollectedInMictlanUpdated); }
void StatisticsData::AddFragmentsCollectedInMictlan() {
  Count(_fragmentsCollectedInMictlan, FragmentsCollectedInMictlanUpdated);
}
void StatisticsData::AddTrapsWalkedInMictlan() { Count(_trapsWalkedInMictlan, TrapsWalkedInMictlanUpdated); }
void StatisticsData::AddBossesDefeatedInMictlan() { Count(_bossesDefeatedInMictlan, BossesDefeatedInMictlanUpdated); }
void StatisticsData::AddItemsPurchased() { Count(_itemsPurchased, ItemsPurchasedUpdated); }
void StatisticsData::AddArenaBattlesWon() { Count(_arenaBattlesWon, ArenaBattlesWonUpdated); }
void StatisticsData::AddArenaBattlesPlayed() { Count(_arenaBattlesPlayed, ArenaBattlesPlayedUpdated); }

void StatisticsData::SetHighestArenaRankReached(int rank) {
  if (rank >= _highestArenaRankReached) {
    return;
  }
  _highestArenaRankReached = rank;
  HighestArenaRankReachedUpdated.Invoke();
}

void StatisticsData::SetHighestArenaScoreReached(int score) {
  KeepMaximum(_highestArenaScore, score, HighestArenaScoreUpdated);
}

void StatisticsData::SetTempleFloorCleared(int floor) {
  _templeFloorCleared = floor;
  TempleFloorClearedUpdated.Invoke();
}

void StatisticsData::SetHighestRuinsLevelCleared(int level) {
  KeepMaximum(_highestRuinsLevelCleared, level, RuinsLevelClearedUpdated);
}

void StatisticsData::AddMerchantShipTradesCompleted() {
  _merchantShipTradesCompleted = SaturatingInt::Add(_merchantShipTradesCompleted, 1);
}

void StatisticsData::AddRankedPvPMatchesPlayed() { Count(_rankedPvPMatchesPlayed, RankedPvPMatchesPlayedUpdated); }
void StatisticsData::AddRankedPvPMatchesWon() { Count(_rankedPvPMatchesWon, RankedPvPMatchesWonUpdated); }

void StatisticsData::SetSecondDeckCardCount(int amount) {
  if (amount > _secondDeckCardCount) {
    _secondDeckCardCount = amount;
  }
  SecondDeckCardCountUpdated.Invoke();
}

void StatisticsData::SetDetailedCardMenuOpened() {
  _detailedCardMenuOpened = 1;
  DetailedCardMenuOpenedUpdated.Invoke();
}

void StatisticsData::AddCardPacksOpened() { Count(_cardPacksOpened, CardPacksOpenedUpdated); }

void StatisticsData::SetCardsAtMinLevel2(int amount) {
  _cardsAtMinLevel2 = amount;
  CardsAtMinLevel2Updated.Invoke();
}

void StatisticsData::SetAllNPBTasksCompleted() { _allNPBTasksCompleted = true; }

const int* StatisticsData::Counter(std::string_view counterKey) const { return FieldList::Find<int>(*this, counterKey); }

engine::Event<>* StatisticsData::ChangeEvent(std::string_view counterKey, bool newPlayerBenefit) {
  struct Entry {
    std::string_view key;
    engine::Event<> StatisticsData::*event;
  };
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
  if (newPlayerBenefit && counterKey == "_campaignLevelsCleared") {
    return &CampaignLevelsClearedNPBUpdated;
  }
  for (const auto& entry : EVENTS) {
    if (entry.key == counterKey) {
      return &(this->*entry.event);
    }
  }
  return nullptr;
}

}  // namespace vestrel
