/*
 * Derives what a tile shows from its record: the standing walls give shape, tile sprite and
 * background, and the content gives prop, trap and light. LoadConfig and Configure fill the record
 * first and then draw through SetSpritesAndLights, while SetAsStartingTile and SetAsEndingTile
 * redraw the content alone. The corrections come afterwards, since they match on the sprite
 * already chosen and on room centres already marked in neighbouring tiles. The removers update
 * record and picture together so that the two don't drift apart.
 */
#include "game/mictlan/MazeTile.h"

#include <utility>

#include "game/cards/HeroSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/mictlan/MazeTileSpritesSO.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {
namespace {

using S = MazeTileSprite;

// What one wall pattern yields. The background isn't drawn on this tile: the tile below picks it
// up through SetBackgroundSprite.
struct Shape {
  TileType type;
  S tile;
  S background;
};

// By the standing walls, as a 4-bit number: left 8, right 4, top 2, bottom 1.
Shape ShapeOf(bool left, bool right, bool top, bool bottom) {
  // Left and top walls standing give 8 + 2 = 10 = 0b1010, a top-left corner; all four give 15, an
  // abyss, and none gives 0, a crossroads.
  const int walls = (left ? 8 : 0) | (right ? 4 : 0) | (top ? 2 : 0) | (bottom ? 1 : 0);
  switch (walls) {
    case 0b1010: return {TileType::Corner, S::topLeftCorridorCorner, S::leftEndLongBackground};
    case 0b0110: return {TileType::Corner, S::topRightCorridorCorner, S::rightEndLongBackground};
    case 0b1001: return {TileType::Corner, S::bottomLeftCorridorCorner, S::leftEndLongBackground};
    case 0b0101: return {TileType::Corner, S::bottomRightCorridorCorner, S::rightEndLongBackground};
    case 0b1111: return {TileType::Abyss, S::None, S::None};
    case 0b0000: return {TileType::CrossRoads, S::crossRoads, S::defaultBackground};
    case 0b0011: return {TileType::Corridor, S::horizontalCorridor, S::defaultBackground};
    case 0b1100: return {TileType::Corridor, S::verticalCorridor, S::None};
    case 0b1011: return {TileType::DeadEnd, S::leftDeadEnd, S::leftEndShortBackground};
    case 0b0111: return {TileType::DeadEnd, S::rightDeadEnd, S::rightEndShortBackground};
    case 0b1110: return {TileType::DeadEnd, S::topDeadEnd, S::None};
    case 0b1101: return {TileType::DeadEnd, S::bottomDeadEnd, S::bottomEndBackground};
    case 0b1000: return {TileType::ThreeWay, S::threeWayRight, S::leftEndLongBackground};
    case 0b0100: return {TileType::ThreeWay, S::threeWayLeft, S::rightEndLongBackground};
    case 0b0010: return {TileType::ThreeWay, S::threeWayBottom, S::defaultBackground};
    // The fifteen other patterns have their own case, so this is reached with the bottom wall
    // alone standing.
    default: return {TileType::ThreeWay, S::threeWayTop, S::defaultBackground};  // 0b0001
  }
}

// A neighbour outside the grid counts as no room centre, so the corrections can run on border
// tiles without range checks.
bool IsRoomCenter(const MazeFloorGrid& grid, int x, int y) {
  const MazeTile* tile = grid.At(x, y);
  return tile != nullptr && tile->tileType() == TileType::RoomCenter;
}

}  // namespace

bool MazeTile::HasChest() const {
  const auto& chest = _mazeTileData.chestData();
  return chest && (chest->goldAmount() != 0 || chest->jadeAmount() != 0);
}

MazeTileSprite MazeTile::GetTileSpriteAndSetType(const MazeTileSpritesSO& sprites) {
  _part = sprites.part();
  // A room centre keeps its type whatever its walls are. Classifying it by walls would overwrite
  // RoomCenter, and the corrections of the tiles around it would no longer find it.
  if (_mazeTileData.tileType() == TileType::RoomCenter) {
    return S::roomCenter;
  }
  const Shape shape = ShapeOf(leftWallPresent(), rightWallPresent(), topWallPresent(), bottomWallPresent());
  _mazeTileData.SetTileType(shape.type);
  _backgroundSprite = shape.background;
  return shape.tile;
}

void MazeTile::SetSpritesAndLights(const MazeTileSpritesSO& sprites) {
  _tileSprite = GetTileSpriteAndSetType(sprites);
  // Needs the type set by the call before it: an abyss shows no light even if its record has one.
  _lightActive = _mazeTileData.hasLight() && tileType() != TileType::Abyss;
  SetSprites(sprites);
}

void MazeTile::ClearProp() {
  _prop = MazeProp::None;
  _propPicture.clear();
}

void MazeTile::SetSprites(const MazeTileSpritesSO& sprites) {
  // A tile can be drawn more than once, so whatever an earlier call left is cleared before
  // anything is chosen.
  ClearProp();
  _trapAnimation.Hide();
  _superBossBackground = false;
  if (tileType() == TileType::Abyss) {
    return;
  }
  // A single content is shown, in the order item, chest, enemy, trap.
  if (HasItem()) {
    _prop = MazeProp::Item;
    const ItemSO* item = itemData().itemSO();
    _propPicture = item != nullptr ? item->icon() : std::string();
  } else if (HasChest()) {
    _prop = MazeProp::Chest;
    _propPicture = sprites.picture(S::chest);
  } else if (HasEnemy()) {
    _prop = MazeProp::Enemy;
    const HeroSO* hero = enemyData()->GetHero();
    _propPicture = hero != nullptr ? hero->avatarSprite() : sprites.picture(S::enemy);
    _superBossBackground = _mazeTileData.isSuperBoss();
  } else if (HasTrap()) {
    _trapAnimation.Show();
  }
  // Comes last so that the hole replaces a prop chosen above; the record keeps its content.
  if (isEndingTile()) {
    _prop = MazeProp::Hole;
    _propPicture = sprites.picture(S::hole);
  }
}

