/*
 * Keeps a value inside a range, snaps it to steps and shows it through a fill and a handle.
 * Changes to the value, range or steps go through Set, which snaps, stores, updates the visuals
 * and then raises the event. A press or drag becomes a fraction of the track in SetFromPointer and
 * reaches Set through SetNormalizedValue. UpdateVisuals turns the value back into a fraction, so
 * pointer and display use the same mapping, mirrored for reversed directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(_fill);
  map.Remap(_handle);
}

RectTransform* Slider::fillRect() const {
  GameObject* object = _fill.get();
  return object != nullptr ? object->rectTransform() : nullptr;
}

RectTransform* Slider::handleRect() const {
  GameObject* object = _handle.get();
  return object != nullptr ? object->rectTransform() : nullptr;
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) {
    spdlog::warn("Slider '{}': range {} .. {} ignored", gameObject().name(), min, max);
    return;
  }
  // Bounds given the other way round are swapped: 10 and 0 become 0 to 10. The old value is then
  // snapped again, which may move it and raise the event.
  _minValue = std::min(min, max);
  _maxValue = std::max(min, max);
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetStepSize(float step) {
  _stepSize = step > 0.0f && std::isfinite(step) ? step : 0.0f;
  Set(_value, true);
}

float Slider::Snap(float value) const {
  // Clamping would let NaN through; infinities go to the minimum too, even positive ones.
  if (!std::isfinite(value)) value = _minValue;
  value = std::clamp(value, _minValue, _maxValue);
  double step = _stepSize;
  // Whole numbers use a step of at least 1: a step of 0 or 0.3 becomes 1, and 2.5 becomes 3.
  if (_wholeNumbers) step = std::max(1.0, std::round(step));
  if (step <= 0.0) return value;
  // In double, to the nearest step: float steps like (x - 0.5) / 0.1 fall just short of whole.
  const double steps = std::round((static_cast<double>(value) - _minValue) / step);
  const double snapped = _minValue + steps * step;
  // Rounding can overshoot the end: from 0 to 10 in steps of 4, a value of 10 is 2.5 steps, rounds
  // to 3 and gives 12, which is clamped to 10.
  return static_cast<float>(std::clamp(snapped, static_cast<double>(_minValue), static_cast<double>(_maxValue)));
}

int Slider::stepCount() const {
  double step = _stepSize;
  if (_wholeNumbers) step = std::max(1.0, std::round(step));
  if (step <= 0.0) return 0;
  // The small margin absorbs float error: 0.3f over 0.1f is slightly above 3 in double, and ceil
  // would otherwise give 4.
  return static_cast<int>(std::ceil((static_cast<double>(_maxValue) - _minValue) / step - 1e-6));
}

int Slider::stepIndex() const {
  double step = _stepSize;
  if (_wholeNumbers) step = std::max(1.0, std::round(step));
  if (step <= 0.0) return 0;
  return static_cast<int>(std::lround((static_cast<double>(_value) - _minValue) / step));
}

void Slider::Set(float value, bool notify) {
  const float snapped = Snap(value);
  const bool changed = snapped != _value;
  _value = snapped;
  UpdateVisuals();
  // Raised last, so listeners find the new value and visuals in place.
  if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  if (_maxValue <= _minValue) return 0.0f;
  return (_value - _minValue) / (_maxValue - _minValue);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(_minValue + std::clamp(normalized, 0.0f, 1.0f) * (_maxValue - _minValue));
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill != nullptr ? &fill->gameObject() : nullptr;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = handle != nullptr ? &handle->gameObject() : nullptr;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect()) {
    Vector2 min{0.0f, 0.0f};
    Vector2 max{1.0f, 1.0f};
    // With n at 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (reversed()) {
      (a == 0 ? min.x : min.y) = 1.0f - n;
    } else {
      (a == 0 ? max.x : max.y) = n;
    }
    if (fill->anchorMin() != min || fill->anchorMax() != max) fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect()) {
    // Starts from the handle's own anchors so that the cross axis keeps its placement.
    Vector2 min = handle->anchorMin();
    Vector2 max = handle->anchorMax();
    const float at = reversed() ? 1.0f - n : n;
    (a == 0 ? min.x : min.y) = at;
    (a == 0 ? max.x : max.y) = at;
    if (handle->anchorMin() != min || handle->anchorMax() != max) handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  const UISystem* ui = UISystem::For(*this);
  if (ui == nullptr) return;
  // The handle moves inside its parent: that rect is the track; without a handle, the slider's.
  const RectTransform* track = rectTransform();
  if (const RectTransform* handle = handleRect()) {
    if (const GameObject* parent = handle->gameObject().parent(); parent != nullptr && parent->rectTransform() != nullptr) {
      track = parent->rectTransform();
    }
  }
  if (track == nullptr) return;
  const auto local = ui->ScreenPointToLocal(*track, eventData.position);
  if (!local) return;
  const Rect r = track->rect();
  const float length = axis() == 0 ? r.width : r.height;
  if (!(length > 0.0f)) return;
  // In a track from -100 to 100 a pointer at -50 gives 0.25, or 0.75 once reversed.
  float n = axis() == 0 ? (local->x - r.xMin()) / length : (local->y - r.yMin()) / length;
  n = std::clamp(n, 0.0f, 1.0f);
  if (reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

}  // namespace engine
