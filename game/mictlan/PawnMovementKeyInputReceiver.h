#pragma once

#include "engine/core/Component.h"
#include "game/ui/general/IHorizontalKeyInputListener.h"
#include "game/ui/general/IVerticalKeyInputListener.h"

namespace vestrel {

class Joystick;
class Pawn;

// The desktop keys (arrows, W/A/S/D): one press moves a standing pawn exactly one tile; a press
// while it walks is dropped; of several keys in one frame up wins, then left, right, down. On the
// phone build it switches itself off.
class PawnMovementKeyInputReceiver : public engine::Component,
                                     public IHorizontalKeyInputListener,
                                     public IVerticalKeyInputListener {
public:
  // isPCVersion: the build's answer, given by the scene (tests choose).
  void Setup(Pawn* pawn, Joystick* joystick, bool isPCVersion);

  void LeftKeyPressed() override { _leftKeyPressed = true; }
  void RightKeyPressed() override { _rightKeyPressed = true; }
  void UpKeyPressed() override { _upKeyPressed = true; }
  void DownKeyPressed() override { _downKeyPressed = true; }

protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  Pawn* _pawn = nullptr;
  Joystick* _joystick = nullptr;
  bool _isPCVersion = true;
  bool _registered = false;
  bool _upKeyPressed = false;
  bool _downKeyPressed = false;
  bool _leftKeyPressed = false;
  bool _rightKeyPressed = false;
};

}  // namespace vestrel
