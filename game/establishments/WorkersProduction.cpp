/*
 * Runs the hired workers of one site over the saved record: choosing a time frame, paying,
 * starting, drawing loot and collecting. The accessors pick the forest's or the mine's half of the
 * record, so the logic after them is written once for both. Refresh() turns the game clock into
 * progress, has GetLoot() draw the whole hours still missing and writes the result back. Collect()
 * goes through Refresh() first, so hours that passed unseen are drawn before the hiring ends.
 * Hired hours above 0 are the sign that workers are at work.
 */
#include "game/establishments/WorkersProduction.h"

#include <algorithm>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "game/cards/Utilities.h"
#include "game/establishments/EstablishmentTables.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

using T = EstablishmentTables;

const char* Name(WorkersSite site) { return site == WorkersSite::Forest ? "forest" : "mine"; }

// Adds one stack to the loot. The amount is tested before the item, so a missing item is logged
// only when some of it was really due.
void Append(std::vector<ItemData>& loot, const ItemSO* item, std::int64_t amount) {
  if (amount <= 0) return;
  if (item == nullptr) {
    spdlog::error("WorkersProduction: an item of the loot is missing from the content; {} left out", amount);
    return;
  }
  // The amount arrives in 64 bits and is capped here, because a plain narrowing cast could turn a
  // huge product into a negative stack.
  loot.emplace_back(*item, static_cast<int>(std::min<std::int64_t>(amount, INT32_MAX)));
}

}  // namespace

// Fetched on every call instead of being kept, so this object holds nothing but its site and two
// objects for the same site see the same state.
EstablishmentData& WorkersProduction::record() const { return SaveMaster::establishmentData(); }

int WorkersProduction::level() const {
  return _site == WorkersSite::Forest ? record().forestLevel() : record().mineLevel();
}
int WorkersProduction::hoursHired() const {
  return _site == WorkersSite::Forest ? record().forestWorkersHoursHired() : record().mineWorkersHoursHired();
}
int WorkersProduction::hoursLootCalculated() const {
  return _site == WorkersSite::Forest ? record().forestWorkersHoursLootCalculated()
                                      : record().mineWorkersHoursLootCalculated();
}
int WorkersProduction::selectedTimeFrame() const {
  return _site == WorkersSite::Forest ? record().lastForestTimeFrameSelected() : record().lastMineTimeFrameSelected();
}
const DateTime& WorkersProduction::startTime() const {
  return _site == WorkersSite::Forest ? record().forestWorkersStartTime() : record().mineWorkersStartTime();
}
const WorkersProduction::Loot& WorkersProduction::lootFound() const {
  return _site == WorkersSite::Forest ? record().forestLootFound() : record().mineLootFound();
}

void WorkersProduction::SetStartTime(const DateTime& start) {
  if (_site == WorkersSite::Forest) {
    record().SetForestWorkersStartTime(start);
  } else {
    record().SetMineWorkersStartTime(start);
  }
}
void WorkersProduction::SetHoursLootCalculated(int hours) {
  if (_site == WorkersSite::Forest) {
    record().SetForestWorkersHoursLootCalculated(hours);
  } else {
    record().SetMineWorkersHoursLootCalculated(hours);
  }
}
void WorkersProduction::SetLootFound(const Loot& loot) {
  if (_site == WorkersSite::Forest) {
    record().SetForestItemsFound(loot);
  } else {
    record().SetMineItemsFound(loot);
  }
}

bool WorkersProduction::IsTimeFrameLocked(int index) const { return T::IsLocked(index, T::TIMEFRAMES_UNLOCKED, level()); }

int WorkersProduction::LevelOpeningTimeFrame(int index) { return T::FirstLevelOpening(index, T::TIMEFRAMES_UNLOCKED); }

bool WorkersProduction::SelectTimeFrame(int index) {
  // The range test comes first, so the lock table is asked only about options that exist.
  if (index < 0 || index >= static_cast<int>(T::TIMEFRAMES_HOURS.size()) || IsTimeFrameLocked(index)) {
    spdlog::warn("WorkersProduction: time frame {} of the {} cannot be chosen at level {}", index, Name(_site), level());
    return false;
  }
  if (_site == WorkersSite::Forest) {
    record().SetLastForestTimeFrameSelected(index);
  } else {
    record().SetLastMineTimeFrameSelected(index);
  }
  return true;
}

int WorkersProduction::HoursOfSelectedTimeFrame() const {
  const int index = selectedTimeFrame();
  // A saved choice outside the table counts as no choice. The 0 returned here makes HirePrice() 0
  // and StartHiring() refuse.
  if (index < 0 || index >= static_cast<int>(T::TIMEFRAMES_HOURS.size())) return 0;
  return T::TIMEFRAMES_HOURS[static_cast<std::size_t>(index)];
}

int WorkersProduction::HirePrice() const { return HoursOfSelectedTimeFrame() * T::COST_PER_HOUR; }

bool WorkersProduction::StartHiring() {
  const int hours = HoursOfSelectedTimeFrame();
  // Hours already hired block a second start, which would otherwise write over work still running.
  // The lock is tested again here because the choice comes from the save, not straight from
  // SelectTimeFrame().
  if (hoursHired() > 0 || hours <= 0 || IsTimeFrameLocked(selectedTimeFrame())) {
    spdlog::error("WorkersProduction: the {} cannot hire now (hired {} h, choice {})", Name(_site), hoursHired(),
                  selectedTimeFrame());
    return false;
  }
  if (_site == WorkersSite::Forest) {
    record().StartForestWorkersHiring(hours);
  } else {
    record().StartMineWorkersHiring(hours);
  }
  return true;
}

