/*
 * Audits a finished floor in three stages and collects every finding as text. The first scans all
 * tiles for walls, finds and special marks, the second floods outward from the start to see
 * whether the exit can be reached, and the third compares the run's stored records with the live
 * tiles. It reads the generator's draw counters as well as the grid, so it needs a floor that was
 * generated, with its tiles already saved into the run.
 */
#include "game/mictlan/MazeFloorCheck.h"

#include <deque>

#include <fmt/format.h>

#include "game/content/FieldList.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/saving/data/MictlanData.h"

namespace vestrel {

std::vector<std::string> CheckMazeFloor(const MazeGenerator& generator, const MictlanData& run,
                                        const MictlanSettingsSO& settings) {
  std::vector<std::string> problems;
  const auto fail = [&](std::string message) { problems.push_back(std::move(message)); };
  const int floor = run.currentFloor();
  const int w = generator.width();
  const int h = generator.height();
  const int size = MazeGenerator::MazeSize(generator.startingSize(), floor);
  if (w != size || h != size) fail(fmt::format("size {}×{}, floor {} wants {}×{}", w, h, floor, size, size));
  const int area = w * h;
  // The counters hold draws, not distinct tiles, so holes that fell on the same tile still count
  // separately. A 12×12 floor has area 144 and expects 4 single holes, 2 double holes and 1 room.
  // Rooms later cleared as unreachable stay in the room count.
  if (generator.abysses1x1Drawn() != (area >= 35 ? area / 35 : 0)) fail("wrong number of single holes");
  if (generator.abysses2x2Drawn() != (area >= 70 ? area / 70 : 0)) fail("wrong number of double holes");
  if (generator.roomsPlaced() != area / 80) fail("wrong number of rooms");

  int starts = 0;
  int exits = 0;
  int superBosses = 0;
  const MazeTile* start = nullptr;
  const MazeTile* exit = nullptr;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const MazeTile& tile = *generator.At(x, y);
      const std::string at = fmt::format("tile ({}, {})", x, y);
      // Looking only right and up tests each shared wall once. Past the edge At returns null and
      // the comparison is skipped, which is why the border has its own test below.
      if (const MazeTile* right = generator.At(x + 1, y); right != nullptr && right->leftWallPresent() != tile.rightWallPresent())
        fail(at + ": its right wall and its neighbour's left wall disagree");
      if (const MazeTile* up = generator.At(x, y + 1); up != nullptr && up->bottomWallPresent() != tile.topWallPresent())
        fail(at + ": its top wall and its neighbour's bottom wall disagree");
      if ((x == 0 && !tile.leftWallPresent()) || (x == w - 1 && !tile.rightWallPresent()) ||
          (y == 0 && !tile.bottomWallPresent()) || (y == h - 1 && !tile.topWallPresent()))
        fail(at + ": open towards the border");
      const int finds = (tile.HasItem() ? 1 : 0) + (tile.HasChest() ? 1 : 0) + (tile.HasEnemy() ? 1 : 0) + (tile.HasTrap() ? 1 : 0);
      if (finds > 1) fail(fmt::format("{}: {} finds on one tile", at, finds));
      if (tile.tileType() == TileType::Abyss && (finds > 0 || tile.lightActive() || tile.prop() != MazeProp::None))
        fail(at + ": a hole that shows something");
      if (tile.tileType() == TileType::Other) fail(at + ": never shaped");
      if (tile.mazeTileData().isSuperBoss()) {
        ++superBosses;
        if (!tile.HasEnemy()) fail(at + ": super boss mark without an enemy");
      }
      if (tile.isStartingTile()) {
        ++starts;
        start = &tile;
        if (tile.tileType() != TileType::ThreeWay || tile.isInRoom() || finds > 0)
          fail(at + ": the start is not an empty three-way junction outside the rooms");
      }
      if (tile.isEndingTile()) {
        ++exits;
        exit = &tile;
        if (tile.tileType() != TileType::DeadEnd || finds > 0) fail(at + ": the exit is not an empty dead end");
        if (tile.prop() != MazeProp::Hole) fail(at + ": the exit does not show the hole");
      }
    }
  }
  if (starts != 1) fail(fmt::format("{} starts", starts));
  if (exits != 1) fail(fmt::format("{} exits", exits));
  const bool wantsSuperBoss = floor >= settings.superBossMinFloor();
  if (superBosses != (wantsSuperBoss ? 1 : 0))
    fail(fmt::format("{} super bosses on floor {} (from floor {} on: one)", superBosses, floor, settings.superBossMinFloor()));

  // The search needs both ends. If either is missing, the count checks above have already reported
  // it.
  if (start != nullptr && exit != nullptr) {
    std::vector<char> seen(static_cast<std::size_t>(area), 0);
    std::deque<const MazeTile*> open{start};
    // The same column-by-column index as the grid's own storage. Marking a tile when it is queued,
    // not when it is taken out, keeps it from entering the queue twice.
    seen[static_cast<std::size_t>(start->x() * h + start->y())] = 1;
    bool reached = false;
    while (!open.empty()) {
      const MazeTile* tile = open.front();
      open.pop_front();
      if (tile == exit) {
        reached = true;
        break;
      }
      const auto visit = [&](bool wall, int dx, int dy) {
        const MazeTile* next = generator.At(tile->x() + dx, tile->y() + dy);
        if (wall || next == nullptr) return;
        char& mark = seen[static_cast<std::size_t>(next->x() * h + next->y())];
        if (!mark) {
          mark = 1;
          open.push_back(next);
        }
      };
      visit(tile->leftWallPresent(), -1, 0);
      visit(tile->rightWallPresent(), 1, 0);
      visit(tile->topWallPresent(), 0, 1);
      visit(tile->bottomWallPresent(), 0, -1);
    }
    if (!reached) fail("the exit cannot be reached from the start");
  }

  const auto& saved = run.mazeTileData();
  // The size is compared first because the loop below indexes the records by tile position.
  if (saved.size() != static_cast<std::size_t>(area)) {
    fail(fmt::format("the run holds {} tiles, the floor has {}", saved.size(), area));
  } else {
    // The limit is tested once per column, so a floor stored in the wrong order ends the
    // comparison early, though the list can pass 50 by the rest of a column.
    for (int x = 0; x < w && problems.size() < 50; ++x) {
      for (int y = 0; y < h; ++y) {
        const auto& record = saved[static_cast<std::size_t>(MazeGenerator::SavedIndex(x, y, h))];
        // Records are compared through their written text, so a difference counts when it shows in
        // that form.
        if (FieldList::WriteText(record, -1) != FieldList::WriteText(generator.At(x, y)->mazeTileData(), -1)) {
          fail(fmt::format("tile ({}, {}) is not stored at index {}", x, y, MazeGenerator::SavedIndex(x, y, h)));
        }
      }
    }
  }
  return problems;
}

}  // namespace vestrel
