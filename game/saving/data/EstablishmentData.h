#pragma once

#include <span>
#include <vector>

#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"
#include "game/content/TimeSpan.h"
#include "game/items/ItemData.h"
#include "game/saving/data/TradeOfferData.h"

namespace vestrel {

// The home map's places between runs: the levels and timers of the maze entrance, the mine, the
// forest, the cocoa garden, the ruins and the merchant ship. Timing answers come from the game
// clock, so no timer moves while the game is offline.
class EstablishmentData {
public:
  static constexpr int MAX_LEVEL = 10;
  using Loot = std::vector<ItemData>;
  using TradeOffers = std::vector<TradeOfferData>;

  // One level up, to at most 10, telling the statistics the new level.
  void UpgradeMictlan();
  void UpgradeMine();
  void UpgradeForest();
  void UpgradeCocoaGarden();
  void UpgradeRuins();

  void SetLastMictlanTimeFrameSelected(int index) { _lastMictlanTimeFrameSelected = index; }
  void SetLastMineTimeFrameSelected(int index) { _lastMineTimeFrameSelected = index; }
  void SetLastForestTimeFrameSelected(int index) { _lastForestTimeFrameSelected = index; }
  void SetLastMictlanCompletionTime();
  void RefreshMictlanEntrance();

  void StartMineWorkersHiring(int hours);
  void EndMineWorkersHiring();
  void SetMineWorkersHoursLootCalculated(int hours) { _mineWorkersHoursLootCalculated = hours; }
  void SetMineItemsFound(std::span<const ItemData> itemsFound) { _mineLootFound.assign(itemsFound.begin(), itemsFound.end()); }
  // Moves a running hiring's start, for a clock that went back behind the hours already drawn.
  void SetMineWorkersStartTime(const DateTime& start) { _mineWorkersStartTime = start; }
  void SetForestWorkersStartTime(const DateTime& start) { _forestWorkersStartTime = start; }
  void StartForestWorkersHiring(int hours);
  void EndForestWorkersHiring();
  void SetForestWorkersHoursLootCalculated(int hours) { _forestWorkersHoursLootCalculated = hours; }
  void SetForestItemsFound(std::span<const ItemData> itemsFound) {
    _forestLootFound.assign(itemsFound.begin(), itemsFound.end());
  }

  // Restarts the garden's growth, carrying the part of an hour already grown; with a maximum
  // growth above 0 also schedules its notification and counts the collection.
  void SetLastCocoaGardenCollectionTime(int maxDuration, TimeSpan minutesAndSecondsRemaining);
  // Moves the growth's start alone (no notification, no count), for a clock that went back.
  void SetCocoaGardenGrowthStart(const DateTime& start) { _lastCocoaGardenCollectionTime = start; }
  void SetCocoaGardenHoursPassed(int hoursPassed) { _cocoaGardenHoursLootCalculated = hoursPassed; }
  void SetCocoaGardenItemsFound(std::span<const ItemData> itemsFound) {
    _cocoaGardenLootFound.assign(itemsFound.begin(), itemsFound.end());
  }

  void SetLastRuinsChallengeLevel(int level) { _lastRuinsChallengeLevel = level; }
  void SetLastRuinsCompletionTime();
  void SetMerchantShipData(std::span<const TradeOfferData> tradeOffers) {
    _tradeOffers.assign(tradeOffers.begin(), tradeOffers.end());
  }
  void SetLastMerchantShipRefreshTime();

  bool IsMineCollectable() const;
  bool IsForestCollectable() const;
  bool IsCocoaGardenCollectable() const;
  bool IsMictlanEntranceReady() const;
  bool IsRuinsChallengeReady() const;
  // Tuesday, Thursday and Saturday.
  bool IsMerchantShipDay() const;
  bool IsMerchantShipAvailable() const;

#define VESTREL_ESTABLISHMENT_DATA_FIELDS(FIELD)                    \
  FIELD(int, mictlanLevel, 1, Between(1, MAX_LEVEL))                 \
  FIELD(int, lastMictlanTimeFrameSelected, 0)                        \
  FIELD(DateTime, lastMictlanCompletionTime, {})                     \
  FIELD(int, mineLevel, 1, Between(1, MAX_LEVEL))                    \
  FIELD(int, lastMineTimeFrameSelected, -1)                          \
  FIELD(int, mineWorkersHoursHired, 0, AtLeast(0))                   \
  FIELD(int, mineWorkersHoursLootCalculated, 0, AtLeast(0))          \
  FIELD(DateTime, mineWorkersStartTime, {})                          \
  FIELD(Loot, mineLootFound, {})                                     \
  FIELD(int, forestLevel, 1, Between(1, MAX_LEVEL))                  \
  FIELD(int, lastForestTimeFrameSelected, -1)                        \
  FIELD(int, forestWorkersHoursHired, 0, AtLeast(0))                 \
  FIELD(int, forestWorkersHoursLootCalculated, 0, AtLeast(0))        \
  FIELD(DateTime, forestWorkersStartTime, {})                        \
  FIELD(Loot, forestLootFound, {})                                   \
  FIELD(int, cocoaGardenLevel, 1, Between(1, MAX_LEVEL))             \
  FIELD(int, cocoaGardenHoursLootCalculated, 0, AtLeast(0))          \
  FIELD(DateTime, lastCocoaGardenCollectionTime, {})                 \
  FIELD(Loot, cocoaGardenLootFound, {})                              \
  FIELD(int, ruinsLevel, 1, Between(1, MAX_LEVEL))                   \
  FIELD(int, lastRuinsChallengeLevel, 1)                             \
  FIELD(DateTime, lastRuinsCompletionTime, {})                       \
  FIELD(TradeOffers, tradeOffers, {})                                \
  FIELD(DateTime, lastMerchantShipRefreshTime, {})
  VESTREL_RECORD_FIELDS(EstablishmentData, VESTREL_ESTABLISHMENT_DATA_FIELDS);

  static void Upgrade(int& level, const char* place);
  static bool WorkersDone(int hoursHired, const DateTime& startTime);
};

}  // namespace vestrel
