#pragma once

#include <vector>

#include "game/content/DateTime.h"
#include "game/establishments/WorkProgress.h"
#include "game/establishments/WorkersSite.h"
#include "game/items/ItemData.h"

namespace vestrel {

class EstablishmentData;

// The work of the forest or the mine on the game clock, over the saved establishment record:
// choosing a time frame, hiring (after the price was paid), drawing the loot of each whole hour
// once, and collecting. Loot is drawn lazily at each refresh for the hours not drawn yet, with the
// building's level at the time of drawing, and stored in the record so it is never drawn twice.
//
// A clock that went backwards (a changed device clock, a save from another device) draws nothing
// for the missing time: the start is moved so that the hours already drawn are the hours passed.
// Far future times count at most the hours hired.
class WorkersProduction {
public:
  using Loot = std::vector<ItemData>;

  explicit WorkersProduction(WorkersSite site) : _site(site) {}

  WorkersSite site() const { return _site; }
  int level() const;
  int hoursHired() const;
  int hoursLootCalculated() const;
  int selectedTimeFrame() const;
  const DateTime& startTime() const;
  const Loot& lootFound() const;

  bool IsTimeFrameLocked(int index) const;
  static int LevelOpeningTimeFrame(int index);
  // Saves the choice; a locked or unknown option is refused (logged) and changes nothing.
  bool SelectTimeFrame(int index);
  // Cocoa beans for the chosen time frame; 0 while none is chosen.
  int HirePrice() const;
  int HoursOfSelectedTimeFrame() const;
  // Starts the workers for the chosen time frame (the price is already paid). Refused while
  // workers are at work or no open time frame is chosen.
  bool StartHiring();
  // Pays the hire price in cocoa beans and starts the workers, in one change a save cannot split;
  // refused (nothing changes) when the price cannot be paid or StartHiring would refuse.
  bool Hire();
  // Draws the loot of the whole hours not drawn yet and tells where the work stands.
  WorkProgress Refresh();
  // The loot of `hours` new hours at the current level, merged with what was found before.
  Loot GetLoot(int hours, const Loot& itemsAlreadyFound) const;
  // Ends the hiring and hands back everything found; refused (empty, logged) before the time
  // frame has passed.
  Loot Collect();

private:
  EstablishmentData& record() const;
  void SetStartTime(const DateTime& start);
  void SetHoursLootCalculated(int hours);
  void SetLootFound(const Loot& loot);

  WorkersSite _site;
};

}  // namespace vestrel
