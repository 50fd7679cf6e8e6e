/*
 * Draws maze floors from fixed seeds and checks them against the expected counts, shapes and
 * positions. Full draws go through the fixture's Generate, which reseeds the random source, sets
 * the run one floor back and lets the generator advance it. Results are read both from the
 * generator's grid and from the run's flat tile list, which must agree. One test drives single
 * steps on a bare grid instead, in the order spawn, rooms, removal, configuration. The save is
 * static state, so the fixture resets it around each test.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/content/FieldList.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/mictlan/MazeFloorCheck.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MazeTileSpritesSO.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/RandomSource.h"
#include "tests/game/support/DefsFixture.h"

namespace vestrel {

// Runs single steps of the generator on a grid set up by hand.
struct MazeGeneratorSteps {
  // Comes before the other steps: they work on the grid that this one creates. Floor 11 gives 20 ×
  // 20 tiles.
  static void Spawn(MazeGenerator& generator, int floor) {
    generator.SetMazeSize(floor);
    generator.SpawnMazeTiles();
  }
  static void Rooms(MazeGenerator& generator, int floor, const MazeGenerator::Inputs& inputs) {
    generator.SetRandomOpenRooms3x3(floor, inputs);
  }
  static void RemoveClosedRooms(MazeGenerator& generator) { generator.RemoveInacessibleRooms3x3(); }
  static void Configure(MazeGenerator& generator, int floor, const MazeGenerator::Inputs& inputs) {
    generator.ConfigureTiles(false, floor, inputs, nullptr);
  }
};

namespace {

class MazeGeneratorTest : public test::DefsLibraryTest {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    settings = SOLibrary::mictlanSettings();
    // Tests dereference the settings without a check of their own, so a missing asset has to stop
    // the test here.
    ASSERT_NE(settings, nullptr);
  }
  void TearDown() override { SaveMaster::Reset(); }

  // A new floor f drawn from one seed.
  bool Generate(MazeGenerator& generator, MictlanData& run, int floor, std::uint64_t seed, int level = 1) {
    // Reseeding on each call makes a floor depend on its seed alone, not on what earlier calls
    // drew. The run starts one floor back because a new floor advances it: for floor 1 it is set
    // to 0 and ends at 1.
    random.SetSeed(seed);
    run.SetStartingFloor(floor - 1);
    return generator.Generate(run, true, {settings, level, &random});
  }

  const MictlanSettingsSO* settings = nullptr;
  // Tests that bypass Generate draw straight from this source, starting at seed 1.
  RandomSource random{1};
};

TEST_F(MazeGeneratorTest, FloorsKeepEveryRuleWithTheirCounts) {
  // Expected values for one floor. The side grows by one tile per floor from 10 and stops at 30:
  // floor 20 gives 29, while floor 30 would give 39 and is capped. The double holes are half the
  // single ones, rounded down, so 25 gives 12.
  struct Case {
    int floor;
    int size;
    int holes;
    int doubleHoles;
    int rooms;
    bool superBoss;
  };
  // Floors 19 and 20 sit on either side of the first super boss floor; floor 30 has the capped
  // size.
  for (const Case& c : {Case{1, 10, 2, 1, 1, false}, Case{5, 14, 5, 2, 2, false}, Case{19, 28, 22, 11, 9, false},
                        Case{20, 29, 24, 12, 10, true}, Case{30, 30, 25, 12, 11, true}}) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(testing::Message() << "floor " << c.floor << " seed " << seed);
      MazeGenerator generator;
      MictlanData run;
      ASSERT_TRUE(Generate(generator, run, c.floor, seed));
      EXPECT_EQ(run.currentFloor(), c.floor);
      EXPECT_EQ(generator.width(), c.size);
      EXPECT_EQ(generator.height(), c.size);
      EXPECT_EQ(generator.abysses1x1Drawn(), c.holes);
      EXPECT_EQ(generator.abysses2x2Drawn(), c.doubleHoles);
      EXPECT_EQ(generator.roomsPlaced(), c.rooms);
      EXPECT_EQ(generator.hasSuperBossRoom(), c.superBoss);
      const auto problems = CheckMazeFloor(generator, run, *settings);
      // The message is evaluated just on failure, so front() is not called on an empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
      // Holes never fall in the last column or the top row.
      for (const auto& [x, y] : generator.holes1x1()) {
        // Coordinates run from 0 to size - 1. On floor 1, with size 10, column 9 and row 9 stay
        // free and 8 is the highest value allowed.
        EXPECT_LE(x, c.size - 2);
        EXPECT_LE(y, c.size - 2);
      }
      for (const auto& [x, y] : generator.holes2x2()) {
        EXPECT_LE(x, c.size - 2);
        EXPECT_LE(y, c.size - 2);
      }
      if (c.superBoss) {
        const auto [x0, y0] = generator.superBossRoomOrigin();
        // On floor 20, with size 29, the origin is at most 22 on both axes, which puts the marked
        // tile, two further along each, at 24 or below.
        EXPECT_LE(x0, c.size - 7);
        EXPECT_LE(y0, c.size - 7);
        EXPECT_TRUE(generator.At(x0 + 2, y0 + 2)->mazeTileData().isSuperBoss());
      }
    }
  }
}

TEST_F(MazeGeneratorTest, StartAndExitAreEmptyAndOfTheirShapes) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    MazeGenerator generator;
    MictlanData run;
    const MazeTile* announced = nullptr;
    // Set before the draw, since the callback fires during it. The address is kept rather than a
    // copy, so the later comparison proves that the announced tile is the very one in the grid.
    generator.StartingTileSet = [&](MazeTile& tile) { announced = &tile; };
    ASSERT_TRUE(Generate(generator, run, 3, seed));
    int starts = 0;
    int exits = 0;
    for (const MazeTile& tile : generator.tiles()) {
      if (tile.isStartingTile()) {
        ++starts;
        EXPECT_EQ(&tile, announced);
        EXPECT_EQ(tile.tileType(), TileType::ThreeWay);
        EXPECT_FALSE(tile.isInRoom());
        EXPECT_FALSE(tile.HasItem() || tile.HasChest() || tile.HasEnemy() || tile.HasTrap());
      }
      if (tile.isEndingTile()) {
        ++exits;
        EXPECT_EQ(tile.tileType(), TileType::DeadEnd);
        EXPECT_FALSE(tile.HasItem() || tile.HasChest() || tile.HasEnemy() || tile.HasTrap());
        EXPECT_EQ(tile.prop(), MazeProp::Hole);
      }
    }
    // Without the two counts, a floor with no start or no exit would pass, because the checks
    // inside the loop would not run.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(exits, 1);
  }
}

TEST_F(MazeGeneratorTest, TheFloorIsStoredColumnByColumnFromTheTopRowDown) {
  MazeGenerator generator;
  MictlanData run;
  ASSERT_TRUE(Generate(generator, run, 1, 7));
  ASSERT_EQ(run.mazeTileData().size(), 100u);
  const auto text = [](const MazeTileData& record) { return FieldList::WriteText(record, -1); };
  // The index is x × 10 + (9 - y). Tile (4, 6) gives 40 + 3 = 43, and the four corner-side cases
  // pin down the direction of both axes.
  for (const auto& [x, y, index] : {std::tuple{0, 9, 0}, {0, 0, 9}, {1, 9, 10}, {9, 0, 99}, {4, 6, 43}}) {
    EXPECT_EQ(MazeGenerator::SavedIndex(x, y, 10), index);
    // Records are compared through their written text, so a difference in a written field shows up
    // without a list of fields here.
    EXPECT_EQ(text(run.mazeTileData()[static_cast<std::size_t>(index)]), text(generator.At(x, y)->mazeTileData()))
        << "tile (" << x << ", " << y << ")";
  }
}

TEST_F(MazeGeneratorTest, ASavedFloorReloadsTileForTileAndDrawsNothing) {
  MazeGenerator generator;
  MictlanData run;
  ASSERT_TRUE(Generate(generator, run, 12, 99));
  const std::string saved = FieldList::WriteText(run, -1);

  MazeGenerator reloaded;
  RandomSource dice(5);
  // Copied before loading, so both sources stand at the same state. If loading drew from the
  // first, its next number would no longer match the copy's.
  RandomSource copy = dice;
  ASSERT_TRUE(reloaded.LoadProgress(run, {settings, 1, &dice}));
  EXPECT_EQ(dice.NextUInt(), copy.NextUInt()) << "loading drew a random number";
  // Loading must leave the run as it was; a rewrite of the stored tiles would show here.
  EXPECT_EQ(FieldList::WriteText(run, -1), saved);
  ASSERT_EQ(reloaded.width(), generator.width());
  for (int x = 0; x < generator.width(); ++x) {
    for (int y = 0; y < generator.height(); ++y) {
      const MazeTile& a = *generator.At(x, y);
      const MazeTile& b = *reloaded.At(x, y);
      SCOPED_TRACE(testing::Message() << "tile (" << x << ", " << y << ")");
      // These are the values a player sees as well as the tile's type. They have to come out the
      // same from the saved records alone, as the reload has no random draws to repeat.
      EXPECT_EQ(a.tileType(), b.tileType());
      EXPECT_EQ(a.tileSprite(), b.tileSprite());
      EXPECT_EQ(a.backgroundShown(), b.backgroundShown());
      EXPECT_EQ(a.prop(), b.prop());
      EXPECT_EQ(a.propPicture(), b.propPicture());
      EXPECT_EQ(a.lightActive(), b.lightActive());
      EXPECT_EQ(a.trapShown(), b.trapShown());
    }
  }
}

TEST_F(MazeGeneratorTest, ASavedFloorOfTheWrongSizeIsDrawnAnewForTheSameFloor) {
  MictlanData run;
  run.SetStartingFloor(3);
  run.SetMazeTileData(MictlanData::Tiles(5));  // a 12 × 12 floor holds 144
  MazeGenerator generator;
  ASSERT_TRUE(generator.LoadProgress(run, {settings, 1, &random}));
  // The redraw must not count as a descent: advancing as well would give floor 4 with 13 × 13 =
  // 169 tiles.
  EXPECT_EQ(run.currentFloor(), 3);
  EXPECT_EQ(run.mazeTileData().size(), 144u);
  EXPECT_TRUE(CheckMazeFloor(generator, run, *settings).empty());
}

TEST_F(MazeGeneratorTest, AFloorThatCannotHoldAStartEndsAfterABoundedNumberOfDraws) {
  // A 2 × 2 grid never has a three-way junction.
  MazeGenerator generator(2);
  MictlanData run;
  EXPECT_FALSE(Generate(generator, run, 1, 3));
  // Reaching the limit exactly shows that the draw gave up because of the bound and not for an
  // earlier reason.
  EXPECT_EQ(generator.passes(), MazeGenerator::MAX_GENERATION_PASSES);
  // A failed draw leaves no partial floor in the run.
  EXPECT_TRUE(run.mazeTileData().empty());
}

TEST_F(MazeGeneratorTest, AClosedRoomIsGoneWithItsContents) {
  MazeGenerator generator;
  const MazeGenerator::Inputs inputs{settings, 1, &random};
  MazeGeneratorSteps::Spawn(generator, 11);  // 20 × 20: five rooms
  MazeGeneratorSteps::Rooms(generator, 11, inputs);
  // Also guards the loop below, which would check nothing if no room had been placed.
  ASSERT_EQ(generator.roomCenterCoordinates().size(), 5u);
  // Nothing was carved, so every room is closed.
  MazeGeneratorSteps::RemoveClosedRooms(generator);
  EXPECT_EQ(generator.removedRoomCenters().size(), 5u);
  // Configuring after the removal shows that this step does not furnish or light the closed rooms
  // again.
  MazeGeneratorSteps::Configure(generator, 11, inputs);
  for (const auto& [cx, cy] : generator.roomCenterCoordinates()) {
    // Walks the 3 × 3 block around each centre, so the room's edge is checked along with its
    // middle.
    for (int x = cx - 1; x <= cx + 1; ++x) {
      for (int y = cy - 1; y <= cy + 1; ++y) {
        const MazeTile& tile = *generator.At(x, y);
        EXPECT_EQ(tile.tileType(), TileType::Abyss);
        EXPECT_FALSE(tile.isInRoom());
        EXPECT_FALSE(tile.HasItem() || tile.HasChest() || tile.HasEnemy() || tile.HasTrap());
        EXPECT_EQ(tile.prop(), MazeProp::None);
        EXPECT_FALSE(tile.lightActive());
      }
    }
  }
}

TEST_F(MazeGeneratorTest, RoomKindBandsAreStrict) {
  // Defaults: treasure 3, torch 1, cocoa 1, empty 3, the rest boss.
  using K = MazeGenerator::RoomKind;
  // The weights add up to upper limits of 3, 4, 5 and 8. A roll equal to a limit belongs to the
  // next band: 2.999 is still treasure, 3.0 is a torch. Anything from 8 up is a boss, even 100.
  for (const auto& [roll, kind] : {std::pair{0.0f, K::Treasure}, {2.999f, K::Treasure}, {3.0f, K::Torch},
                                   {4.0f, K::Cacahuatl}, {5.0f, K::Empty}, {7.999f, K::Empty}, {8.0f, K::Boss},
                                   {100.0f, K::Boss}}) {
    EXPECT_EQ(MazeGenerator::GetRoomKind(roll, *settings), kind) << "roll " << roll;
  }
}

TEST_F(MazeGeneratorTest, SuperBossOnlyFromItsFloor) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    for (int floor : {19, 20}) {
      MazeGenerator generator;
      MictlanData run;
      ASSERT_TRUE(Generate(generator, run, floor, seed));
      int marked = 0;
      // Counting over the whole grid also catches a second mark outside the boss room.
      for (const MazeTile& tile : generator.tiles()) marked += tile.mazeTileData().isSuperBoss() ? 1 : 0;
      EXPECT_EQ(marked, floor >= 20 ? 1 : 0) << "floor " << floor;
    }
  }
}

TEST_F(MazeGeneratorTest, FloorPartsChooseTheSpriteSets) {
  // Each part spans five floors, tested at its edges: 5 is still part 0 and 6 is part 1. The last
  // part has no upper end, so floor 40 stays in part 3.
  for (const auto& [floor, part] : {std::pair{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {15, 2}, {16, 3}, {40, 3}}) {
    EXPECT_EQ(MazeGenerator::FloorPart(*settings, floor), part) << "floor " << floor;
  }
  // The index counts from 0 but the picture folder from 1, so part 2 reads from Part3.
  EXPECT_EQ(MazeTileSpritesSO::Part(2).picture(MazeTileSprite::hole), "Pictures/Maze/Part3/hole");
}

}  // namespace
}  // namespace vestrel
