#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/DragAxis.h"
#include "game/ui/general/IVerticalKeyInputListener.h"

namespace engine {
class GameObject;
class Image;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace vestrel {

// Scrolls a content rect up and down: it follows the finger, may be pulled a little beyond its
// limits and springs back, glides after a flick, moves with held keys on the desktop, and passes
// a plain tap to the control under the finger. Pointer positions are read in the content's
// parent units (canvas units), so a drag moves the content as far as the finger went on screen.
class DragController : public engine::Component, public IVerticalKeyInputListener {
public:
  enum class Priority { DragReceiver = 0, MoverChildren = 1 };
  enum class AnchorPoint { Top = 0, Bottom = 1 };

  static constexpr float SMOOTH_STRENGTH = 10.0f;
  static constexpr float SMOOTH_AMOUNT_FACTOR = 0.05f;
  static constexpr float MAX_DRAG_TIME_FOR_SMOOTHING = 0.3f;
  static constexpr float REPOSITION_SPEED = 800.0f;
  static constexpr float MOVE_SPEED_BY_KEYS = 1500.0f;

  DragController();
  std::unique_ptr<Component> Clone() const override { return std::make_unique<DragController>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // The content that moves and the surface that takes the pointer (given a UiPointerEvents).
  void Setup(engine::GameObject* mover, engine::Image* dragReceiver);
  void SetPriority(Priority priority) { _priority = priority; }
  void SetAnchorPoint(AnchorPoint anchorPoint) { _anchorPoint = anchorPoint; }
  void SetLimits(float minLocYpos, float maxLocYpos);
  void SetExtendableRange(float range);
  void SetResetOnDisable(bool reset) { _resetOnDisable = reset; }
  void SetReferenceMoverHeight(float height) { _referenceMoverHeight = height; }

  // Receiver events (pointer in screen pixels; converted here).
  void UiDrag(const engine::PointerEventData& eventData);
  void UiEndDrag(const engine::PointerEventData& eventData);
  void UiMouseUp(const engine::PointerEventData& eventData);

  void UpKeyPressed() override { _upKeyPressed = true; }
  void DownKeyPressed() override { _downKeyPressed = true; }

  void RecalulateLimits();
  static void RecaluculateLimitsAllDragControllers();
  void ResetToMinimumPosition();
  void SetEnabled(bool enable);
  void SetYPosition(float yPos);
  void SetMaxLocYPosOffset(float value);
  static void DisableAllDragControllers() { _dragControlDisabled = true; }
  static void EnableAllDragControllers() { _dragControlDisabled = false; }
  static bool dragControlDisabled() { return _dragControlDisabled; }
  static const std::vector<DragController*>& activeDragControllers() { return _activeDragControllers; }
  static void ResetStatics();

  float _moverYpos() const;
  float _moverHeight() const;
  float GetMinLocYPos() const { return _minLocYpos; }
  float GetMaxLocYPos() const { return _maxLocYpos + _maxLocYposOffset; }
  float GetMinExtendableLocYPos() const { return _minLocYpos - _extendableRange; }
  float GetMaxExtendableLocYPos() const { return _maxLocYpos + _extendableRange + _maxLocYposOffset; }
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
  bool PointerY(const engine::PointerEventData& eventData, float& y) const;
  void ApplyPosition();
  void SyncAxisLimits();
  engine::Routine IE_RecalculateNextFrame();
  void Bind();

  engine::Ref<engine::GameObject> _mover;
  engine::Ref<engine::Image> _dragReceiver;
  Priority _priority = Priority::DragReceiver;
  AnchorPoint _anchorPoint = AnchorPoint::Top;
  float _minLocYpos = 0.0f;
  float _maxLocYpos = 840.0f;
  float _extendableRange = 50.0f;
  bool _resetOnDisable = true;
  float _referenceMoverHeight = 1000.0f;
  engine::Vector3 _startTransformAnchPos{};
  float _maxLocYposOffset = 0.0f;
  float _originalMinLocYpos = 0.0f;
  float _originalMaxLocYpos = 0.0f;
  bool _originalLimitsSaved = false;
  bool _upKeyPressed = false;
  bool _downKeyPressed = false;
  bool _bound = false;
  float _lastPointerY = 0.0f;
  engine::DragAxis _axis;

  inline static std::vector<DragController*> _activeDragControllers = [] {
    std::vector<DragController*> list;
    list.reserve(8);
    return list;
  }();
  inline static bool _dragControlDisabled = false;
};

}  // namespace vestrel
