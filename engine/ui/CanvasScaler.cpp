/*
 * Turns a screen size into pixels per canvas unit, either as a constant or by comparing the screen
 * with a reference resolution. The static overload does the arithmetic from its arguments alone,
 * so it can be used without a component. Setters refuse or clamp bad values and keep the rest
 * unchanged.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {

void CanvasScaler::SetScaleFactor(float factor) {
  // The negated comparison also catches NaN, which would pass a plain "factor <= 0" test.
  if (!(factor > 0.0f)) {
    spdlog::warn("CanvasScaler: scale factor {} ignored, it must be above 0", factor);
    return;
  }
  _scaleFactor = factor;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
    spdlog::warn("CanvasScaler: reference resolution {} x {} ignored, both sides must be above 0", resolution.x,
                 resolution.y);
    return;
  }
  _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f); }

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
  if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
  return ComputeScaleFactor(screenSize, _referenceResolution, _screenMatchMode, _matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode,
                                       float matchWidthOrHeight) {
  // A minimised window has no size; keep a usable factor instead of 0 or infinity.
  if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f) || !(referenceResolution.x > 0.0f) ||
      !(referenceResolution.y > 0.0f)) {
    return 1.0f;
  }
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  switch (mode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blend in log space so that 0.5 treats doubling the width like doubling the height.
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // With reference 1080x1920, a 2160x1920 screen gives byWidth 2 and byHeight 1; at match 0.5
      // the logs blend to 0.5 and the factor is about 1.41, not the 1.5 of a plain average.
      const float logWeighted = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
      return std::exp2(logWeighted);
    }
    case ScreenMatchMode::Expand:
      // The smaller factor leaves the canvas, which is screen divided by factor, at least as large
      // as the reference on both axes; the larger one in Shrink does the opposite.
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
  }
  return 1.0f;
}

}  // namespace engine
