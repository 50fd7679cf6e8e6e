#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class RectTransform;

// A value between minValue and maxValue picked by pressing or dragging along the slider. With
// whole numbers or a step size the value lands on the nearest step (rounded, never truncated, so
// 1.9999999 steps is step 2). The fill rect stretches from the start to the value and the handle
// sits at it; both are placed by their anchors inside their parent (the slide area).
class Slider : public Selectable, public IDragHandler {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
  void RemapReferences(const CloneMap& map) override;

  Event<float> onValueChanged;

  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);
  // 0: any value; otherwise the value is minValue plus a whole number of steps, within the range.
  float stepSize() const { return _stepSize; }
  void SetStepSize(float step);
  // Steps between min and max (0 when continuous).
  int stepCount() const;
  // The step the value is on, counted from minValue (0 when continuous).
  int stepIndex() const;

  float value() const { return _value; }
  // Clamped and snapped; raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  Direction direction() const { return _direction; }
  void SetDirection(Direction direction);
  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* fill);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* handle);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

protected:
  void OnEnable() override;

private:
  float Snap(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);
  bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _stepSize = 0.0f;
  float _value = 0.0f;
  Direction _direction = Direction::LeftToRight;
  Ref<GameObject> _fill;  // transforms are reached through their objects
  Ref<GameObject> _handle;
};

}  // namespace engine
