/*
 * Builds a square floor for the run, or restores one from its saved records. Generate repeats
 * whole passes until one yields a junction for the start and a dead end for the exit, then marks
 * both and stores the tiles. A pass places holes and rooms first, because they set the visited
 * flags that steer the carving, and fills tiles with finds only once the walls are final. The tile
 * lists hold pointers into the grid, so they are valid only until the tiles are next spawned.
 */
#include "game/mictlan/MazeGenerator.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/cards/EnemyConfigSO.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/mictlan/MazeTileSpritesSO.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {
namespace {

// A percentage roll, compared with the chances in the settings.
float Roll(RandomSource& random) { return random.Range(0.0f, 100.0f); }
bool CoinFlip(RandomSource& random) { return random.Range(0.0f, 1.0f) < 0.5f; }

}  // namespace

// Floor 1 has the starting size and each further floor adds one tile per side: a starting size of
// 7 gives 10 on floor 4.
int MazeGenerator::MazeSize(int startingSize, int currentFloor) {
  // A damaged floor number must not make a grid too small to hold a start and an exit.
  const long size = static_cast<long>(startingSize) + std::max(currentFloor, 1) - 1;
  return static_cast<int>(std::clamp<long>(size, 2, MAX_MAZE_SIZE));
}

// Each limit belongs to the part it closes. With limits 5, 10 and 15, floor 5 is part 0, floor 6
// is part 1 and floor 16 is part 3. The limits must ascend for every part to be reachable.
int MazeGenerator::FloorPart(const MictlanSettingsSO& settings, int currentFloor) {
  if (currentFloor <= settings.partOneUntilFloor()) return 0;
  if (currentFloor <= settings.partTwoUntilFloor()) return 1;
  if (currentFloor <= settings.partThreeUntilFloor()) return 2;
  return 3;
}

const MazeTileSpritesSO& MazeGenerator::GetMazeTileSprites(const MictlanSettingsSO& settings, int currentFloor) const {
  return MazeTileSpritesSO::Part(FloorPart(settings, currentFloor));
}

// Tiles are stored column by column: with a height of 10, tile (2, 3) sits at index 23. Null
// outside the grid lets callers probe neighbours without checking bounds first.
const MazeTile* MazeGenerator::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return nullptr;
  return &_tiles[static_cast<std::size_t>(x * _height + y)];
}

MazeTile* MazeGenerator::At(int x, int y) {
  return const_cast<MazeTile*>(static_cast<const MazeGenerator&>(*this).At(x, y));
}

bool MazeGenerator::Generate(MictlanData& run, bool increaseFloor, const Inputs& inputs) {
  if (inputs.settings == nullptr || inputs.random == nullptr) {
    spdlog::error("Maze: no maze settings or random source; no floor is generated");
    return false;
  }
  // Every draw of the floor, the opponents' cards included, comes from the given source.
  RandomSource::ScopedShared scoped(*inputs.random);
  // The floor number goes up before anything is drawn, because size, difficulty and room choice
  // all follow from it.
  if (increaseFloor) {
    run.IncreaseCurrentFloor();
  }
  const int floor = run.currentFloor();
  bool found = false;
  for (_passes = 1; _passes <= MAX_GENERATION_PASSES; ++_passes) {
    if (GeneratePass(floor, inputs)) {
      found = true;
      break;
    }
  }
  if (!found) {
    // A loop that runs out leaves the counter one past the limit, so it is set back to the number
    // of passes really drawn.
    _passes = MAX_GENERATION_PASSES;
    spdlog::error("Maze: floor {} had no start junction or no exit in {} draws; the run cannot go on", floor,
                  MAX_GENERATION_PASSES);
    return false;
  }
  // The start and exit marks are set before the tiles are copied into the run, so that the records
  // include them. The save is requested last, when the run already holds the new floor.
  SetStartAndEndTile(GetMazeTileSprites(*inputs.settings, floor), *inputs.random);
  SaveTiles(run);
  SaveMaster::RequestLocalSave();
  return true;
}

