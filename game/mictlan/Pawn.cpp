/*
 * Moves the pawn from tile centre to tile centre and reports what each arrival finds. A requested
 * direction is turned into a target tile by FindNextMazeTile, Update slides the position towards
 * it, and EndMovement makes it the current tile and picks the next target. A null target means the
 * pawn stands still, so that pointer is the walking state the other methods test. Setup has to
 * come first, and a current tile must be set before any step can start.
 */
#include "game/mictlan/Pawn.h"

#include "engine/time/Time.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MazeTile.h"
#include "game/mictlan/Torch.h"
#include "game/saving/data/MictlanData.h"

namespace vestrel {
namespace {

engine::Vector2 PositionOf(const MazeTile& tile) {
  return {static_cast<float>(tile.x()), static_cast<float>(tile.y())};
}

}  // namespace

void Pawn::Setup(MazeGenerator* mazeGenerator, MictlanData* run, Torch* torch, int speedScale) {
  _mazeGenerator = mazeGenerator;
  _run = run;
  _torch = torch;
  _speedScale = speedScale;
  // One tile a second at speed scale 1 (a tile is one unit).
  _speed = static_cast<float>(_speedScale);
  if (_mazeGenerator != nullptr) {
    // The lambda keeps this pointer, so the pawn must still exist whenever the generator reports a
    // starting tile.
    _mazeGenerator->StartingTileSet = [this](MazeTile& tile) { SpawnAtStartingTile(tile); };
  }
}

void Pawn::RequestMovement(MovementDirection movementDirection) {
  // Repeating the held direction does nothing. A new one given in mid-step waits for the next
  // tile, because StartMovement leaves a chosen target alone.
  if (movementDirection == _movementDirection) return;
  _movementDirection = movementDirection;
  StartMovement();
}

void Pawn::StartMovement() {
  if (_nextMazeTile == nullptr) FindNextMazeTile();
}

void Pawn::SetToSavedPosition() {
  if (_mazeGenerator == nullptr || _run == nullptr) return;
  MazeTile* tile = _mazeGenerator->At(_run->currentPawnMazeTileX(), _run->currentPawnMazeTileY());
  if (tile == nullptr) {
    // A damaged position: the pawn goes back to the floor's start.
    for (const MazeTile& candidate : _mazeGenerator->tiles()) {
      // The loop sees the tiles as const, so At is asked again for a pointer the pawn may keep and
      // change.
      if (candidate.isStartingTile()) tile = _mazeGenerator->At(candidate.x(), candidate.y());
    }
  }
  if (tile != nullptr) SetNewCurrentTile(*tile);
}

void Pawn::SetNewCurrentTile(MazeTile& mazeTile) {
  _currentMazeTile = &mazeTile;
  // Dropping the target before the callbacks also makes this a teleport: a step under way is
  // cancelled and the position snaps to the tile.
  _nextMazeTile = nullptr;
  _position = PositionOf(mazeTile);
  // Stored before any callback runs, so a handler already finds the new tile in the run.
  if (_run != nullptr) _run->SetPawnPosition(mazeTile.x(), mazeTile.y());
  // At most one callback fires per arrival, in this order: a tile with both an item and an enemy
  // reports only the item, and an ending tile reports nothing it holds.
  if (mazeTile.isEndingTile()) {
    _movementDirection = MovementDirection::None;
    EndingTileReached.Invoke(false);
  } else if (mazeTile.HasItem()) {
    ItemFound.Invoke(mazeTile);
  } else if (mazeTile.HasChest()) {
    ChestFound.Invoke(mazeTile);
  } else if (mazeTile.HasEnemy()) {
    EnemyFound.Invoke(mazeTile);
  } else if (mazeTile.HasTrap()) {
    TrapFound.Invoke(mazeTile);
  }
}

void Pawn::FindNextMazeTile() {
  if (!_movementAllowed || _currentMazeTile == nullptr || _mazeGenerator == nullptr) return;
  const MazeTile& here = *_currentMazeTile;
  MazeTile* next = nullptr;
  switch (_movementDirection) {
    case MovementDirection::Left:
      if (!here.leftWallPresent()) next = _mazeGenerator->At(here.x() - 1, here.y());
      break;
    case MovementDirection::Right:
      if (!here.rightWallPresent()) next = _mazeGenerator->At(here.x() + 1, here.y());
      break;
    case MovementDirection::Up:
      if (!here.topWallPresent()) next = _mazeGenerator->At(here.x(), here.y() + 1);
      break;
    case MovementDirection::Down:
      if (!here.bottomWallPresent()) next = _mazeGenerator->At(here.x(), here.y() - 1);
      break;
    case MovementDirection::None: break;
  }
  // Stays null at a wall, outside the grid or without a direction, and the pawn then stands. Up is
  // y + 1, so from (2, 3) it leads to (2, 4).
  _nextMazeTile = next;
}

void Pawn::EndMovement() {
  MazeTile* arrived = _nextMazeTile;
  _nextMazeTile = nullptr;
  SetNewCurrentTile(*arrived);
  if (_run != nullptr) {
    // Tested before spending, so the arrival that uses the last step keeps the light and the
    // following one narrows it.
    if (_run->stepsLeftWithTorch() <= 0) {
      if (_torch != nullptr) _torch->DeactivateTorchIfActive();
    } else {
      _run->DecreaseStepsLeftWithTorch();
    }
  }
  // The arrival may have ended the floor or started a battle; only a pawn still on its tile walks on.
  if (_movementDirection != MovementDirection::None && _currentMazeTile == arrived && _nextMazeTile == nullptr) {
    FindNextMazeTile();
  }
}

void Pawn::Update() {
  if (_nextMazeTile == nullptr) return;
  const engine::Vector2 target = PositionOf(*_nextMazeTile);
  _distance = engine::Vector2::Distance(_position, target);
  if (_distance <= 0.01f) {
    EndMovement();
    if (_nextMazeTile == nullptr) return;
  }
  // Read again because EndMovement may have chosen a further tile, which lets a held direction go
  // on in the same frame.
  const engine::Vector2 goal = PositionOf(*_nextMazeTile);
  const float remaining = engine::Vector2::Distance(_position, goal);
  const float step = _speed * static_cast<float>(time().deltaTime()) * _resolutionScale;
  // Stops exactly on the goal instead of overshooting, and keeps a zero distance out of the
  // division below. At speed 1 and scale 1, a 0.02 s frame moves the pawn 0.02 units; the arrival
  // itself is handled on the next Update.
  if (remaining <= step) {
    _position = goal;
  } else {
    _position = _position + (goal - _position) * (step / remaining);
  }
}

}  // namespace vestrel
