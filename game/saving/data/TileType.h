#pragma once

namespace vestrel {

// The shape of a maze tile, saved as its number.
enum class TileType : int {
  Other = 0,
  DeadEnd = 1,
  ThreeWay = 2,
  Corridor = 3,
  Abyss = 4,
  CrossRoads = 5,
  Corner = 6,
  RoomCenter = 7,
};

constexpr bool IsValidTileType(int value) { return value >= 0 && value <= static_cast<int>(TileType::RoomCenter); }

}  // namespace vestrel