// One complete attempt at a floor; false means it must be drawn again. The order matters: the big
// room goes before the small ones, which then avoid it, and closed-off rooms can only be
// recognised after carving.
bool MazeGenerator::GeneratePass(int currentFloor, const Inputs& inputs) {
  RandomSource& random = *inputs.random;
  SetMazeSize(currentFloor);
  SpawnMazeTiles();
  SetRandomAbysses1x1(random);
  SetRandomAbysses2x2(random);
  _hasSuperBossRoom = false;
  if (currentFloor >= inputs.settings->superBossMinFloor()) {
    SpawnSuperBossRoom5x5(currentFloor, inputs);
  }
  SetRandomOpenRooms3x3(currentFloor, inputs);
  if (!SetTileWalls(random)) {
    return false;
  }
  RemoveInacessibleRooms3x3();
  ConfigureTiles(false, currentFloor, inputs, nullptr);
  // SetStartAndEndTile picks from these two lists without checking them, so a pass that leaves
  // either empty does not count.
  return !_threeWaysNotInRoom.empty() && !_deadEnds.empty();
}

void MazeGenerator::SetMazeSize(int currentFloor) {
  _width = MazeSize(_startingSize, currentFloor);
  _height = _width;
}

void MazeGenerator::SpawnMazeTiles() {
  // The serial rises with every spawn, discarded passes and loads included, so it tells one grid
  // from another but does not count floors.
  ++_floorSerial;
  _tiles.assign(static_cast<std::size_t>(_width * _height), MazeTile());
  for (int x = 0; x < _width; ++x) {
    for (int y = 0; y < _height; ++y) {
      At(x, y)->SetCoordinates(x, y);
    }
  }
  // One extra tile under each column, at y = -1 and outside the grid, so At never returns it.
  // ConfigureTiles gives it a background and hides the rest.
  _bottomTiles.assign(static_cast<std::size_t>(_width), MazeTile());
  for (int x = 0; x < _width; ++x) {
    _bottomTiles[static_cast<std::size_t>(x)].SetCoordinates(x, -1);
  }
}

// A hole is made only by marking the tile visited: carving never enters it, so its four walls stay
// closed unless a room is laid over it. Draws may hit the same tile twice, and the counter counts
// draws.
void MazeGenerator::SetRandomAbysses1x1(RandomSource& random) {
  _abysses1x1 = 0;
  _holes1x1.clear();
  const int area = _width * _height;
  if (area < ABYSS_1X1_DENSITY) return;
  for (int i = 0; i < area / ABYSS_1X1_DENSITY; ++i) {
    // Never in the last column or the top row.
    const int x = random.Range(0, _width - 1);
    const int y = random.Range(0, _height - 1);
    At(x, y)->SetVisited();
    _holes1x1.emplace_back(x, y);
    ++_abysses1x1;
  }
}

void MazeGenerator::SetRandomAbysses2x2(RandomSource& random) {
  _abysses2x2 = 0;
  _holes2x2.clear();
  const int area = _width * _height;
  if (area < ABYSS_2X2_DENSITY) return;
  for (int i = 0; i < area / ABYSS_2X2_DENSITY; ++i) {
    // The upper bound is exclusive, so x is at most width - 2 and the neighbours at x + 1 and y +
    // 1 stay inside the grid.
    const int x = random.Range(0, _width - 1);
    const int y = random.Range(0, _height - 1);
    At(x, y)->SetVisited();
    At(x, y + 1)->SetVisited();
    At(x + 1, y + 1)->SetVisited();
    At(x + 1, y)->SetVisited();
    _holes2x2.emplace_back(x, y);
    ++_abysses2x2;
  }
}

namespace {

// Marks a square room: every tile in the room, the inner tiles centres, the rim open towards the
// room's own tiles; the corners (and for the big room the middles of the sides) closed to carving.
void MarkRoom(MazeGenerator& grid, int x0, int y0, int size, bool closeSideMiddles) {
  const int last = size - 1;
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      MazeTile& tile = *grid.At(x0 + i, y0 + j);
      tile.SetIsInRoom();
      const bool rim = i == 0 || j == 0 || i == last || j == last;
      if (!rim) {
        tile.SetAsRoomCenter();
        continue;
      }
      // Only walls between two tiles of the room are opened. The outer walls stay shut until
      // carving breaks through one.
      if (i > 0) tile.SetLeftWallOpen();
      if (i < last) tile.SetRightWallOpen();
      if (j < last) tile.SetTopWallOpen();
      if (j > 0) tile.SetBottomWallOpen();
      const bool corner = (i == 0 || i == last) && (j == 0 || j == last);
      // For size 5 the middle index is 2, so carving can enter a side only at 1 or 3. A 3×3 room
      // is marked without this rule and its corners are closed, which leaves its side middles as
      // the entrances.
      const bool sideMiddle = i == last / 2 || j == last / 2;
      if (corner || (closeSideMiddles && sideMiddle)) {
        tile.SetVisited();
      }
    }
  }
}

}  // namespace

