/*
 * Turns key presses into single pawn steps. The listener callbacks only raise flags, and Update
 * reads them once a frame, picks one direction, starts the step and hides the joystick.
 */
#include "game/mictlan/PawnMovementKeyInputReceiver.h"

#include "engine/core/GameObject.h"
#include "game/mictlan/Joystick.h"
#include "game/mictlan/Pawn.h"
#include "game/ui/general/KeyInputHandler.h"

namespace vestrel {

void PawnMovementKeyInputReceiver::Setup(Pawn* pawn, Joystick* joystick, bool isPCVersion) {
  _pawn = pawn;
  _joystick = joystick;
  _isPCVersion = isPCVersion;
}

void PawnMovementKeyInputReceiver::Start() {
  if (!_isPCVersion) {
    SetEnabled(false);
    return;
  }
  KeyInputHandler::AddHorizontalKeyListener(this);
  KeyInputHandler::AddVerticalKeyListener(this);
  // Remembers that the listeners were added, so OnDestroy removes them only in that case.
  _registered = true;
}

void PawnMovementKeyInputReceiver::OnDestroy() {
  if (!_registered) return;
  KeyInputHandler::RemoveHorizontalKeyListener(this);
  KeyInputHandler::RemoveVerticalKeyListener(this);
}

void PawnMovementKeyInputReceiver::Update() {
  MovementDirection direction = MovementDirection::None;
  if (_upKeyPressed) {
    direction = MovementDirection::Up;
  } else if (_leftKeyPressed) {
    direction = MovementDirection::Left;
  } else if (_rightKeyPressed) {
    direction = MovementDirection::Right;
  } else if (_downKeyPressed) {
    direction = MovementDirection::Down;
  }
  // Cleared before the early return, so a press that cannot be used now is not carried into a
  // later frame.
  _upKeyPressed = _downKeyPressed = _leftKeyPressed = _rightKeyPressed = false;
  if (direction == MovementDirection::None || _pawn == nullptr) return;
  // StartMovement picks a target only for a standing pawn. During a joystick walk a key therefore
  // starts nothing, but the reset below still ends that walk on the next tile.
  if (direction != _pawn->movementDirection()) {
    _pawn->SetMovementDirection(direction);
    _pawn->StartMovement();
  }
  // The step started above is the only one: the pawn stops on the next tile.
  _pawn->SetMovementDirection(MovementDirection::None);
  if (_joystick != nullptr) _joystick->Hide();
}

}  // namespace vestrel
