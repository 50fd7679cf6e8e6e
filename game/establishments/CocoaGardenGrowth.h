#pragma once

#include <vector>

#include "game/content/TimeSpan.h"
#include "game/establishments/WorkProgress.h"
#include "game/items/ItemData.h"

namespace vestrel {

// The cocoa garden on the game clock, over the saved establishment record: it grows from the last
// collection for every whole hour, up to the level's maximum duration, each hour drawn once with the
// level of the moment; a collection keeps the part of the current hour for the next harvest.
//
// A clock behind the hours already drawn gives nothing for the missing time: the growth's start is
// moved so the drawn hours are the hours passed. Far future times count the maximum duration only.
class CocoaGardenGrowth {
public:
  using Loot = std::vector<ItemData>;

  int level() const;
  int maxDuration() const;
  const Loot& lootFound() const;

  // Draws the hours not drawn yet and tells how far the garden has grown.
  WorkProgress Refresh();
  Loot GetLoot(int hours, const Loot& itemsAlreadyFound) const;
  // The part of the current hour grown so far; nothing once the garden is full.
  TimeSpan GetMinutesAndSecondsRemaining() const;
  // Hands back the loot and restarts the growth with the part-hour carried over; refused (empty,
  // logged) before a whole hour has grown.
  Loot Collect();

private:
  TimeSpan Elapsed() const;
};

}  // namespace vestrel
