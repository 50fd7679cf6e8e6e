#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class Graphic;
class Input;
class IRenderer;
class TextureCache;
class UISystemLink;

// Runs the UI in the engine's frame: pointer events in the input phase, canvas sizing and text
// layout in the layout phase, drawing in the render phase. Canvases are found in the active and
// the persistent scene every frame, so nothing needs registering. It adds itself to the engine
// and removes itself when destroyed (destroy it before the engine); make it after the InputSystem
// that feeds the Input and the RenderSystem that starts the picture.
class UISystem : public EngineSystem {
public:
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;  // output pixels before a press is a drag

  // Without input the UI only lays out and draws; without textures pictures by path stay blank.
  UISystem(Engine& engine, IRenderer& renderer, const Input* input = nullptr, TextureCache* textures = nullptr);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // The engine's UI system, or null when none was made.
  static UISystem* For(Engine& engine);
  static UISystem* For(const Component& component);

  void OnInput(Engine& engine) override;
  void OnLayout(Engine& engine) override;
  void OnRender(Engine& engine) override;

  // ---- screen ----
  Vector2 screenSize() const;
  // The area not covered by notches or rounded corners, in pixels with the origin at the bottom
  // left (the canvases' world space). The whole output unless overridden (no backend reports one).
  Rect safeArea() const;
  void SetSafeAreaOverride(std::optional<Rect> area) { _safeAreaOverride = area; }

  // ---- queries ----
  // Canvases drawn on their own, in draw order (sorting order, then hierarchy order).
  std::vector<Canvas*> Canvases() const;
  // Every graphic under a screen point that takes raycasts, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  bool IsPointerOverUI() const { return _pointer.pointerCurrentRaycast.isValid(); }

  // Pass-throughs: deliver a submit or a click to the first handler up from the object.
  bool SendSubmit(GameObject* target);
  bool SendClick(GameObject* target);

  const PointerEventData& pointerEventData() const { return _pointer; }
  float dragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

private:
  struct DrawEntry {
    Ref<Graphic> graphic;
    CanvasGroup::State group;
  };
  using DrawList = std::pair<Ref<Canvas>, std::vector<DrawEntry>>;

  // Every active canvas; the scenes are walked once per phase and the list handed on.
  static std::vector<Canvas*> AllCanvases(Engine& engine);
  // Those drawn on their own, in draw order.
  static std::vector<Canvas*> DrawOrder(std::vector<Canvas*> canvases);
  static void CollectGraphics(GameObject& object, const CanvasGroup::State& inherited, bool isCanvasRoot,
                              std::vector<DrawEntry>& entries);
  static std::vector<DrawList> BuildDrawLists(const std::vector<Canvas*>& drawOrder);
  std::vector<RaycastResult> Raycast(const std::vector<DrawList>& lists, Vector2 screenPoint) const;

  void ProcessPointer(const Input& input, const std::vector<Canvas*>& canvases);
  void UpdateHover(GameObject* over);
  void ProcessPress(GameObject* over);
  void ProcessDrag();
  void ProcessRelease(GameObject* over);

  Engine& _engine;
  Ref<UISystemLink> _link;
  IRenderer& _renderer;
  const Input* _input;
  TextureCache* _textures;
  std::optional<Rect> _safeAreaOverride;
  float _dragThreshold = DEFAULT_DRAG_THRESHOLD;

  std::set<std::string> _reportedTags;
  std::vector<DrawList> _drawLists;  // from this frame's layout, drawn in its render phase
  bool _laidOut = false;

  PointerEventData _pointer;
  std::vector<Ref<GameObject>> _hovered;  // objects that got enter and await exit
  Ref<GameObject> _lastPressed;           // for counting double clicks
};

}  // namespace engine
