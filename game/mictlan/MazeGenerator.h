#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/events/Callback.h"
#include "game/mictlan/MazeTile.h"

namespace vestrel {

class MictlanData;
class MictlanSettingsSO;
class MazeTileSpritesSO;
class RandomSource;

// Builds one maze floor: a square grid with random holes, 3×3 rooms with set contents, from a set
// floor on a 5×5 super-boss room, passages carved by a bounded random depth-first walk, random
// contents, a start and an exit. Also rebuilds a saved floor without drawing anything. The floor's
// records go into the run column by column, each column from the top row down.
class MazeGenerator : public MazeFloorGrid {
public:
  static constexpr int ABYSS_1X1_DENSITY = 35;
  static constexpr int ABYSS_2X2_DENSITY = 70;
  static constexpr int OPEN_ROOM_3X3_DENSITY = 80;
  static constexpr int MIN_ENEMY_AMT = 2;
  static constexpr int MAX_ENEMY_AMT = 3;
  static constexpr int MAX_MAZE_SIZE = 30;
  static constexpr int MAX_CARVING_STEPS = 100000;
  static constexpr int ABSOLUTE_MAX_CARD_LEVEL = 10;
  // A floor without a start or an exit is drawn again at most this often before giving up.
  static constexpr int MAX_GENERATION_PASSES = 64;
  // Room draws that touch another room are drawn again at most this often per floor.
  static constexpr int MAX_ROOM_DRAWS = 10000;

  // What the generator needs besides the run: the tuning, the entrance level and the dice.
  struct Inputs {
    const MictlanSettingsSO* settings = nullptr;
    int entranceLevel = 1;
    RandomSource* random = nullptr;
  };

  enum class RoomKind { Treasure, Torch, Cacahuatl, Empty, Boss };
  // The kind of a 3×3 room for one roll: strict bands treasure, torch, cocoa, empty, the rest boss.
  static RoomKind GetRoomKind(float roll, const MictlanSettingsSO& settings);

  explicit MazeGenerator(int startingSize = 10) : _startingSize(startingSize) {}

  // Builds and stores a new floor (raising the run's floor first when asked) and asks for a save.
  // False, logged, when no floor with a start and an exit could be drawn: the caller ends the run.
  bool Generate(MictlanData& run, bool increaseFloor, const Inputs& inputs);
  // Rebuilds the stored floor. A stored floor whose size does not fit its floor number is drawn
  // anew for the same floor (logged); false only when that fails too.
  bool LoadProgress(MictlanData& run, const Inputs& inputs);

  static int MazeSize(int startingSize, int currentFloor);
  // The sprite set of the floor's part.
  static int FloorPart(const MictlanSettingsSO& settings, int currentFloor);
  const MazeTileSpritesSO& GetMazeTileSprites(const MictlanSettingsSO& settings, int currentFloor) const;

  const MazeTile* At(int x, int y) const override;
  MazeTile* At(int x, int y);
  int width() const { return _width; }
  int height() const { return _height; }
  int startingSize() const { return _startingSize; }
  // Grid tiles by (x, y); the bottom row lies below row 0.
  const std::vector<MazeTile>& tiles() const { return _tiles; }
  const std::vector<MazeTile>& bottomTiles() const { return _bottomTiles; }
  const std::vector<MazeTile*>& deadEnds() const { return _deadEnds; }
  const std::vector<MazeTile*>& threeWays() const { return _threeWays; }
  const std::vector<MazeTile*>& threeWaysNotInRoom() const { return _threeWaysNotInRoom; }
  const std::vector<MazeTile*>& corners() const { return _corners; }
  const std::vector<MazeTile*>& crossRoads() const { return _crossRoads; }
  const std::vector<std::pair<int, int>>& roomCenterCoordinates() const { return _roomCenterCoordinates; }
  // Counts of the last pass, for checks and tools.
  int abysses1x1Drawn() const { return _abysses1x1; }
  int abysses2x2Drawn() const { return _abysses2x2; }
  int roomsPlaced() const { return _roomsPlaced; }
  int roomsRemoved() const { return _roomsRemoved; }
  int passes() const { return _passes; }
  // Raised by every new set of tiles: what points at an older floor's tiles knows they are gone.
  int floorSerial() const { return _floorSerial; }
  bool hasSuperBossRoom() const { return _hasSuperBossRoom; }
  std::pair<int, int> superBossRoomOrigin() const { return _superBossOrigin; }
  // Where the last pass drew its holes (the lower-left tile of a double hole) and the centres of
  // the rooms it removed as closed.
  const std::vector<std::pair<int, int>>& holes1x1() const { return _holes1x1; }
  const std::vector<std::pair<int, int>>& holes2x2() const { return _holes2x2; }
  const std::vector<std::pair<int, int>>& removedRoomCenters() const { return _removedRoomCenters; }

  // Stores the floor's records into the run in the saved order.
  void SaveTiles(MictlanData& run) const;
  // Index of tile (x, y) in the saved order.
  static int SavedIndex(int x, int y, int height) { return x * height + (height - 1 - y); }

  engine::Callback<MazeTile&> StartingTileSet;

private:
  friend struct MazeGeneratorSteps;  // tests run single steps

  bool GeneratePass(int currentFloor, const Inputs& inputs);
  void SetMazeSize(int currentFloor);
  void SpawnMazeTiles();
  void SetRandomAbysses1x1(RandomSource& random);
  void SetRandomAbysses2x2(RandomSource& random);
  void SpawnSuperBossRoom5x5(int currentFloor, const Inputs& inputs);
  void SetRandomOpenRooms3x3(int currentFloor, const Inputs& inputs);
  bool SetTileWalls(RandomSource& random);
  MazeTile* GetRandomUnvisitedTile(RandomSource& random);
  bool AllNeighboursVisited(const MazeTile& mazeTile) const;
  MazeTile* OpenTileWalls(MazeTile& currentTile, int xMovement, int yMovement);
  void RemoveInacessibleRooms3x3();
  void ConfigureTiles(bool loadFromSavedTiles, int currentFloor, const Inputs& inputs,
                      const std::vector<MazeTileData>* saved);
  void ConfigureMazeTile(MazeTile& mazeTile, const MazeTileSpritesSO& sprites, int currentFloor, const Inputs& inputs);
  void SetStartAndEndTile(const MazeTileSpritesSO& sprites, RandomSource& random);

  int _startingSize = 10;
  int _width = 0;
  int _height = 0;
  std::vector<MazeTile> _tiles;  // [x * height + y]
  std::vector<MazeTile> _bottomTiles;
  std::vector<MazeTile*> _deadEnds;
  std::vector<MazeTile*> _threeWays;
  std::vector<MazeTile*> _threeWaysNotInRoom;
  std::vector<MazeTile*> _corners;
  std::vector<MazeTile*> _crossRoads;
  std::vector<std::pair<int, int>> _roomCenterCoordinates;
  std::vector<std::pair<int, int>> _holes1x1;
  std::vector<std::pair<int, int>> _holes2x2;
  std::vector<std::pair<int, int>> _removedRoomCenters;
  int _abysses1x1 = 0;
  int _abysses2x2 = 0;
  int _roomsPlaced = 0;
  int _roomsRemoved = 0;
  int _passes = 0;
  int _floorSerial = 0;
  bool _hasSuperBossRoom = false;
  std::pair<int, int> _superBossOrigin{-1, -1};
};

}  // namespace vestrel
