#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Root of a tree of UI graphics. An overlay canvas covers the whole output: the UI system sizes
// its rect to the screen in canvas units (screen / scale factor) every layout phase, and canvases
// draw by sorting order, then by hierarchy order. A canvas inside another one draws as part of
// it unless it overrides the sorting.
class Canvas : public Component {
public:
  enum class RenderMode { ScreenSpaceOverlay };

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  bool overrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool value) { _overrideSorting = value; }

  // Pixels per canvas unit: the scaler's factor when there is one, else the canvas's own.
  float scaleFactor() const;
  void SetScaleFactor(float factor);

  // No enabled canvas above it.
  bool isRootCanvas() const;
  // The outermost enabled canvas this one belongs to (itself when root).
  Canvas* rootCanvas();
  // Whether the UI system draws it as a canvas of its own (root, or nested with its own sorting).
  bool drawsSeparately() const { return isRootCanvas() || _overrideSorting; }

  // Output size at the last layout.
  Vector2 screenSize() const { return _screenSize; }
  // Screen pixels (origin top left) to and from the canvas rect's own units (origin at its centre).
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;

  // Called by the UI system in the layout phase: a root canvas takes the screen's size and scale.
  void ApplyScreen(Vector2 screenSize);

protected:
  void Awake() override;

private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  float _scaleFactor = 1.0f;
  Vector2 _screenSize{0.0f, 0.0f};
};

}  // namespace engine
