#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/DragAxis.h"

namespace engine {
class GameObject;
class Image;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace vestrel {

// What the vertical list scroller and the horizontal map scroller share, on one axis of the
// content rect: it follows the finger, may be pulled a little beyond its limits and springs back,
// glides after a flick, moves with held keys on the desktop, and passes a plain tap to the control
// under the finger. Pointer positions are read in the content's parent units (canvas units), so a
// drag moves the content as far as the finger went on screen. The two differ in which limit follows
// the screen, where they rest, when they fit their limits and how keys and spring-back go together.
class AxisDragController : public engine::Component {
public:
  enum class Priority { DragReceiver = 0, MoverChildren = 1 };

  static constexpr float SMOOTH_STRENGTH = 10.0f;
  static constexpr float SMOOTH_AMOUNT_FACTOR = 0.05f;
  static constexpr float MAX_DRAG_TIME_FOR_SMOOTHING = 0.3f;
  static constexpr float REPOSITION_SPEED = 800.0f;
  static constexpr float MOVE_SPEED_BY_KEYS = 1500.0f;

  void RemapReferences(const engine::CloneMap& map) override;

  // The content that moves and the surface that takes the pointer (given a UiPointerEvents).
  void Setup(engine::GameObject* mover, engine::Image* dragReceiver);
  void SetPriority(Priority priority) { _priority = priority; }
  void SetExtendableRange(float range);
  void SetResetOnDisable(bool reset) { _resetOnDisable = reset; }

  // Receiver events (pointer in screen pixels; converted here).
  void UiDrag(const engine::PointerEventData& eventData);
  void UiEndDrag(const engine::PointerEventData& eventData);
  void UiMouseUp(const engine::PointerEventData& eventData);

  // Fits the limits to the content in the next frame (once the layout has settled).
  void RecalulateLimits();
  // Computes the limits now.
  void ComputeLimits();
  void ResetToMinimumPosition();
  // Switches the receiver with the controller.
  void SetEnabled(bool enable);

  float GetStartingSmoothOutAmount() const;
  bool isDragging() const { return _axis.isDragging(); }
  bool isGliding() const { return _axis.isGliding(); }
  float smoothOutAmount() const { return _axis.glideStep(); }
  float dragTimer() const { return _axis.dragTime(); }

protected:
  enum class Axis { X, Y };
  struct Behaviour {
    Axis axis = Axis::Y;
    // Spring back in the frames a key is held (else only once no key is held).
    bool springBackWhileKeyHeld = true;
    // Limits fitted at once when enabled or set up (else a frame later).
    bool limitsAtOnce = true;
  };
  explicit AxisDragController(Behaviour behaviour);

  // The anchor's rules: refits the limits from the ones authored, with
  // sizeDifference = reference content size - the content's size.
  virtual void FitLimits(float sizeDifference) = 0;
  // Where a reset puts the content; none: it stays.
  virtual std::optional<float> RestingPosition() const = 0;
  // Joins (leaves) the key stack and the list of enabled controllers of its kind.
  virtual void Register() = 0;
  virtual void Unregister() = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetAxisLimits(float min, float max);
  void SetLowerOffset(float offset);
  void SetUpperOffset(float offset);
  void SetPosition(float position);
  float moverPosition() const;
  float moverSize() const;
  // Keys held this frame: toward the lower or the upper limit.
  void PressTowardLower() { _lowerKeyPressed = true; }
  void PressTowardUpper() { _upperKeyPressed = true; }

  float _minLoc = 0.0f;
  float _maxLoc = 840.0f;
  float _lowerOffset = 0.0f;
  float _upperOffset = 0.0f;
  float _extendableRange = 50.0f;
  float _referenceMoverSize = 1000.0f;
  float _originalMinLoc = 0.0f;
  float _originalMaxLoc = 0.0f;

  // Stops the per-frame work of every controller of both kinds; drags still move the content.
  inline static bool _dragControlDisabled = false;

private:
  engine::RectTransform* mover() const;
  bool PointerOnAxis(const engine::PointerEventData& eventData, float& value) const;
  void ApplyPosition();
  void SyncAxisLimits();
  engine::Routine IE_RecalculateNextFrame();
  void Bind();

  Behaviour _behaviour;
  engine::Ref<engine::GameObject> _mover;
  engine::Ref<engine::Image> _dragReceiver;
  Priority _priority = Priority::DragReceiver;
  bool _resetOnDisable = true;
  engine::Vector3 _startTransformAnchPos{};
  bool _originalLimitsSaved = false;
  bool _lowerKeyPressed = false;
  bool _upperKeyPressed = false;
  bool _bound = false;
  float _lastPointer = 0.0f;
  engine::DragAxis _axis;
};

}  // namespace vestrel
