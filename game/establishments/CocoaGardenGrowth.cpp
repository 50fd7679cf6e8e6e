/*
 * Turns the time since the last cocoa harvest into loot, one whole hour at a time. Refresh
 * measures the time, has GetLoot draw the hours still owed, and writes the hour count and the
 * merged loot back to the save record. Collect runs Refresh first and then hands out what the
 * record holds. The class has no fields, so each call works from the saved record and the game
 * clock.
 */
#include "game/establishments/CocoaGardenGrowth.h"

#include <algorithm>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "game/cards/Utilities.h"
#include "game/establishments/EstablishmentTables.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

using T = EstablishmentTables;

// The amount is tested before the item, so missing content that was not drawn logs no error.
// Amounts beyond the int range are cut to INT32_MAX.
void Append(std::vector<ItemData>& loot, const ItemSO* item, std::int64_t amount) {
  if (amount <= 0) return;
  if (item == nullptr) {
    spdlog::error("CocoaGardenGrowth: an item of the harvest is missing from the content; {} left out", amount);
    return;
  }
  loot.emplace_back(*item, static_cast<int>(std::min<std::int64_t>(amount, INT32_MAX)));
}

}  // namespace

int CocoaGardenGrowth::level() const { return SaveMaster::establishmentData().cocoaGardenLevel(); }
int CocoaGardenGrowth::maxDuration() const { return T::At(T::MAX_DURATION, level()); }
const CocoaGardenGrowth::Loot& CocoaGardenGrowth::lootFound() const {
  return SaveMaster::establishmentData().cocoaGardenLootFound();
}

// Capped at the top only: a clock set back before the start gives a negative span, which Refresh
// needs in order to notice it.
TimeSpan CocoaGardenGrowth::Elapsed() const {
  const TimeSpan elapsed = TimeSystem::GetTimePassed(SaveMaster::establishmentData().lastCocoaGardenCollectionTime());
  return std::min(elapsed, TimeSpan::FromHours(maxDuration()));
}

WorkProgress CocoaGardenGrowth::Refresh() {
  EstablishmentData& record = SaveMaster::establishmentData();
  WorkProgress progress;
  progress.working = true;
  const int drawn = record.cocoaGardenHoursLootCalculated();
  TimeSpan elapsed = Elapsed();
  // Without this cap, a record with more drawn hours than the maximum would look like a clock set
  // back on each call, since Elapsed never exceeds the maximum.
  const TimeSpan drawnSpan = TimeSpan::FromHours(std::min(drawn, maxDuration()));
  if (elapsed < drawnSpan) {
    spdlog::warn("CocoaGardenGrowth: the clock went back behind the garden's growth; it grows on from now");
    // With 5 hours drawn but only 2 elapsed, the start becomes now minus 5 hours, so the sixth
    // hour falls due one hour from now.
    record.SetCocoaGardenGrowthStart(TimeSystem::currentDateTime() - drawnSpan);
    elapsed = drawnSpan;
  }
  const std::int64_t cap = TimeSpan::FromHours(maxDuration()).ticks();
  progress.fill = std::clamp(static_cast<float>(static_cast<double>(elapsed.ticks()) / static_cast<double>(cap)), 0.0f, 1.0f);
  progress.shown = elapsed;
  const int hours = static_cast<int>(elapsed.ticks() / TimeSpan::TICKS_PER_HOUR);
  progress.collectable = hours > 0;
  if (drawn < hours) {
    // Only the difference is drawn: 3 hours recorded and 5 elapsed draw 2. GetLoot returns old and
    // new finds together, so its result replaces the stored loot instead of being added to it.
    const Loot loot = GetLoot(hours - drawn, lootFound());
    record.SetCocoaGardenHoursPassed(hours);
    record.SetCocoaGardenItemsFound(loot);
  }
  progress.hoursDrawn = std::max(hours, drawn);
  return progress;
}

CocoaGardenGrowth::Loot CocoaGardenGrowth::GetLoot(int hours, const Loot& itemsAlreadyFound) const {
  Loot loot;
  loot.reserve(5);
  const int lvl = level();
  const std::int64_t n = std::max(hours, 0);
  const EstablishmentSettingsSO* settings = SOLibrary::establishmentSettings();
  Append(loot, settings ? settings->cocoaBeans() : nullptr, n * T::At(T::COCOA_PER_HOUR, lvl));
  int beverages[3] = {0, 0, 0};
  // Each hour rolls separately and yields at most one beverage; the second roll picks which, 1 to
  // 3 becoming index 0 to 2.
  for (std::int64_t i = 0; i < n; ++i) {
    if (static_cast<float>(T::At(T::BEVERAGE_CHANCE, lvl)) >= Utilities::GetRandomRoll()) {
      ++beverages[Utilities::GetRandomPositiveRoll(3) - 1];
    }
  }
  Append(loot, SOLibrary::cacahuatl(), beverages[0]);
  Append(loot, settings ? settings->atole() : nullptr, beverages[1]);
  Append(loot, settings ? settings->pulque() : nullptr, beverages[2]);
  ItemData::AddToCollection(loot, itemsAlreadyFound);
  return loot;
}

TimeSpan CocoaGardenGrowth::GetMinutesAndSecondsRemaining() const {
  const TimeSpan elapsed = TimeSystem::GetTimePassed(SaveMaster::establishmentData().lastCocoaGardenCollectionTime());
  if (elapsed.ticks() < 0 || elapsed.totalHours() >= maxDuration()) return {};
  return TimeSpan::FromParts(0, 0, elapsed.minutes(), elapsed.seconds());
}

CocoaGardenGrowth::Loot CocoaGardenGrowth::Collect() {
  const WorkProgress progress = Refresh();
  if (!progress.collectable) {
    spdlog::error("CocoaGardenGrowth: not a whole hour has grown; nothing collected");
    return {};
  }
  // Copied before the restart, because lootFound returns a reference into the record. The carried
  // part is also worked out from the old start: after 3:25:10 it is 25 minutes and 10 seconds.
  Loot loot = lootFound();
  SaveMaster::establishmentData().SetLastCocoaGardenCollectionTime(maxDuration(), GetMinutesAndSecondsRemaining());
  return loot;
}

}  // namespace vestrel
