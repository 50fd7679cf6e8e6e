#pragma once

#include <optional>
#include <string>

#include "game/mictlan/MazeTileSprite.h"
#include "game/mictlan/TrapAnimation.h"
#include "game/saving/data/MazeTileData.h"

namespace vestrel {

class MazeTileSpritesSO;
class MictlanSettingsSO;
class RandomSource;
class MazeFloorGrid;

// What a tile's content layer shows.
enum class MazeProp : int { None, Item, Chest, Enemy, Hole };

// One maze cell: its saved record, the shape it derives from its walls, and what its layers show
// (tile sprite, the background chosen for the tile below, content, light, trap). Plain state a
// view draws; the generator, the pawn and the run change it.
class MazeTile {
public:
  MazeTile() = default;

  const MazeTileData& mazeTileData() const { return _mazeTileData; }
  MazeTileData& mazeTileData() { return _mazeTileData; }
  TileType tileType() const { return _mazeTileData.tileType(); }
  bool leftWallPresent() const { return _mazeTileData.leftWallPresent(); }
  bool rightWallPresent() const { return _mazeTileData.rightWallPresent(); }
  bool topWallPresent() const { return _mazeTileData.topWallPresent(); }
  bool bottomWallPresent() const { return _mazeTileData.bottomWallPresent(); }
  bool visited() const { return _mazeTileData.visited(); }
  bool isEndingTile() const { return _mazeTileData.isEndingTile(); }
  bool isStartingTile() const { return _mazeTileData.isStartingTile(); }
  bool hasEvent() const { return _mazeTileData.hasEvent(); }
  bool isInRoom() const { return _mazeTileData.isInRoom(); }
  const ItemData& itemData() const { return _mazeTileData.itemData(); }
  const std::optional<ChestData>& chestData() const { return _mazeTileData.chestData(); }
  const std::optional<EnemyData>& enemyData() const { return _mazeTileData.enemyData(); }
  MazeTile* previousMazeTile() const { return _previousMazeTile; }
  int x() const { return _x; }
  int y() const { return _y; }

  bool HasItem() const { return !_mazeTileData.itemData().objectName().empty(); }
  bool HasEnemy() const { return _mazeTileData.enemyData() && !_mazeTileData.enemyData()->cards().empty(); }
  // A chest is one while it holds gold or jade: one holding only jade still pays out.
  bool HasChest() const;
  bool HasTrap() const { return _mazeTileData.hasTrap(); }

  void SetCoordinates(int x, int y) {
    _x = x;
    _y = y;
  }
  void SetVisited() { _mazeTileData.SetVisited(); }
  void SetLeftWallOpen() { _mazeTileData.SetLeftWallOpen(); }
  void SetRightWallOpen() { _mazeTileData.SetRightWallOpen(); }
  void SetTopWallOpen() { _mazeTileData.SetTopWallOpen(); }
  void SetBottomWallOpen() { _mazeTileData.SetBottomWallOpen(); }
  void SetIsInRoom() { _mazeTileData.SetIsInRoom(); }
  void SetAsRoomCenter() { _mazeTileData.SetAsRoomCenter(); }
  void SetPreviousMazeTile(MazeTile* mazeTile) { _previousMazeTile = mazeTile; }
  void ClearMazeTileData() { _mazeTileData = MazeTileData(); }

  // Takes a saved record and draws it; nothing is drawn at random.
  void LoadConfig(const MazeTileSpritesSO& sprites, MazeTileData mazeTileData);
  // Places generated content (the first given of item, enemy, chest, trap), rolls the light
  // (never for an enemy tile) and draws the tile.
  void Configure(const MazeTileSpritesSO& sprites, ItemData itemData, std::optional<EnemyData> enemyData,
                 std::optional<ChestData> chestData, bool hasTrap, const MictlanSettingsSO& settings,
                 RandomSource& random);
  void SetAsStartingTile(const MazeTileSpritesSO& sprites);
  void SetAsEndingTile(const MazeTileSpritesSO& sprites);
  void RemoveItem();
  void RemoveEnemy();
  void RemoveChest();
  // The trap is gone from the record; its sprung picture plays from game time `now`.
  void AnimateAndRemoveTrap(double now = 0.0);

  void SetBackgroundSprite(const MazeTile& tileAbove) { _backgroundShown = tileAbove._backgroundSprite; }
  void HideTileAndPropSprites();

  // Shape, tile sprite and the background for the tile below, from the standing walls.
  MazeTileSprite GetTileSpriteAndSetType(const MazeTileSpritesSO& sprites);
  void SetSpritesAndLights(const MazeTileSpritesSO& sprites);
  void SetSprites(const MazeTileSpritesSO& sprites);
  void CorrectCornerSprite(const MazeFloorGrid& grid);
  void CorrectThreewaySprite(const MazeFloorGrid& grid);
  void CorrectCrossRoadsSprite(const MazeFloorGrid& grid);

  // What the layers show.
  MazeTileSprite tileSprite() const { return _tileSprite; }
  MazeTileSprite backgroundSprite() const { return _backgroundSprite; }
  MazeTileSprite backgroundShown() const { return _backgroundShown; }
  MazeProp prop() const { return _prop; }
  // The picture of an item or boss prop (the item's icon, the hero's avatar); the set's sprite otherwise.
  const std::string& propPicture() const { return _propPicture; }
  bool lightActive() const { return _lightActive; }
  bool superBossBackgroundShown() const { return _superBossBackground; }
  bool trapShown() const { return _trapAnimation.trapInShown(); }
  const TrapAnimation& trapAnimation() const { return _trapAnimation; }
  bool tileAndPropHidden() const { return _tileAndPropHidden; }
  // Counts the sprung-trap animations started.
  int trapSprungCount() const { return _trapAnimation.timesPlayed(); }
  int part() const { return _part; }

  static constexpr float TILE_SIZE = 1.0f;
  static constexpr float PROP_SIZE = 0.8f;

private:
  void ClearProp();

  MazeTileData _mazeTileData;
  MazeTileSprite _backgroundSprite = MazeTileSprite::None;
  MazeTileSprite _backgroundShown = MazeTileSprite::None;
  MazeTileSprite _tileSprite = MazeTileSprite::None;
  MazeTile* _previousMazeTile = nullptr;
  int _x = 0;
  int _y = 0;
  int _part = 0;
  MazeProp _prop = MazeProp::None;
  std::string _propPicture;
  bool _lightActive = false;
  bool _superBossBackground = false;
  TrapAnimation _trapAnimation;
  bool _tileAndPropHidden = false;
};

// The tiles of one floor by (x, y), for the sprite corrections that look at neighbours.
class MazeFloorGrid {
public:
  virtual ~MazeFloorGrid() = default;
  // None outside the grid.
  virtual const MazeTile* At(int x, int y) const = 0;
};

}  // namespace vestrel
