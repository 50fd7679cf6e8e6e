/*
 * Changes a single maze tile: placing an item, enemy, chest or trap also raises _hasEvent, while
 * marking the start or the exit empties the finds.
 */
#include "game/saving/data/MazeTileData.h"

#include <utility>

namespace vestrel {

void MazeTileData::SetAsRoomCenter() {
  _leftWallPresent = false;
  _rightWallPresent = false;
  _topWallPresent = false;
  _bottomWallPresent = false;
  _tileType = TileType::RoomCenter;
}

void MazeTileData::SetItem(ItemData itemData) {
  _itemData = std::move(itemData);
  _hasEvent = true;
}

// An empty optional raises _hasEvent as well, so taking an enemy away still marks the tile.
void MazeTileData::SetEnemy(std::optional<EnemyData> enemyData) {
  _enemyData = std::move(enemyData);
  _hasEvent = true;
}

void MazeTileData::SetChest(std::optional<ChestData> chestData) {
  _chestData = std::move(chestData);
  _hasEvent = true;
}

void MazeTileData::SetHasTrap(bool value) {
  _hasTrap = value;
  _hasEvent = true;
}

// _hasEvent is left alone here, so it is no test for whether something still lies on the tile.
void MazeTileData::ClearFinds() {
  _itemData = ItemData();
  _enemyData.reset();
  _chestData.reset();
  _hasTrap = false;
}

void MazeTileData::SetAsStartingTile() {
  _isStartingTile = true;
  ClearFinds();
}

void MazeTileData::SetAsEndingTile() {
  _isEndingTile = true;
  ClearFinds();
}

}  // namespace vestrel