void MazeGenerator::SpawnSuperBossRoom5x5(int currentFloor, const Inputs& inputs) {
  // Seven is the smallest side for which the draw below has a choice: it allows only 0 there, and
  // the room then covers 0 to 4.
  if (_width < 7 || _height < 7) {
    spdlog::error("Maze: a {}×{} floor has no room for the super boss", _width, _height);
    return;
  }
  RandomSource& random = *inputs.random;
  const int x0 = random.Range(0, _width - 6);
  const int y0 = random.Range(0, _height - 6);
  MarkRoom(*this, x0, y0, 5, true);
  // Offsets of the room's corners and of the four tiles diagonal to the centre, which all get
  // traps.
  for (const auto& [i, j] : {std::pair{0, 0}, {4, 0}, {0, 4}, {4, 4}, {1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
    At(x0 + i, y0 + j)->mazeTileData().SetHasTrap(true);
  }
  if (const EnemyConfigSO* config = inputs.settings->GetRandomSuperBossEnemyConfig(random)) {
    MazeTile& boss = *At(x0 + 2, y0 + 2);
    boss.mazeTileData().SetEnemy(EnemyData(*config, inputs.settings->GetDifficulty(currentFloor),
                                           ABSOLUTE_MAX_CARD_LEVEL));
    // The mark is set only together with an enemy; CheckMazeFloor reports one without the other.
    boss.mazeTileData().SetIsSuperBoss();
  }
  _hasSuperBossRoom = true;
  _superBossOrigin = {x0, y0};
}

void MazeGenerator::SetRandomOpenRooms3x3(int currentFloor, const Inputs& inputs) {
  RandomSource& random = *inputs.random;
  const MictlanSettingsSO& settings = *inputs.settings;
  const int wanted = _width * _height / OPEN_ROOM_3X3_DENSITY;
  _roomCenterCoordinates.clear();
  _roomCenterCoordinates.reserve(static_cast<std::size_t>(std::max(wanted, 0)));
  _roomsPlaced = 0;
  if (_width < 3 || _height < 3) return;
  const auto inRoom = [&](int x, int y) { return At(x, y)->isInRoom(); };
  int draws = 0;
  while (_roomsPlaced < wanted) {
    // Every draw counts, accepted or not, so a crowded floor ends with fewer rooms instead of
    // looping forever.
    if (++draws > MAX_ROOM_DRAWS) {
      spdlog::error("Maze: only {} of {} rooms found a place on a {}×{} floor", _roomsPlaced, wanted, _width, _height);
      break;
    }
    // On a floor 9 wide x is 0 to 6, so the room's last column is at most 8.
    const int x = random.Range(0, _width - 2);
    const int y = random.Range(0, _height - 2);
    // Testing the four corners is enough: existing rooms are at least as large as this one, so any
    // overlap covers one of its corners.
    if (inRoom(x, y) || inRoom(x + 2, y) || inRoom(x, y + 2) || inRoom(x + 2, y + 2)) {
      continue;
    }
    // Kept for RemoveInacessibleRooms3x3, which looks at each room again after carving.
    _roomCenterCoordinates.emplace_back(x + 1, y + 1);
    ++_roomsPlaced;
    MarkRoom(*this, x, y, 3, false);
    MazeTileData& centre = At(x + 1, y + 1)->mazeTileData();
    const std::pair<int, int> corners[] = {{x, y}, {x + 2, y}, {x, y + 2}, {x + 2, y + 2}};
    const RoomKind kind = GetRoomKind(Roll(random), settings);
    const LibraryReferences& refs = LiveContent::references();
    if (kind == RoomKind::Treasure) {
      centre.SetItem(settings.GetTreasureRoomFragment(currentFloor));
      for (const auto& [cx, cy] : corners) {
        const auto chest = settings.GetChestData(currentFloor, random);
        At(cx, cy)->mazeTileData().SetChest(ChestData(chest.goldAmount, chest.jadeAmount));
      }
    } else if (kind == RoomKind::Torch) {
      if (refs.torch != nullptr) centre.SetItem(ItemData(*refs.torch, 1));
    } else if (kind == RoomKind::Cacahuatl) {
      for (const auto& [cx, cy] : corners) {
        if (refs.cacahuatl != nullptr) At(cx, cy)->mazeTileData().SetItem(ItemData(*refs.cacahuatl, 1));
      }
    } else if (kind == RoomKind::Empty) {
      // an empty room
    } else {
      if (const EnemyConfigSO* config = settings.GetRandomBossEnemyConfig(random)) {
        centre.SetEnemy(EnemyData(*config, settings.GetDifficulty(currentFloor), ABSOLUTE_MAX_CARD_LEVEL));
      }
      for (const auto& [cx, cy] : corners) {
        At(cx, cy)->mazeTileData().SetHasTrap(true);
      }
    }
  }
}

// Stacks the chances into bands and takes the first one the roll falls below. With chances of 10,
// 20, 30 and 20 the bands end at 10, 30, 60 and 80: a roll of 35 gives Cacahuatl, and 80 or more
// gives Boss, which takes whatever is left over.
MazeGenerator::RoomKind MazeGenerator::GetRoomKind(float roll, const MictlanSettingsSO& settings) {
  float band = settings.treasureRoomChance();
  if (roll < band) return RoomKind::Treasure;
  band += settings.torchRoomChance();
  if (roll < band) return RoomKind::Torch;
  band += settings.cacahuatlRoomChance();
  if (roll < band) return RoomKind::Cacahuatl;
  band += settings.emptyRoomChance();
  if (roll < band) return RoomKind::Empty;
  return RoomKind::Boss;
}

MazeTile* MazeGenerator::GetRandomUnvisitedTile(RandomSource& random) {
  // Random draws first; a floor nearly full of holes is scanned instead of drawn forever.
  for (int i = 0; i < 4 * _width * _height; ++i) {
    MazeTile* tile = At(random.Range(0, _width), random.Range(0, _height));
    if (!tile->visited()) return tile;
  }
  for (MazeTile& tile : _tiles) {
    if (!tile.visited()) return &tile;
  }
  return nullptr;
}

// A neighbour outside the grid counts as visited, so edge tiles need no special case.
bool MazeGenerator::AllNeighboursVisited(const MazeTile& mazeTile) const {
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    const MazeTile* neighbour = At(mazeTile.x() + dx, mazeTile.y() + dy);
    if (neighbour != nullptr && !neighbour->visited()) return false;
  }
  return true;
}

// Steps from a tile to an unvisited neighbour, opening the shared wall on both tiles so that the
// two sides agree. Null means the step was not possible and nothing changed. The link to the
// previous tile is the trail SetTileWalls walks back along.
MazeTile* MazeGenerator::OpenTileWalls(MazeTile& currentTile, int xMovement, int yMovement) {
  MazeTile* next = At(currentTile.x() + xMovement, currentTile.y() + yMovement);
  if (next == nullptr || next->visited()) return nullptr;
  if (xMovement > 0) {
    currentTile.SetRightWallOpen();
    next->SetLeftWallOpen();
  } else if (xMovement < 0) {
    currentTile.SetLeftWallOpen();
    next->SetRightWallOpen();
  } else if (yMovement > 0) {
    currentTile.SetTopWallOpen();
    next->SetBottomWallOpen();
  } else {
    currentTile.SetBottomWallOpen();
    next->SetTopWallOpen();
  }
  next->SetPreviousMazeTile(&currentTile);
  next->SetVisited();
  return next;
}

// Carves by a random walk with backtracking from one unvisited tile. Tiles that the walk cannot
// reach, cut off by holes or closed room tiles, keep their walls.
bool MazeGenerator::SetTileWalls(RandomSource& random) {
  MazeTile* start = GetRandomUnvisitedTile(random);
  if (start == nullptr) {
    return false;  // nothing left to carve
  }
  start->SetVisited();
  MazeTile* current = start;
  // Steps back and draws towards a blocked side use up steps too, so the limit bounds the whole
  // walk, not the number of tiles opened.
  for (int step = 0; step < MAX_CARVING_STEPS; ++step) {
    if (AllNeighboursVisited(*current)) {
      // Back at the start with no unvisited neighbour, the walk has nowhere left to go.
      if (current == start || current->previousMazeTile() == nullptr) break;
      current = current->previousMazeTile();
      continue;
    }
    // The first coin picks the axis and the second the sign: true and true is right, false and
    // false is down. A blocked direction leaves the walk in place, and the next step draws again.
    const bool a = CoinFlip(random);
    const bool b = CoinFlip(random);
    const int dx = a ? (b ? 1 : -1) : 0;
    const int dy = a ? 0 : (b ? 1 : -1);
    if (MazeTile* next = OpenTileWalls(*current, dx, dy)) {
      current = next;
    }
  }
  return true;
}

void MazeGenerator::RemoveInacessibleRooms3x3() {
  _roomsRemoved = 0;
  _removedRoomCenters.clear();
  for (const auto& [cx, cy] : _roomCenterCoordinates) {
    // For a room centred on (5, 5) these are the tiles at (3, 5), (7, 5), (5, 3) and (5, 7), just
    // outside the middle of each side. No other way in exists, as the corners are closed to
    // carving. The grid's edge counts as a wall.
    const MazeTile* left = At(cx - 2, cy);
    const MazeTile* right = At(cx + 2, cy);
    const MazeTile* below = At(cx, cy - 2);
    const MazeTile* above = At(cx, cy + 2);
    const bool closed = (left == nullptr || left->rightWallPresent()) && (right == nullptr || right->leftWallPresent()) &&
                        (below == nullptr || below->topWallPresent()) && (above == nullptr || above->bottomWallPresent());
    if (!closed) continue;
    ++_roomsRemoved;
    _removedRoomCenters.emplace_back(cx, cy);
    for (int x = cx - 1; x <= cx + 1; ++x) {
      for (int y = cy - 1; y <= cy + 1; ++y) {
        // Clearing before ConfigureTiles runs means the tiles are configured from the cleared
        // data, not the room's finds.
        At(x, y)->ClearMazeTileData();
      }
    }
  }
}

// Gives a tile at most one new find, trying item, enemy, chest and trap in that order. Each later
// chance applies only if the earlier ones failed: with an enemy chance of 20 and a chest chance of
// 10, about 8 in 100 tiles without an item get a chest. Changing the order changes these shares.
void MazeGenerator::ConfigureMazeTile(MazeTile& mazeTile, const MazeTileSpritesSO& sprites, int currentFloor,
                                      const Inputs& inputs) {
  const MictlanSettingsSO& settings = *inputs.settings;
  RandomSource& random = *inputs.random;
  // A tile closed on all four sides gets no find, whether it was drawn as a hole or simply never
  // reached by carving.
  const bool abyss =
      mazeTile.leftWallPresent() && mazeTile.rightWallPresent() && mazeTile.topWallPresent() && mazeTile.bottomWallPresent();
  if (abyss || mazeTile.hasEvent()) {
    mazeTile.Configure(sprites, {}, std::nullopt, std::nullopt, false, settings, random);
    return;
  }
  ItemData item = settings.GetRandomItem(currentFloor, inputs.entranceLevel, random);
  // An empty name is how the settings' draw reports that no item came up.
  if (!item.objectName().empty()) {
    mazeTile.Configure(sprites, std::move(item), std::nullopt, std::nullopt, false, settings, random);
    return;
  }
  if (Roll(random) <= settings.enemySpawnChance()) {
    // The added 1 makes the maximum itself possible, since the range leaves out its upper bound.
    EnemyData enemy(random.Range(MIN_ENEMY_AMT, MAX_ENEMY_AMT + 1), settings.GetDifficulty(currentFloor),
                    ABSOLUTE_MAX_CARD_LEVEL);
    mazeTile.Configure(sprites, {}, std::move(enemy), std::nullopt, false, settings, random);
    return;
  }
  if (Roll(random) <= MictlanSettingsSO::GetChestSpawnChance(inputs.entranceLevel)) {
    const auto chest = settings.GetChestData(currentFloor, random);
    mazeTile.Configure(sprites, {}, std::nullopt, ChestData(chest.goldAmount, chest.jadeAmount), false, settings,
                       random);
    return;
  }
  const bool trap = Roll(random) <= MictlanSettingsSO::GetTrapSpawnChance(inputs.entranceLevel);
  mazeTile.Configure(sprites, {}, std::nullopt, std::nullopt, trap, settings, random);
}

// Fills each tile from fresh rolls or from a saved record, and sorts the tiles by shape. When
// loading, saved must be non-null and hold one record per tile, which LoadProgress checks
// beforehand.
void MazeGenerator::ConfigureTiles(bool loadFromSavedTiles, int currentFloor, const Inputs& inputs,
                                   const std::vector<MazeTileData>* saved) {
  // The old entries point at tiles of an earlier pass or floor and must go before new ones are
  // added.
  _deadEnds.clear();
  _threeWays.clear();
  _threeWaysNotInRoom.clear();
  _corners.clear();
  _crossRoads.clear();
  _deadEnds.reserve(16);
  _threeWays.reserve(16);
  _threeWaysNotInRoom.reserve(16);
  _corners.reserve(32);
  _crossRoads.reserve(16);
  const MazeTileSpritesSO& sprites = GetMazeTileSprites(*inputs.settings, currentFloor);
  std::size_t index = 0;
  for (int x = 0; x < _width; ++x) {
    // Rows run from the top down for two reasons: the index then follows the order SaveTiles
    // wrote, and the tile above is already configured when it is passed on for the background.
    for (int y = _height - 1; y >= 0; --y, ++index) {
      MazeTile& tile = *At(x, y);
      if (loadFromSavedTiles) {
        tile.LoadConfig(sprites, (*saved)[index]);
      } else {
        ConfigureMazeTile(tile, sprites, currentFloor, inputs);
      }
      switch (tile.tileType()) {
        case TileType::DeadEnd: _deadEnds.push_back(&tile); break;
        case TileType::ThreeWay:
          _threeWays.push_back(&tile);
          if (!tile.isInRoom()) _threeWaysNotInRoom.push_back(&tile);
          break;
        case TileType::CrossRoads: _crossRoads.push_back(&tile); break;
        case TileType::Corner: _corners.push_back(&tile); break;
        default: break;
      }
      if (y < _height - 1) {
        tile.SetBackgroundSprite(*At(x, y + 1));
      }
    }
    MazeTile& bottom = _bottomTiles[static_cast<std::size_t>(x)];
    bottom.SetBackgroundSprite(*At(x, 0));
    bottom.HideTileAndPropSprites();
  }
  // The sprite corrections receive the whole grid, so they wait until every tile has been
  // configured.
  for (MazeTile* tile : _corners) tile->CorrectCornerSprite(*this);
  for (MazeTile* tile : _threeWays) tile->CorrectThreewaySprite(*this);
  for (MazeTile* tile : _crossRoads) tile->CorrectCrossRoadsSprite(*this);
}

void MazeGenerator::SetStartAndEndTile(const MazeTileSpritesSO& sprites, RandomSource& random) {
  // Both lists are known to be non-empty: a pass without them is drawn again.
  MazeTile& start = *_threeWaysNotInRoom[static_cast<std::size_t>(random.Range(0, static_cast<int>(_threeWaysNotInRoom.size())))];
  start.SetAsStartingTile(sprites);
  // Listeners run before the exit is chosen and must not expect one yet.
  StartingTileSet.Invoke(start);
  // The exit can never be the start: ConfigureTiles files each tile under a single shape, and the
  // two lists hold different shapes.
  MazeTile& exit = *_deadEnds[static_cast<std::size_t>(random.Range(0, static_cast<int>(_deadEnds.size())))];
  exit.SetAsEndingTile(sprites);
}

// Writes columns from left to right, each from the top down. A 3×3 floor is stored as (0, 2), (0,
// 1), (0, 0), (1, 2) and so on. ConfigureTiles reads in the same order, so both loops must change
// together.
void MazeGenerator::SaveTiles(MictlanData& run) const {
  MictlanData::Tiles records;
  records.reserve(_tiles.size());
  for (int x = 0; x < _width; ++x) {
    for (int y = _height - 1; y >= 0; --y) {
      records.push_back(At(x, y)->mazeTileData());
    }
  }
  run.SetMazeTileData(std::move(records));
}

bool MazeGenerator::LoadProgress(MictlanData& run, const Inputs& inputs) {
  if (inputs.settings == nullptr || inputs.random == nullptr) {
    spdlog::error("Maze: no maze settings or random source; the saved floor is not loaded");
    return false;
  }
  const int floor = run.currentFloor();
  SetMazeSize(floor);
  const std::size_t expected = static_cast<std::size_t>(_width * _height);
  if (run.mazeTileData().size() != expected) {
    spdlog::error("Maze: the saved floor {} holds {} tiles where a {}×{} floor has {}; the floor is drawn anew", floor,
                  run.mazeTileData().size(), _width, _height, expected);
    // The saved tiles do not fit this floor's size, so the same floor is drawn again; false keeps
    // the floor number from rising.
    return Generate(run, false, inputs);
  }
  // Restoring needs no holes, rooms or carving: fresh tiles are spawned and each takes its
  // configuration from its record.
  SpawnMazeTiles();
  ConfigureTiles(true, floor, inputs, &run.mazeTileData());
  return true;
}

}  // namespace vestrel
