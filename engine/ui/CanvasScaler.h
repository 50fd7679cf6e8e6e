#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Decides how many output pixels one canvas unit covers, so a layout authored at one resolution
// fits other screens. Sits beside the Canvas it scales.
class CanvasScaler : public Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of width and height fit, by matchWidthOrHeight (0 width, 1 height)
    Expand,              // the whole reference area stays visible (canvas at least as large as it)
    Shrink,              // the canvas is never larger than the reference area
  };

  ScaleMode uiScaleMode() const { return _uiScaleMode; }
  void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
  float scaleFactor() const { return _scaleFactor; }  // for ConstantPixelSize
  void SetScaleFactor(float factor);
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
  void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match);

  // Pixels per canvas unit for a screen of this size.
  float ComputeScaleFactor(Vector2 screenSize) const;
  static float ComputeScaleFactor(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode,
                                  float matchWidthOrHeight);

private:
  ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float _scaleFactor = 1.0f;
  Vector2 _referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float _matchWidthOrHeight = 0.0f;
};

}  // namespace engine
