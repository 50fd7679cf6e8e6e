#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

class Camera2D;

// Root of a tree of UI graphics. An overlay canvas covers the whole output: the UI system sizes
// its rect to the screen in canvas units (screen / scale factor) every layout phase, and canvases
// draw by sorting order, then by hierarchy order. A canvas inside another one draws as part of
// it unless it overrides the sorting. A canvas in camera space (the battle board) is laid out in
// world units, not sized to the screen: its camera decides where it shows and how large, and
// pointer hits go through the same camera.
class Canvas : public Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
  enum class RenderMode { ScreenSpaceOverlay, CameraSpace };
  void RemapReferences(const CloneMap& map) override;

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  // The camera of a camera-space canvas; without one it draws as an overlay (logged once).
  Camera2D* worldCamera() const;
  void SetWorldCamera(Camera2D* camera);
  // How this canvas's overlay picture moves on screen: none for an overlay canvas (or a nested
  // one, which follows its root).
  std::optional<ScreenMapping> CameraMapping() const;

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
  Ref<Camera2D> _worldCamera;
  mutable bool _reportedNoCamera = false;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  float _scaleFactor = 1.0f;
  Vector2 _screenSize{0.0f, 0.0f};
};

}  // namespace engine
