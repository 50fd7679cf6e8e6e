#pragma once

#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DeviceProfile.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class Graphic;
class Input;
class RectTransform;
class IRenderer;
class MaterialRenderer;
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
  // The UI also asks the input for text entry while a text field has the focus.
  UISystem(Engine& engine, IRenderer& renderer, Input* input = nullptr, TextureCache* textures = nullptr);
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
  // Takes the safe area from a simulated device, scaled to whatever the output is (an explicit
  // override wins). Size the window or offscreen output to the device's ratio to see it whole.
  void SetSimulatedDevice(std::optional<DeviceProfile> device) { _simulatedDevice = std::move(device); }
  const std::optional<DeviceProfile>& simulatedDevice() const { return _simulatedDevice; }
  // Height / width of the safe area: what aspect bands are chosen by (0 without a size).
  float safeAreaAspectRatio() const;

  // ---- queries ----
  // Canvases drawn on their own, in draw order (sorting order, then hierarchy order).
  std::vector<Canvas*> Canvases() const;
  // Every graphic under a screen point that takes raycasts, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // A screen point in a rect's local space, through the camera of its canvas when it has one
  // (controls use it to read the pointer in canvas or world units); none when seen edge on.
  std::optional<Vector2> ScreenPointToLocal(const RectTransform& rect, Vector2 screenPoint) const;
  bool IsPointerOverUI() const { return _pointer.pointerCurrentRaycast.isValid(); }

  // Pass-throughs: deliver a submit or a click to the first handler up from the object.
  bool SendSubmit(GameObject* target);
  bool SendClick(GameObject* target);
  // A tap at a screen point as the pointer makes it, for scripted walks: the topmost graphic there
  // takes the click (up its hierarchy), with the point as the event's position.
  bool TapAt(Vector2 screenPoint);
  // A tap passed on from a surface lying over other controls (a scroll list's drag surface):
  // the surface stops taking hits, the first graphic under the point is found, and the tap goes
  // to it as a submit when it is a button (it acts as pressed) or as a click to any other click
  // handler; the surface takes hits again. Only the first hit counts, and only if it handles
  // clicks itself: a tap on a label does nothing, whatever lies below or above it. True when
  // something took it.
  bool PassTapThrough(Graphic* surface, Vector2 screenPoint);

  // How many graphics the last render phase drew and left out because they lay outside their
  // clip (for tests and benchmarks).
  int drawnGraphicCount() const { return _drawnCount; }
  int culledGraphicCount() const { return _culledCount; }
  // Draws the graphics that carry a material (and keeps their grey copies).
  MaterialRenderer& materials() { return *_materials; }

  const PointerEventData& pointerEventData() const { return _pointer; }
  // The frame's input (null when the UI runs without one) and the renderer that measures text.
  const Input* input() const { return _input; }
  IRenderer& renderer() const { return _renderer; }
  // Text entry on or off (the desktop's text input events, a phone's keyboard), through the input.
  void SetTextInputActive(bool active);
  float dragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

private:
  struct DrawEntry {
    Ref<Graphic> graphic;
    CanvasGroup::State group;
    int clip = -1;       // index into the list's clips; -1: not clipped
    bool drawn = true;   // false for a mask's hidden graphic, which still takes hits
  };
  // A clip made by a clipper (RectMask, Mask) for everything below it.
  struct ClipNode {
    Rect rect;           // screen pixels, intersected with every clip above
    Ref<Component> clipper;
    int parent = -1;
  };
  struct DrawList {
    Ref<Canvas> canvas;
    std::vector<DrawEntry> entries;
    std::vector<ClipNode> clips;
  };

  // Every active canvas; the scenes are walked once per phase and the list handed on.
  std::vector<Canvas*> AllCanvases(Engine& engine) const;
  // What the UI needs to know of a component's type, found once per type: the walks below run
  // over every object several times a frame, and repeated casts were most of their cost.
  enum Kind : unsigned { GRAPHIC = 1, CANVAS = 2, GROUP = 4, CLIPPER = 8, MASK = 16, LAYOUT = 32 };
  unsigned KindOf(const Component& component) const;
  // Active and enabled components of a kind in the active, then the persistent scene, depth-first.
  std::vector<Component*> FindOfKind(Engine& engine, unsigned kind) const;
  void FindOfKind(GameObject& object, unsigned kind, std::vector<Component*>& out) const;
  // Those drawn on their own, in draw order.
  static std::vector<Canvas*> DrawOrder(std::vector<Canvas*> canvases);
  void CollectGraphics(GameObject& object, const CanvasGroup::State& inherited, bool isCanvasRoot, int clip,
                       float screenHeight, DrawList& list) const;
  std::vector<DrawList> BuildDrawLists(const std::vector<Canvas*>& drawOrder) const;
  // Whether a point passes every clip from clip up.
  static bool PassesClips(const DrawList& list, int clip, Vector2 screenPoint, float screenHeight);
  std::vector<RaycastResult> Raycast(const std::vector<DrawList>& lists, Vector2 screenPoint) const;

  void ProcessPointer(const Input& input, const std::vector<Canvas*>& canvases);
  void UpdateHover(GameObject* over);
  void ProcessPress(GameObject* over);
  void ProcessDrag();
  void ProcessRelease(GameObject* over);

  Engine& _engine;
  Ref<UISystemLink> _link;
  IRenderer& _renderer;
  Input* _input;
  TextureCache* _textures;
  std::optional<Rect> _safeAreaOverride;
  std::optional<DeviceProfile> _simulatedDevice;
  float _dragThreshold = DEFAULT_DRAG_THRESHOLD;

  std::set<std::string> _reportedTags;
  std::unique_ptr<MaterialRenderer> _materials;
  mutable std::unordered_map<const std::type_info*, unsigned> _kinds;
  std::vector<DrawList> _drawLists;  // from this frame's layout, drawn in its render phase
  bool _laidOut = false;
  int _drawnCount = 0;
  int _culledCount = 0;

  PointerEventData _pointer;
  std::vector<Ref<GameObject>> _hovered;  // objects that got enter and await exit
  Ref<GameObject> _lastPressed;           // for counting double clicks
};

}  // namespace engine
