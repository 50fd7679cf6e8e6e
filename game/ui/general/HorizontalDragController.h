#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/DragAxis.h"
#include "game/ui/general/IHorizontalKeyInputListener.h"

namespace engine {
class GameObject;
class Image;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace vestrel {

// Scrolls a content rect sideways: it follows the finger, may be pulled a little beyond its
// limits and springs back (once no key is held), glides after a flick, moves with held keys on
// the desktop, and passes a plain tap to the control under the finger. Obeys DragController's
// switch that stops every controller. Pointer positions are read in the content's
// parent units (canvas units), so a drag moves the content as far as the finger went on screen.
class HorizontalDragController : public engine::Component, public IHorizontalKeyInputListener {
public:
  enum class Priority { DragReceiver = 0, MoverChildren = 1 };
  enum class AnchorPoint { Left = 0, Right = 1, Center = 2 };

  static constexpr float SMOOTH_STRENGTH = 10.0f;
  static constexpr float SMOOTH_AMOUNT_FACTOR = 0.05f;
  static constexpr float MAX_DRAG_TIME_FOR_SMOOTHING = 0.3f;
  static constexpr float REPOSITION_SPEED = 800.0f;
  static constexpr float MOVE_SPEED_BY_KEYS = 1500.0f;

  HorizontalDragController();
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalDragController>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // The content that moves and the surface that takes the pointer (given a UiPointerEvents).
  void Setup(engine::GameObject* mover, engine::Image* dragReceiver);
  void SetPriority(Priority priority) { _priority = priority; }
  void SetAnchorPoint(AnchorPoint anchorPoint) { _anchorPoint = anchorPoint; }
  void SetLimits(float minLocXpos, float maxLocXpos);
  void SetExtendableRange(float range);
  void SetResetOnDisable(bool reset) { _resetOnDisable = reset; }
  void SetReferenceMoverWidth(float width) { _referenceMoverWidth = width; }

  // Receiver events (pointer in screen pixels; converted here).
  void UiDrag(const engine::PointerEventData& eventData);
  void UiEndDrag(const engine::PointerEventData& eventData);
  void UiMouseUp(const engine::PointerEventData& eventData);

  void LeftKeyPressed() override { _leftKeyPressed = true; }
  void RightKeyPressed() override { _rightKeyPressed = true; }

  void RecalulateLimits();
  static void RecaluculateLimitsAllDragControllers();
  void ResetToMinimumPosition();
  void SetEnabled(bool enable);
  void SetXPosition(float xPos);
  void SetMoverPosition(float xPos) { SetXPosition(xPos); }
  void SetMinLocXPosOffset(float value);
  static const std::vector<HorizontalDragController*>& activeDragControllers() { return _activeDragControllers; }
  static void ResetStatics();

  float _moverXpos() const;
  float moverWidth() const;
  float maxLocXpos() const { return _maxLocXpos; }
  float GetMinLocXPos() const { return _minLocXpos + _minLocXposOffset; }
  float GetMaxLocXPos() const { return _maxLocXpos; }
  float GetMinExtendableLocXPos() const { return _minLocXpos - _extendableRange + _minLocXposOffset; }
  float GetMaxExtendableLocXPos() const { return _maxLocXpos + _extendableRange; }
  float GetStartingSmoothOutAmount() const;
  bool isDragging() const { return _axis.isDragging(); }
  bool isGliding() const { return _axis.isGliding(); }
  float smoothOutAmount() const { return _axis.glideStep(); }
  float dragTimer() const { return _axis.dragTime(); }
  // Computes the limits now (RecalulateLimits waits a frame).
  void ComputeLimits();

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  engine::RectTransform* mover() const;
  bool PointerX(const engine::PointerEventData& eventData, float& x) const;
  void ApplyPosition();
  void SyncAxisLimits();
  engine::Routine IE_RecalculateNextFrame();
  void Bind();

  engine::Ref<engine::GameObject> _mover;
  engine::Ref<engine::Image> _dragReceiver;
  Priority _priority = Priority::DragReceiver;
  AnchorPoint _anchorPoint = AnchorPoint::Left;
  float _minLocXpos = 0.0f;
  float _maxLocXpos = 840.0f;
  float _extendableRange = 50.0f;
  bool _resetOnDisable = true;
  float _referenceMoverWidth = 1000.0f;
  engine::Vector3 _startTransformAnchPos{};
  float _minLocXposOffset = 0.0f;
  float _originalMinLocXpos = 0.0f;
  float _originalMaxLocXpos = 0.0f;
  bool _originalLimitsSaved = false;
  bool _leftKeyPressed = false;
  bool _rightKeyPressed = false;
  bool _bound = false;
  float _lastPointerX = 0.0f;
  engine::DragAxis _axis;

  inline static std::vector<HorizontalDragController*> _activeDragControllers = [] {
    std::vector<HorizontalDragController*> list;
    list.reserve(8);
    return list;
  }();
};

}  // namespace vestrel
