#pragma once

#include <memory>
#include <vector>

#include "game/ui/general/AxisDragController.h"
#include "game/ui/general/IHorizontalKeyInputListener.h"

namespace vestrel {

// Scrolls a map sideways. The limits at its anchor follow the screen's width, fitted a frame after
// it is enabled; Left and Right keys move it and it springs back once no key is held. Obeys
// DragController's switch that stops every controller.
class HorizontalDragController : public AxisDragController, public IHorizontalKeyInputListener {
public:
  enum class AnchorPoint { Left = 0, Right = 1, Center = 2 };

  HorizontalDragController();
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalDragController>(*this); }

  void SetAnchorPoint(AnchorPoint anchorPoint) { _anchorPoint = anchorPoint; }
  void SetLimits(float minLocXpos, float maxLocXpos) { SetAxisLimits(minLocXpos, maxLocXpos); }
  void SetReferenceMoverWidth(float width) { _referenceMoverSize = width; }

  void LeftKeyPressed() override { PressTowardUpper(); }
  void RightKeyPressed() override { PressTowardLower(); }

  static void RecaluculateLimitsAllDragControllers();
  void SetXPosition(float xPos) { SetPosition(xPos); }
  void SetMoverPosition(float xPos) { SetPosition(xPos); }
  // Extra room beyond the lower limit.
  void SetMinLocXPosOffset(float value) { SetLowerOffset(value); }
  static const std::vector<HorizontalDragController*>& activeDragControllers() { return _activeDragControllers; }
  static void ResetStatics();

  float _moverXpos() const { return moverPosition(); }
  float moverWidth() const { return moverSize(); }
  float maxLocXpos() const { return _maxLoc; }
  float GetMinLocXPos() const { return _minLoc + _lowerOffset; }
  float GetMaxLocXPos() const { return _maxLoc; }
  float GetMinExtendableLocXPos() const { return _minLoc - _extendableRange + _lowerOffset; }
  float GetMaxExtendableLocXPos() const { return _maxLoc + _extendableRange; }

protected:
  void FitLimits(float sizeDifference) override;
  std::optional<float> RestingPosition() const override;
  void Register() override;
  void Unregister() override;

private:
  AnchorPoint _anchorPoint = AnchorPoint::Left;

  inline static std::vector<HorizontalDragController*> _activeDragControllers = [] {
    std::vector<HorizontalDragController*> list;
    list.reserve(8);
    return list;
  }();
};

}  // namespace vestrel
