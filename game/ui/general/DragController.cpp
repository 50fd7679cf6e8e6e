/*
 * Supplies the vertical behaviour of an axis drag controller: which limit follows the screen size,
 * where the list rests, and registration for keys and shared limit updates. The static list lets
 * one call recalculate every registered controller.
 */
#include "game/ui/general/DragController.h"

#include <algorithm>
#include <limits>

#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/KeyInputHandler.h"

namespace vestrel {

DragController::DragController() : AxisDragController(Behaviour{Axis::Y, true, true}) {}

void DragController::ResetStatics() {
  _activeDragControllers.clear();
  _dragControlDisabled = false;
}

void DragController::FitLimits(float sizeDifference) {
  if (_anchorPoint == AnchorPoint::Top) {
    // Below the narrowest band the list keeps its authored range.
    const float d = CanvasAspectRatioManager::lowerThanMinAR() ? 0.0f : sizeDifference;
    // Starts from the authored limit, so repeated fits do not add up. An original 300 with a
    // difference of -400 gives -100, which is clamped to 0.
    _maxLoc = std::clamp(_originalMaxLoc + d, 0.0f, std::numeric_limits<float>::max());
  } else {
    _minLoc = std::clamp(_originalMinLoc - sizeDifference, std::numeric_limits<float>::lowest(), 0.0f);
  }
}

std::optional<float> DragController::RestingPosition() const {
  // Rests at the limit that FitLimits leaves alone.
  return _anchorPoint == AnchorPoint::Top ? _minLoc : _maxLoc;
}

void DragController::Register() {
  if (std::find(_activeDragControllers.begin(), _activeDragControllers.end(), this) == _activeDragControllers.end()) {
    _activeDragControllers.push_back(this);
  }
  KeyInputHandler::AddVerticalKeyListener(this);
}

void DragController::Unregister() {
  std::erase(_activeDragControllers, this);
  KeyInputHandler::RemoveVerticalKeyListener(this);
}

void DragController::RecaluculateLimitsAllDragControllers() {
  // Iterates over a copy, so a change to the registered list during the loop cannot invalidate the
  // iteration.
  const std::vector<DragController*> controllers = _activeDragControllers;
  for (DragController* controller : controllers) controller->RecalulateLimits();
}

}  // namespace vestrel
