#include "engine/ui/DragAxis.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DragAxis::SetLimits(float min, float max) {
  _min = std::min(min, max);
  _max = std::max(min, max);
}

float DragAxis::Clamp(float value, float lo, float hi) const {
  // Offsets may push the lower bound past the upper one; the upper wins, as a list shorter than
  // its view rests at its top.
  return std::min(std::max(value, lo), hi);
}

void DragAxis::BeginDrag(float pointer) {
  _dragging = true;
  _dragStartPointer = pointer;
  _dragStartPosition = _position;
  _dragTime = 0.0f;
  StopGlide();
}

void DragAxis::Drag(float pointer) {
  if (!_dragging) {
    BeginDrag(pointer);
    return;
  }
  _position = Clamp(_dragStartPosition + (pointer - _dragStartPointer), lowerExtendableLimit(), upperExtendableLimit());
}

float DragAxis::StartingGlideStep(float pointer) const {
  // A drag that took no time has no speed: no glide rather than a division by zero.
  if (!(_dragTime > 0.0f) || _dragTime > _settings.maxDragTimeForSmoothing) return 0.0f;
  return (pointer - _dragStartPointer) * _settings.smoothAmountFactor / _dragTime;
}

void DragAxis::EndDrag(float pointer) {
  if (!_dragging) return;
  _dragging = false;
  _glideStep = StartingGlideStep(pointer);
  _gliding = _glideStep != 0.0f && std::isfinite(_glideStep);
  if (!_gliding) _glideStep = 0.0f;
  _dragTime = 0.0f;
}

void DragAxis::CancelDrag() {
  _dragging = false;
  _dragTime = 0.0f;
  StopGlide();
}

void DragAxis::StopGlide() {
  _gliding = false;
  _glideStep = 0.0f;
}

void DragAxis::Tick(float dt, int keyDirection) {
  if (_dragging) {
    _dragTime += dt;
    return;
  }
  if (keyDirection != 0) {
    const float direction = keyDirection > 0 ? 1.0f : -1.0f;
    _position = Clamp(_position + direction * _settings.moveSpeedByKeys * dt, lowerExtendableLimit(), upperExtendableLimit());
    StopGlide();
    if (!_settings.springBackWhileKeyHeld) return;
  }
  const float hi = upperLimit();
  const float lo = lowerLimit();
  if (_position > hi) {
    _position = std::max(_position - _settings.repositionSpeed * dt, hi);
    StopGlide();
  } else if (_position < lo) {
    _position = std::min(_position + _settings.repositionSpeed * dt, lo);
    StopGlide();
  } else if (_gliding) {
    // One step a frame: the glide's length depends on the frame rate, as the lists were tuned.
    _glideStep -= _glideStep * _settings.smoothStrength * dt;
    const bool ends = std::abs(_glideStep) < 1.0f;
    _position = Clamp(_position + _glideStep, lo, hi);
    if (ends) StopGlide();
  }
}

}  // namespace engine
