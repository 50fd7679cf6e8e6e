/*
 * Keeps the levels and timers of the home map's places. A timer is stored as a start or completion
 * time and compared with TimeSystem when asked, so nothing here counts down. Starting and ending a
 * hiring also schedules or removes its notification and updates the statistics.
 */
#include "game/saving/data/EstablishmentData.h"

#include <spdlog/spdlog.h>

#include "game/general/EstablishmentType.h"
#include "game/saving/data/RecordServices.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// The record services may be absent; the timer then runs without a notification.
void Schedule(TimeSpan delay, EstablishmentType type) {
  if (auto* services = SaveMaster::recordServices()) {
    services->ScheduleNotification(delay, type);
  }
}

void Remove(EstablishmentType type) {
  if (auto* services = SaveMaster::recordServices()) {
    services->RemoveNotification(type);
  }
}

}  // namespace

// Works on the level by reference, so the five places share one limit: 9 becomes 10, while a call
// at 10 is logged and changes neither the level nor the statistics.
void EstablishmentData::Upgrade(int& level, const char* place) {
  if (level >= MAX_LEVEL) {
    spdlog::error("EstablishmentData: the {} is already at the highest level {}", place, MAX_LEVEL);
    return;
  }
  ++level;
  SaveMaster::statisticsData().SetHighestEstablishmentLevel(level);
}

void EstablishmentData::UpgradeMictlan() { Upgrade(_mictlanLevel, "maze entrance"); }
void EstablishmentData::UpgradeMine() { Upgrade(_mineLevel, "mine"); }
void EstablishmentData::UpgradeForest() { Upgrade(_forestLevel, "forest"); }
void EstablishmentData::UpgradeCocoaGarden() { Upgrade(_cocoaGardenLevel, "cocoa garden"); }
void EstablishmentData::UpgradeRuins() { Upgrade(_ruinsLevel, "ruins"); }

void EstablishmentData::SetLastMictlanCompletionTime() { _lastMictlanCompletionTime = TimeSystem::currentDateTime(); }
// The earliest date stands for no completion, so IsMictlanEntranceReady compares today with a day
// long past.
void EstablishmentData::RefreshMictlanEntrance() { _lastMictlanCompletionTime = DateTime::MinValue(); }

// Leaves the loot found and the hours already calculated as they are. EndMineWorkersHiring clears
// them, so it has to come before the next start, or the earlier loot carries over.
void EstablishmentData::StartMineWorkersHiring(int hours) {
  _mineWorkersStartTime = TimeSystem::currentDateTime();
  _mineWorkersHoursHired = hours;
  Schedule(TimeSpan::FromHours(hours), EstablishmentType::Mine);
  SaveMaster::statisticsData().AddTimesMineWorkersHired();
}

void EstablishmentData::EndMineWorkersHiring() {
  // Zero hours marks that nobody is hired, which is why the old start time can stay.
  _mineWorkersHoursHired = 0;
  _mineWorkersHoursLootCalculated = 0;
  _mineLootFound.clear();
  Remove(EstablishmentType::Mine);
  SaveMaster::statisticsData().AddTimesMineRewardsCollected();
}

// Follows the same order of calls as the mine: EndForestWorkersHiring clears the loot before a new
// start.
void EstablishmentData::StartForestWorkersHiring(int hours) {
  _forestWorkersStartTime = TimeSystem::currentDateTime();
  _forestWorkersHoursHired = hours;
  Schedule(TimeSpan::FromHours(hours), EstablishmentType::Forest);
  SaveMaster::statisticsData().AddTimesForestWorkersHired();
}

void EstablishmentData::EndForestWorkersHiring() {
  _forestWorkersHoursHired = 0;
  _forestWorkersHoursLootCalculated = 0;
  _forestLootFound.clear();
  Remove(EstablishmentType::Forest);
  SaveMaster::statisticsData().AddTimesForestRewardsCollected();
}

void EstablishmentData::SetLastCocoaGardenCollectionTime(int maxDuration, TimeSpan minutesAndSecondsRemaining) {
  // Sets the start back by the time already grown. With 25 minutes carried over and a maximum of 8
  // hours, the garden is collectable again in 35 minutes and the notification comes in 7 hours 35
  // minutes.
  _lastCocoaGardenCollectionTime = TimeSystem::currentDateTime() - minutesAndSecondsRemaining;
  _cocoaGardenHoursLootCalculated = 0;
  _cocoaGardenLootFound.clear();
  // Without a maximum duration the growth still restarts and the loot is cleared, but nothing is
  // scheduled or counted.
  if (maxDuration <= 0) {
    return;
  }
  Schedule(TimeSpan::FromHours(maxDuration) - minutesAndSecondsRemaining, EstablishmentType::CocoaGarden);
  SaveMaster::statisticsData().AddTimesCocoaGardenRewardsCollected();
}

void EstablishmentData::SetLastRuinsCompletionTime() { _lastRuinsCompletionTime = TimeSystem::currentDateTime(); }
void EstablishmentData::SetLastMerchantShipRefreshTime() {
  _lastMerchantShipRefreshTime = TimeSystem::currentDateTime();
}

// The test for 0 keeps an idle place from reading as done, since any passed time reaches 0 hours.
// Workers hired for 4 hours at 10:00 are done from 14:00 on.
bool EstablishmentData::WorkersDone(int hoursHired, const DateTime& startTime) {
  return hoursHired != 0 && TimeSystem::GetTimePassed(startTime).totalHours() >= hoursHired;
}

bool EstablishmentData::IsMineCollectable() const { return WorkersDone(_mineWorkersHoursHired, _mineWorkersStartTime); }
bool EstablishmentData::IsForestCollectable() const {
  return WorkersDone(_forestWorkersHoursHired, _forestWorkersStartTime);
}
// One full hour of growth is enough to collect; the maximum duration plays no part here.
bool EstablishmentData::IsCocoaGardenCollectable() const {
  return TimeSystem::GetTimePassed(_lastCocoaGardenCollectionTime).totalHours() >= 1.0;
}
bool EstablishmentData::IsMictlanEntranceReady() const { return TimeSystem::IsDifferentDay(_lastMictlanCompletionTime); }
bool EstablishmentData::IsRuinsChallengeReady() const { return TimeSystem::IsDifferentDay(_lastRuinsCompletionTime); }

bool EstablishmentData::IsMerchantShipDay() const {
  constexpr int SHIP_DAYS = 84;  // bits 2, 4 and 6: Tuesday, Thursday, Saturday
  const int day = static_cast<int>(TimeSystem::currentDateTime().dayOfWeek());
  // Sunday is day 0. Tuesday gives 1 << 2 = 4, which is in 84 (64 + 16 + 4); Wednesday gives 8,
  // which is not.
  return (SHIP_DAYS & (1 << day)) != 0;
}

// SetLastMerchantShipRefreshTime stores today, which closes the ship until a later ship day.
bool EstablishmentData::IsMerchantShipAvailable() const {
  return IsMerchantShipDay() && TimeSystem::IsDifferentDay(_lastMerchantShipRefreshTime);
}

}  // namespace vestrel
