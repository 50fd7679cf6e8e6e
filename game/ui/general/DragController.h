#pragma once

#include <memory>
#include <vector>

#include "game/ui/general/AxisDragController.h"
#include "game/ui/general/IVerticalKeyInputListener.h"

namespace vestrel {

// Scrolls a list up and down. The limit at its anchor follows the screen's height; Up and Down
// keys move it and it springs back in the same frames. Its switch stops every drag controller.
class DragController : public AxisDragController, public IVerticalKeyInputListener {
public:
  enum class AnchorPoint { Top = 0, Bottom = 1 };

  DragController();
  std::unique_ptr<Component> Clone() const override { return std::make_unique<DragController>(*this); }

  void SetAnchorPoint(AnchorPoint anchorPoint) { _anchorPoint = anchorPoint; }
  void SetLimits(float minLocYpos, float maxLocYpos) { SetAxisLimits(minLocYpos, maxLocYpos); }
  void SetReferenceMoverHeight(float height) { _referenceMoverSize = height; }

  void UpKeyPressed() override { PressTowardLower(); }
  void DownKeyPressed() override { PressTowardUpper(); }

  static void RecaluculateLimitsAllDragControllers();
  void SetYPosition(float yPos) { SetPosition(yPos); }
  // Extra room beyond the upper limit.
  void SetMaxLocYPosOffset(float value) { SetUpperOffset(value); }
  static void DisableAllDragControllers() { _dragControlDisabled = true; }
  static void EnableAllDragControllers() { _dragControlDisabled = false; }
  static bool dragControlDisabled() { return _dragControlDisabled; }
  static const std::vector<DragController*>& activeDragControllers() { return _activeDragControllers; }
  static void ResetStatics();

  float _moverYpos() const { return moverPosition(); }
  float _moverHeight() const { return moverSize(); }
  float GetMinLocYPos() const { return _minLoc; }
  float GetMaxLocYPos() const { return _maxLoc + _upperOffset; }
  float GetMinExtendableLocYPos() const { return _minLoc - _extendableRange; }
  float GetMaxExtendableLocYPos() const { return _maxLoc + _extendableRange + _upperOffset; }

protected:
  void FitLimits(float sizeDifference) override;
  std::optional<float> RestingPosition() const override;
  void Register() override;
  void Unregister() override;

private:
  AnchorPoint _anchorPoint = AnchorPoint::Top;

  inline static std::vector<DragController*> _activeDragControllers = [] {
    std::vector<DragController*> list;
    list.reserve(8);
    return list;
  }();
};

}  // namespace vestrel
