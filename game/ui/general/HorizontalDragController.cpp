/*
 * Supplies the horizontal rules for the drag logic in AxisDragController: how the limits follow
 * the width difference, where the map rests, and which list and key stack it joins. The static
 * list of registered controllers lets one call refit them all.
 */
#include "game/ui/general/HorizontalDragController.h"

#include <algorithm>
#include <limits>

#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/KeyInputHandler.h"

namespace vestrel {

// A map waits for the key to be released before it springs back, and fits its limits a frame after
// it is enabled, once the map's layout has settled.
HorizontalDragController::HorizontalDragController() : AxisDragController(Behaviour{Axis::X, false, false}) {}

void HorizontalDragController::ResetStatics() { _activeDragControllers.clear(); }

// Works from the original limits, so repeated fits don't add up. The clamps keep the upper limit
// at or above 0 and the lower at or below 0: Center with originals -300 and 300 gives -350 and 350
// for d = 50, but 0 and 0 for d = -400.
void HorizontalDragController::FitLimits(float sizeDifference) {
  const float d = CanvasAspectRatioManager::lowerThanMinAR() ? 0.0f : sizeDifference;
  if (_anchorPoint == AnchorPoint::Left || _anchorPoint == AnchorPoint::Center) {
    _maxLoc = std::clamp(_originalMaxLoc + d, 0.0f, std::numeric_limits<float>::max());
  }
  if (_anchorPoint == AnchorPoint::Right || _anchorPoint == AnchorPoint::Center) {
    _minLoc = std::clamp(_originalMinLoc - d, std::numeric_limits<float>::lowest(), 0.0f);
  }
}

std::optional<float> HorizontalDragController::RestingPosition() const {
  if (_anchorPoint == AnchorPoint::Center) return std::nullopt;
  return _anchorPoint == AnchorPoint::Right ? _minLoc : _maxLoc;
}

void HorizontalDragController::Register() {
  if (std::find(_activeDragControllers.begin(), _activeDragControllers.end(), this) == _activeDragControllers.end()) {
    _activeDragControllers.push_back(this);
  }
  KeyInputHandler::AddHorizontalKeyListener(this);
}

void HorizontalDragController::Unregister() {
  std::erase(_activeDragControllers, this);
  KeyInputHandler::RemoveHorizontalKeyListener(this);
}

void HorizontalDragController::RecaluculateLimitsAllDragControllers() {
  // Loops over a copy, so a controller that registers or unregisters during the recalculation
  // can't invalidate the iteration.
  const std::vector<HorizontalDragController*> controllers = _activeDragControllers;
  for (HorizontalDragController* controller : controllers) controller->RecalulateLimits();
}

}  // namespace vestrel