bool WorkersProduction::Hire() {
  const EstablishmentSettingsSO* settings = SOLibrary::establishmentSettings();
  const ItemSO* cocoa = settings != nullptr ? settings->cocoaBeans() : nullptr;
  const int price = HirePrice();
  // A price of 0 means that no time frame is chosen, so it is refused instead of being taken as
  // free work.
  if (cocoa == nullptr || price <= 0 || hoursHired() > 0 || SaveMaster::inventory().GetItemAmount(*cocoa) < price) {
    return false;
  }
  SaveMaster::AtomicChange hire;
  if (!SaveMaster::inventory().RemoveItem(ItemData(*cocoa, price))) return false;
  return StartHiring();
}

// Works in ticks throughout. With 4 hours hired, 2 drawn and 3.5 passed, it draws 1 hour, stores 3
// as the new count and reports a fill of 0.875 with 30 minutes left.
WorkProgress WorkersProduction::Refresh() {
  WorkProgress progress;
  const int hired = hoursHired();
  if (hired <= 0) return progress;
  progress.working = true;
  const std::int64_t total = TimeSpan::FromHours(hired).ticks();
  std::int64_t passed = TimeSystem::GetTimePassed(startTime()).ticks();
  const int drawn = hoursLootCalculated();
  // Capped at the hired hours, so a saved count above them cannot push the passed time beyond the
  // total.
  const std::int64_t drawnTicks = TimeSpan::FromHours(std::min(drawn, hired)).ticks();
  if (passed < drawnTicks) {
    // The clock is behind the hours already drawn: the missing time gives nothing.
    spdlog::warn("WorkersProduction: the clock went back behind the {}'s work; it resumes from now", Name(_site));
    // With 2 hours drawn but only 1 passed, the start becomes two hours before now. Without this
    // move, the work would stand still until the clock caught up with the old start.
    SetStartTime(TimeSystem::currentDateTime() - TimeSpan::FromTicks(drawnTicks));
    passed = drawnTicks;
  }
  // Time after the end is cut off, so a visit days later still draws only the hours hired and the
  // time left never falls below zero.
  passed = std::min(passed, total);
  progress.fill = std::clamp(static_cast<float>(static_cast<double>(passed) / static_cast<double>(total)), 0.0f, 1.0f);
  progress.shown = TimeSpan::FromTicks(total - passed);
  progress.collectable = passed >= total;
  const int hours = static_cast<int>(passed / TimeSpan::TICKS_PER_HOUR);
  if (drawn < hours) {
    // Only the difference is drawn, and GetLoot() returns it already merged with the earlier
    // finds. The stored list is therefore replaced, not added to.
    const Loot loot = GetLoot(hours - drawn, lootFound());
    SetHoursLootCalculated(hours);
    SetLootFound(loot);
  }
  // The two differ only when the saved count is above the hired hours; otherwise the hours passed
  // are at least those drawn.
  progress.hoursDrawn = std::max(hours, drawn);
  return progress;
}

// Only computes: nothing is stored here, so a caller that drops the result must not advance the
// count of drawn hours. Negative hours count as 0 and give back just the earlier finds.
WorkersProduction::Loot WorkersProduction::GetLoot(int hours, const Loot& itemsAlreadyFound) const {
  Loot loot;
  loot.reserve(5);
  const int lvl = level();
  const EstablishmentSettingsSO* settings = SOLibrary::establishmentSettings();
  const std::int64_t n = std::max(hours, 0);
  const bool forest = _site == WorkersSite::Forest;
  Append(loot, forest ? (settings ? settings->wood() : nullptr) : (settings ? settings->stone() : nullptr),
         n * T::At(forest ? T::WOOD_PER_HOUR : T::STONE_PER_HOUR, lvl));
  Append(loot, forest ? SOLibrary::feathers() : SOLibrary::gold(),
         n * T::At(forest ? T::FEATHER_PER_HOUR : T::GOLD_PER_HOUR, lvl));
  // The fixed yields above are a plain product of hours and rate, while torches and fragments are
  // rolled hour by hour. Three new hours therefore give from 0 to 3 torches, or from 0 to 3
  // fragments in total across the kinds.
  if (forest) {
    int torches = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      if (static_cast<float>(T::At(T::TORCH_CHANCE, lvl)) >= Utilities::GetRandomRoll()) ++torches;
    }
    Append(loot, SOLibrary::torch(), torches);
  } else {
    int fragments[3] = {0, 0, 0};
    for (std::int64_t i = 0; i < n; ++i) {
      if (static_cast<float>(T::At(T::FRAGMENT_CHANCE, lvl)) >= Utilities::GetRandomRoll()) {
        // A second roll picks the kind: 1 is common, 2 rare and 3 legendary, less one for the
        // index.
        ++fragments[Utilities::GetRandomPositiveRoll(3) - 1];
      }
    }
    Append(loot, settings ? settings->commonFragment() : nullptr, fragments[0]);
    Append(loot, settings ? settings->rareFragment() : nullptr, fragments[1]);
    Append(loot, settings ? settings->legendaryFragment() : nullptr, fragments[2]);
  }
  ItemData::AddToCollection(loot, itemsAlreadyFound);
  return loot;
}

WorkersProduction::Loot WorkersProduction::Collect() {
  const WorkProgress progress = Refresh();
  if (!progress.collectable) {
    spdlog::error("WorkersProduction: the {}'s workers are not done yet; nothing collected", Name(_site));
    return {};
  }
  // Copied before the hiring is ended, since lootFound() hands out a reference into the record
  // that is about to change.
  Loot loot = lootFound();
  if (_site == WorkersSite::Forest) {
    record().EndForestWorkersHiring();
  } else {
    record().EndMineWorkersHiring();
  }
  return loot;
}

}  // namespace vestrel