void MazeTile::LoadConfig(const MazeTileSpritesSO& sprites, MazeTileData mazeTileData) {
  _mazeTileData = std::move(mazeTileData);
  SetSpritesAndLights(sprites);
}

void MazeTile::Configure(const MazeTileSpritesSO& sprites, ItemData itemData, std::optional<EnemyData> enemyData,
                         std::optional<ChestData> chestData, bool hasTrap, const MictlanSettingsSO& settings,
                         RandomSource& random) {
  if (!itemData.objectName().empty()) {
    _mazeTileData.SetItem(std::move(itemData));
  } else if (enemyData) {
    _mazeTileData.SetEnemy(std::move(enemyData));
    SetSpritesAndLights(sprites);
    // Leaves before the light roll, so an enemy tile takes no number from the random source for
    // it.
    return;
  } else if (chestData) {
    _mazeTileData.SetChest(std::move(chestData));
  } else if (hasTrap) {
    _mazeTileData.SetHasTrap(true);
  }
  // The bound is included: with a chance of 30, a roll of 30 lights the tile and 30.1 doesn't.
  if (random.Range(0.0f, 100.0f) <= settings.lightSpawnChance()) {
    _mazeTileData.SetHasLight();
  }
  SetSpritesAndLights(sprites);
}

void MazeTile::SetAsStartingTile(const MazeTileSpritesSO& sprites) {
  _mazeTileData.SetAsStartingTile();
  // Being the start changes neither walls nor light, so only the content layer is redone.
  SetSprites(sprites);
}

void MazeTile::SetAsEndingTile(const MazeTileSpritesSO& sprites) {
  _mazeTileData.SetAsEndingTile();
  SetSprites(sprites);
}

void MazeTile::RemoveItem() {
  _mazeTileData.SetItem(ItemData());
  ClearProp();
}

void MazeTile::RemoveEnemy() {
  _mazeTileData.SetEnemy(std::nullopt);
  ClearProp();
  // ClearProp leaves this flag alone, so it is reset here.
  _superBossBackground = false;
}

void MazeTile::RemoveChest() {
  _mazeTileData.SetChest(std::nullopt);
  ClearProp();
}

// HasTrap turns false at once while the picture plays on. SetSprites isn't called here because it
// would hide the animation.
void MazeTile::AnimateAndRemoveTrap(double now) {
  _mazeTileData.SetHasTrap(false);
  _trapAnimation.Play(now);
}

void MazeTile::HideTileAndPropSprites() {
  _tileAndPropHidden = true;
  _tileSprite = S::None;
  ClearProp();
}

void MazeTile::CorrectCornerSprite(const MazeFloorGrid& grid) {
  struct Row {
    S from;
    int dx;
    int dy;
    S to;
  };
  // y grows upwards, so a top-left corner at (4, 7) looks right and down to (5, 6); with a room
  // centre there it becomes the room's top-left corner.
  static constexpr Row rows[] = {{S::topLeftCorridorCorner, 1, -1, S::topLeftRoomCorner},
                                 {S::topRightCorridorCorner, -1, -1, S::topRightRoomCorner},
                                 {S::bottomRightCorridorCorner, -1, 1, S::bottomRightRoomCorner},
                                 {S::bottomLeftCorridorCorner, 1, 1, S::bottomLeftRoomCorner}};
  for (const Row& row : rows) {
    if (_tileSprite == row.from && IsRoomCenter(grid, _x + row.dx, _y + row.dy)) {
      _tileSprite = row.to;
      return;
    }
  }
}

void MazeTile::CorrectThreewaySprite(const MazeFloorGrid& grid) {
  struct Row {
    S from;
    int dx;
    int dy;
    S to;
  };
  // The centre is looked for opposite the standing wall: threeWayTop at (5, 3) has its wall below
  // and checks (5, 4), which makes it the room's bottom edge.
  static constexpr Row rows[] = {{S::threeWayTop, 0, 1, S::roomEdgeBottom},
                                 {S::threeWayBottom, 0, -1, S::roomEdgeTop},
                                 {S::threeWayRight, 1, 0, S::roomEdgeLeft},
                                 {S::threeWayLeft, -1, 0, S::roomEdgeRight}};
  for (const Row& row : rows) {
    if (_tileSprite == row.from && IsRoomCenter(grid, _x + row.dx, _y + row.dy)) {
      _tileSprite = row.to;
      return;
    }
  }
}

void MazeTile::CorrectCrossRoadsSprite(const MazeFloorGrid& grid) {
  // No wall tells which side the room is on, so the four direct neighbours are tried in turn. A
  // centre above means the tile is the bottom entrance. Only the picture changes; the type stays
  // CrossRoads.
  if (_tileSprite != S::crossRoads) {
    return;
  }
  if (IsRoomCenter(grid, _x, _y + 1)) {
    _tileSprite = S::roomEntranceBottom;
  } else if (IsRoomCenter(grid, _x, _y - 1)) {
    _tileSprite = S::roomEntranceTop;
  } else if (IsRoomCenter(grid, _x + 1, _y)) {
    _tileSprite = S::roomEntranceLeft;
  } else if (IsRoomCenter(grid, _x - 1, _y)) {
    _tileSprite = S::roomEntranceRight;
  }
}

}  // namespace vestrel
