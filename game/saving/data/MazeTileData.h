#pragma once

#include <optional>

#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"
#include "game/saving/data/ChestData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/TileType.h"

namespace vestrel {

// One saved tile of a maze floor: its walls, what the generator marked on it and what lies there.
// Once something was placed on a tile, hasEvent stays set, also after the find was taken away.
class MazeTileData {
public:
  void SetTileType(TileType tileType) { _tileType = tileType; }
  void SetVisited() { _visited = true; }
  void SetIsInRoom() { _isInRoom = true; }
  void SetHasLight() { _hasLight = true; }
  void SetIsSuperBoss() { _isSuperBoss = true; }
  void SetLeftWallOpen() { _leftWallPresent = false; }
  void SetRightWallOpen() { _rightWallPresent = false; }
  void SetTopWallOpen() { _topWallPresent = false; }
  void SetBottomWallOpen() { _bottomWallPresent = false; }
  void SetAsRoomCenter();
  void SetItem(ItemData itemData);
  // None removes the enemy (or chest).
  void SetEnemy(std::optional<EnemyData> enemyData);
  void SetChest(std::optional<ChestData> chestData);
  void SetHasTrap(bool value);
  // The start and the exit hold nothing.
  void SetAsStartingTile();
  void SetAsEndingTile();

  using OptionalEnemy = std::optional<EnemyData>;
  using OptionalChest = std::optional<ChestData>;
#define VESTREL_MAZE_TILE_DATA_FIELDS(FIELD)                     \
  FIELD(bool, leftWallPresent, true)                             \
  FIELD(bool, rightWallPresent, true)                            \
  FIELD(bool, topWallPresent, true)                              \
  FIELD(bool, bottomWallPresent, true)                           \
  FIELD(bool, visited, false)                                    \
  FIELD(bool, isStartingTile, false)                             \
  FIELD(bool, isEndingTile, false)                               \
  FIELD(bool, hasLight, false)                                   \
  FIELD(bool, hasEvent, false)                                   \
  FIELD(bool, isInRoom, false)                                   \
  FIELD(bool, isSuperBoss, false)                                \
  FIELD(ItemData, itemData, {})                                  \
  FIELD(OptionalEnemy, enemyData, {})                            \
  FIELD(OptionalChest, chestData, {})                            \
  FIELD(bool, hasTrap, false)                                    \
  FIELD(TileType, tileType, TileType::Other, &IsValidTileType)
  VESTREL_RECORD_FIELDS(MazeTileData, VESTREL_MAZE_TILE_DATA_FIELDS);

  void ClearFinds();
};

}  // namespace vestrel
