#pragma once

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/math/Vector2.h"
#include "game/mictlan/MovementDirection.h"

namespace vestrel {

class MazeGenerator;
class MazeTile;
class MictlanData;
class Torch;

// The player's piece on the floor: walks tile to tile in the four grid directions, never through a
// standing wall, and on each arrival reports what the tile holds, spends a torch step and stores
// its tile in the run. Its position is in tile units (tile (x, y) lies at (x, y)).
class Pawn : public engine::Component {
public:
  void Setup(MazeGenerator* mazeGenerator, MictlanData* run, Torch* torch, int speedScale = 1);

  void RequestMovement(MovementDirection movementDirection);
  void StopMovementRequest() { _movementDirection = MovementDirection::None; }
  void StartMovement();
  void SetMovementAllowed(bool value) { _movementAllowed = value; }
  void SetResolutionSpeedScale(float scale) { _resolutionScale = scale; }
  // The direction alone, without starting a step (the key receiver's one-tile rule).
  void SetMovementDirection(MovementDirection movementDirection) { _movementDirection = movementDirection; }
  void SetToSavedPosition();
  void SpawnAtStartingTile(MazeTile& startingTile) { SetNewCurrentTile(startingTile); }
  void SetNewCurrentTile(MazeTile& mazeTile);

  MovementDirection movementDirection() const { return _movementDirection; }
  bool movementAllowed() const { return _movementAllowed; }
  bool isWalking() const { return _nextMazeTile != nullptr; }
  MazeTile* currentMazeTile() const { return _currentMazeTile; }
  MazeGenerator* mazeGenerator() const { return _mazeGenerator; }
  MazeTile* nextMazeTile() const { return _nextMazeTile; }
  engine::Vector2 position() const { return _position; }
  float speed() const { return _speed; }

  engine::Callback<bool> EndingTileReached;
  engine::Callback<MazeTile&> ItemFound;
  engine::Callback<MazeTile&> ChestFound;
  engine::Callback<MazeTile&> EnemyFound;
  engine::Callback<MazeTile&> TrapFound;

protected:
  void Update() override;

private:
  void FindNextMazeTile();
  void EndMovement();

  MazeGenerator* _mazeGenerator = nullptr;
  MictlanData* _run = nullptr;
  Torch* _torch = nullptr;
  int _speedScale = 1;
  MazeTile* _currentMazeTile = nullptr;
  MazeTile* _nextMazeTile = nullptr;
  MovementDirection _movementDirection = MovementDirection::None;
  bool _movementAllowed = false;
  float _distance = 0.0f;
  float _speed = 1.0f;
  float _resolutionScale = 1.0f;
  engine::Vector2 _position;
};

}  // namespace vestrel
