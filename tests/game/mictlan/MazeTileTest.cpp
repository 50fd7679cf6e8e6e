/*
 * Checks how a maze tile turns its walls and its record into a type, sprites and props. A tile
 * starts fully walled; the tests open some walls, let it choose its pictures or load a record, and
 * then read the results back from the tile. Order matters: walls are opened before sprites are
 * chosen, and the neighbour corrections come last because they replace a sprite that is already
 * set. Those corrections find the surrounding tiles through a small grid.
 */
#include <gtest/gtest.h>

#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/mictlan/MazeTile.h"
#include "game/mictlan/MazeTileSpritesSO.h"
#include "game/utilities/RandomSource.h"
#include "tests/game/support/DefsFixture.h"

namespace vestrel {
namespace {

using S = MazeTileSprite;

// A few tiles on a small grid for the neighbour corrections.
class SmallGrid : public MazeFloorGrid {
public:
  // The corrections are handed just the grid, so a tile must know its own position to look up its
  // neighbours.
  SmallGrid() {
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) tiles[x][y].SetCoordinates(x, y);
  }
  const MazeTile* At(int x, int y) const override {
    // Positions off the grid give null, so tile (0, 0) asking for x = -1 learns that nothing is
    // there.
    return x >= 0 && y >= 0 && x < 3 && y < 3 ? &tiles[x][y] : nullptr;
  }
  MazeTile tiles[3][3];
};

// A new tile has its walls closed, so this opens the sides marked false; four true values return
// an untouched tile.
MazeTile WithWalls(bool left, bool right, bool top, bool bottom) {
  MazeTile tile;
  if (!left) tile.SetLeftWallOpen();
  if (!right) tile.SetRightWallOpen();
  if (!top) tile.SetTopWallOpen();
  if (!bottom) tile.SetBottomWallOpen();
  return tile;
}

class MazeTileTest : public test::DefsLibraryTest {
protected:
  const MazeTileSpritesSO& sprites = MazeTileSpritesSO::Part(0);
};

TEST_F(MazeTileTest, ShapeSpriteAndBackgroundFollowTheWalls) {
  struct Row {
    bool l, r, t, b;
    TileType type;
    S tile;
    S background;
  };
  // The sixteen rows cover every combination of walls. A dead end is named after its closed end:
  // walls left, top and bottom give leftDeadEnd. A three-way is named after the side opposite its
  // single wall: a wall on the left gives threeWayRight.
  const Row rows[] = {
      {1, 0, 1, 0, TileType::Corner, S::topLeftCorridorCorner, S::leftEndLongBackground},
      {0, 1, 1, 0, TileType::Corner, S::topRightCorridorCorner, S::rightEndLongBackground},
      {1, 0, 0, 1, TileType::Corner, S::bottomLeftCorridorCorner, S::leftEndLongBackground},
      {0, 1, 0, 1, TileType::Corner, S::bottomRightCorridorCorner, S::rightEndLongBackground},
      {1, 1, 1, 1, TileType::Abyss, S::None, S::None},
      {0, 0, 0, 0, TileType::CrossRoads, S::crossRoads, S::defaultBackground},
      {0, 0, 1, 1, TileType::Corridor, S::horizontalCorridor, S::defaultBackground},
      {1, 1, 0, 0, TileType::Corridor, S::verticalCorridor, S::None},
      {1, 0, 1, 1, TileType::DeadEnd, S::leftDeadEnd, S::leftEndShortBackground},
      {0, 1, 1, 1, TileType::DeadEnd, S::rightDeadEnd, S::rightEndShortBackground},
      {1, 1, 1, 0, TileType::DeadEnd, S::topDeadEnd, S::None},
      {1, 1, 0, 1, TileType::DeadEnd, S::bottomDeadEnd, S::bottomEndBackground},
      {1, 0, 0, 0, TileType::ThreeWay, S::threeWayRight, S::leftEndLongBackground},
      {0, 1, 0, 0, TileType::ThreeWay, S::threeWayLeft, S::rightEndLongBackground},
      {0, 0, 1, 0, TileType::ThreeWay, S::threeWayBottom, S::defaultBackground},
      {0, 0, 0, 1, TileType::ThreeWay, S::threeWayTop, S::defaultBackground},
  };
  for (const Row& row : rows) {
    MazeTile tile = WithWalls(row.l, row.r, row.t, row.b);
    // Choosing the sprite also stores the type, so this call has to come before the getters below.
    EXPECT_EQ(tile.GetTileSpriteAndSetType(sprites), row.tile) << NameOf(row.tile);
    EXPECT_EQ(tile.tileType(), row.type) << NameOf(row.tile);
    EXPECT_EQ(tile.backgroundSprite(), row.background) << NameOf(row.tile);
  }
  MazeTile centre;
  // The centre still has its four walls, which by the table would make it an abyss; the room mark
  // takes precedence.
  centre.SetAsRoomCenter();
  EXPECT_EQ(centre.GetTileSpriteAndSetType(sprites), S::roomCenter);
  EXPECT_EQ(centre.tileType(), TileType::RoomCenter);
}

TEST_F(MazeTileTest, AHoleShowsNothingWhateverItsRecordHolds) {
  MazeTileData record;
  record.SetItem(ItemData("Gold", 3));
  record.SetHasLight();
  MazeTile tile;
  // No wall was opened, so the tile loads as an abyss, and that outranks the gold and the light in
  // the record.
  tile.LoadConfig(sprites, record);
  EXPECT_EQ(tile.tileType(), TileType::Abyss);
  EXPECT_EQ(tile.tileSprite(), S::None);
  EXPECT_EQ(tile.prop(), MazeProp::None);
  EXPECT_FALSE(tile.lightActive());
}

TEST_F(MazeTileTest, ContentLayerShowsTheFirstFindAndTheExitWins) {
  MazeTile chest = WithWalls(1, 0, 1, 1);
  // The record starts as a copy of the tile's own data, so the find is added to that state and not
  // to a blank record.
  MazeTileData record = chest.mazeTileData();
  record.SetChest(ChestData(0, 4));  // jade only: still a chest
  chest.LoadConfig(sprites, record);
  EXPECT_TRUE(chest.HasChest());
  EXPECT_EQ(chest.prop(), MazeProp::Chest);
  chest.RemoveChest();
  EXPECT_FALSE(chest.HasChest());
  EXPECT_EQ(chest.prop(), MazeProp::None);
  // Taking the chest clears the prop, but the tile still counts as having an event.
  EXPECT_TRUE(chest.hasEvent());

  MazeTile empty = WithWalls(1, 0, 1, 1);
  // Assigning the whole record drops the previous tile's chest, so the cases do not leak into one
  // another.
  record = empty.mazeTileData();
  record.SetChest(ChestData(0, 0));
  empty.LoadConfig(sprites, record);
  EXPECT_FALSE(empty.HasChest());
  EXPECT_EQ(empty.prop(), MazeProp::None);

  MazeTile enemy = WithWalls(0, 0, 1, 1);
  record = enemy.mazeTileData();
  record.SetEnemy(EnemyData(2, 0.0f, 10));
  enemy.LoadConfig(sprites, record);
  EXPECT_EQ(enemy.prop(), MazeProp::Enemy);
  EXPECT_EQ(enemy.propPicture(), sprites.picture(S::enemy));  // no hero: the plain enemy sprite
  EXPECT_FALSE(enemy.superBossBackgroundShown());

  MazeTile trap = WithWalls(0, 0, 1, 1);
  record = trap.mazeTileData();
  record.SetHasTrap(true);
  trap.LoadConfig(sprites, record);
  EXPECT_TRUE(trap.trapShown());
  trap.AnimateAndRemoveTrap(10.0);
  // The trap is gone from the tile at once; the sprung picture is a separate animation, queried by
  // time below.
  EXPECT_FALSE(trap.trapShown());
  EXPECT_FALSE(trap.HasTrap());
  EXPECT_EQ(trap.trapSprungCount(), 1);
  // The sprung trap shows for its wait of game time from the spring, then nothing is left.
  struct Moment {
    double at;
    bool sprung;
    float splash;
  };
  // The wait is 0.75 s from the spring at 10.0, with the end excluded. At 10.375 the splash is
  // 0.375 / 0.75 = 0.5; at 10.75 the picture is gone and the progress is back to 0.
  for (const Moment& m : {Moment{9.9, false, 0.0f}, Moment{10.0, true, 0.0f}, Moment{10.375, true, 0.5f},
                          Moment{10.749, true, 0.9987f}, Moment{10.75, false, 0.0f}}) {
    EXPECT_EQ(trap.trapAnimation().trapOutShown(m.at), m.sprung) << "at " << m.at;
    EXPECT_NEAR(trap.trapAnimation().splashProgress(m.at), m.splash, 1e-3) << "at " << m.at;
  }
  record = trap.mazeTileData();
  trap.LoadConfig(sprites, record);
  EXPECT_FALSE(trap.trapShown()) << "a reloaded tile whose trap sprang stays clear";

  MazeTile exit = WithWalls(1, 0, 1, 1);
  record = exit.mazeTileData();
  record.SetItem(ItemData("Gold", 1));
  exit.LoadConfig(sprites, record);
  // Becoming the exit after the gold was loaded must remove the item as well as cover its picture.
  exit.SetAsEndingTile(sprites);
  EXPECT_EQ(exit.prop(), MazeProp::Hole);
  EXPECT_FALSE(exit.HasItem());
}

TEST_F(MazeTileTest, RoomCornersAndEntrancesTakeTheirRoomSprites) {
  SmallGrid grid;
  grid.tiles[1][1].SetAsRoomCenter();
  MazeTile& corner = grid.tiles[0][0];  // walls left and bottom
  corner.SetRightWallOpen();
  corner.SetTopWallOpen();
  corner.SetSpritesAndLights(sprites);
  // The plain corridor sprite is asserted first, so the room sprite below is shown to come from
  // the correction.
  ASSERT_EQ(corner.tileSprite(), S::bottomLeftCorridorCorner);
  corner.CorrectCornerSprite(grid);
  EXPECT_EQ(corner.tileSprite(), S::bottomLeftRoomCorner);

  MazeTile& cross = grid.tiles[0][1];  // left of the centre
  cross.SetLeftWallOpen();
  cross.SetRightWallOpen();
  cross.SetTopWallOpen();
  cross.SetBottomWallOpen();
  cross.SetSpritesAndLights(sprites);
  cross.CorrectCrossRoadsSprite(grid);
  EXPECT_EQ(cross.tileSprite(), S::roomEntranceLeft);

  // y grows upwards: (1, 0) lies below the centre at (1, 1), so its edge is the room's bottom one.
  MazeTile& edge = grid.tiles[1][0];  // below the centre, open left, right and top
  edge.SetLeftWallOpen();
  edge.SetRightWallOpen();
  edge.SetTopWallOpen();
  edge.SetSpritesAndLights(sprites);
  ASSERT_EQ(edge.tileSprite(), S::threeWayTop);
  edge.CorrectThreewaySprite(grid);
  EXPECT_EQ(edge.tileSprite(), S::roomEdgeBottom);
  EXPECT_EQ(edge.tileType(), TileType::ThreeWay);  // only the picture changes
}

TEST_F(MazeTileTest, AnEnemyTileRollsNoLight) {
  const MictlanSettingsSO* settings = SOLibrary::mictlanSettings();
  ASSERT_NE(settings, nullptr);
  RandomSource random(3);
  int lit = 0;
  for (int i = 0; i < 400; ++i) {
    MazeTile tile = WithWalls(0, 0, 1, 1);
    // One dark tile could be chance, so 400 are rolled; the fixed seed makes a failure repeat.
    tile.Configure(sprites, {}, EnemyData(2, 0.0f, 10), std::nullopt, false, *settings, random);
    lit += tile.lightActive() ? 1 : 0;
  }
  EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace vestrel
