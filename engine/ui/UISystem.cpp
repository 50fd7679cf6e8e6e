/*
 * Runs the input, layout and drawing phases of the UI for the canvases of the active and the
 * persistent scene. OnLayout sizes the canvases, lets self-placing rects settle and flattens each
 * separately drawn canvas into a DrawList of graphics with their group state and clip. OnRender
 * walks those lists, while OnInput builds its own for the hit test. Pointer handling works on the
 * shared _pointer record, which carries press, drag and hover state from one frame to the next.
 * List entries can lose their graphic in between, so each is checked for null before use.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/MappedRenderer.h"
#include "engine/render/MaterialRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IClipper.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIContext.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystemLink.h"

namespace engine {

namespace {

// Two presses on the same object closer together than this count as one multiple click.
constexpr double DOUBLE_CLICK_SECONDS = 0.3;
}  // namespace

UISystem::UISystem(Engine& engine, IRenderer& renderer, Input* input, TextureCache* textures)
    : _engine(engine), _renderer(renderer), _input(input), _textures(textures),
      _materials(std::make_unique<MaterialRenderer>()) {
  _engine.AddSystem(*this);
  // The link object sits in the persistent scene, where For looks when a component asks for its UI
  // system.
  GameObject* object = _engine.scenes().persistentScene().CreateGameObject("UISystem");
  UISystemLink* link = object->AddComponent<UISystemLink>();
  link->SetSystem(this);
  _link = link;
}

UISystem::~UISystem() {
  _engine.RemoveSystem(*this);
  // The link can already be gone, if its object was destroyed first. Otherwise it is cleared
  // before the object is destroyed, so For does not return this system during the rest of the
  // frame.
  if (UISystemLink* link = _link.get()) {
    link->SetSystem(nullptr);  // the object itself goes at the end of the frame
    GameObject::Destroy(&link->gameObject());
  }
}

UISystem* UISystem::For(Engine& engine) {
  // Only root objects are searched, which is enough because the constructor creates the link on
  // one. A link without a system is passed over, so another system's link can still be found.
  for (const auto& root : engine.scenes().persistentScene().roots()) {
    if (root->IsDestroyed()) continue;
    for (const auto& component : root->components()) {
      const auto* link = dynamic_cast<const UISystemLink*>(component.get());
      if (link != nullptr && link->system() != nullptr) return link->system();
    }
  }
  return nullptr;
}

UISystem* UISystem::For(const Component& component) { return For(component.engine()); }

void UISystem::SetTextInputActive(bool active) {
  if (_input != nullptr) _input->SetTextInputActive(active);
}

Vector2 UISystem::screenSize() const { return _renderer.OutputSize(); }

Rect UISystem::safeArea() const {
  // An explicit override wins over the simulated device, and without either the whole output is
  // safe.
  if (_safeAreaOverride) return *_safeAreaOverride;
  const Vector2 size = screenSize();
  if (_simulatedDevice) return _simulatedDevice->SafeAreaOn(size);
  return Rect{0.0f, 0.0f, size.x, size.y};
}

float UISystem::safeAreaAspectRatio() const {
  const Rect safe = safeArea();
  // Height over width: 1080 by 1920 gives about 1.78. An area without width gives 0 instead of a
  // division by zero.
  return safe.width > 0.0f ? safe.height / safe.width : 0.0f;
}

// ---- canvases and graphics ---------------------------------------------------------------

unsigned UISystem::KindOf(const Component& component) const {
  const std::type_info* type = &typeid(component);
  // The casts below run once per concrete type; later components of that type take the cached
  // bits. This works because what a type derives from cannot change at run time. One type can
  // carry several bits, as a Mask that is also a clipper does.
  if (const auto it = _kinds.find(type); it != _kinds.end()) return it->second;
  unsigned kind = 0;
  if (dynamic_cast<const Graphic*>(&component) != nullptr) kind |= GRAPHIC;
  if (dynamic_cast<const Canvas*>(&component) != nullptr) kind |= CANVAS;
  if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) kind |= GROUP;
  if (dynamic_cast<const IClipper*>(&component) != nullptr) kind |= CLIPPER;
  if (dynamic_cast<const Mask*>(&component) != nullptr) kind |= MASK;
  if (dynamic_cast<const ILayoutController*>(&component) != nullptr) kind |= LAYOUT;
  _kinds.emplace(type, kind);
  return kind;
}

void UISystem::FindOfKind(GameObject& object, unsigned kind, std::vector<Component*>& out) const {
  // An inactive or destroyed object ends the search for its whole subtree, whereas a disabled
  // component further down only leaves out itself.
  if (object.IsDestroyed() || !object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    // An object's own components are added before those of its children. OnLayout relies on this
    // to place parents first.
    if ((KindOf(*c) & kind) != 0 && c->isActiveAndEnabled()) out.push_back(c.get());
  }
  for (const auto& child : object.children()) FindOfKind(*child, kind, out);
}

std::vector<Component*> UISystem::FindOfKind(Engine& engine, unsigned kind) const {
  std::vector<Component*> found;
  SceneManager& scenes = engine.scenes();
  for (const auto& root : scenes.activeScene().roots()) FindOfKind(*root, kind, found);
  // The persistent scene can itself be the active one, and searching it twice would list its
  // components twice.
  if (&scenes.persistentScene() != &scenes.activeScene()) {
    for (const auto& root : scenes.persistentScene().roots()) FindOfKind(*root, kind, found);
  }
  return found;
}

std::vector<Canvas*> UISystem::AllCanvases(Engine& engine) const {
  std::vector<Canvas*> canvases;
  // The CANVAS bit was set by a dynamic_cast, so the static_cast is valid here.
  for (Component* c : FindOfKind(engine, CANVAS)) canvases.push_back(static_cast<Canvas*>(c));
  return canvases;
}

std::vector<Canvas*> UISystem::DrawOrder(std::vector<Canvas*> canvases) {
  std::erase_if(canvases, [](const Canvas* c) { return !c->drawsSeparately(); });
  // The sort must be stable: canvases with equal sortingOrder keep the order they were found in.
  // Orders 5, 0, 5 become 0, the first 5, the second 5, so the later one is drawn on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return canvases;
}

std::vector<Canvas*> UISystem::Canvases() const { return DrawOrder(AllCanvases(_engine)); }

void UISystem::CollectGraphics(GameObject& object, const CanvasGroup::State& inherited, bool isCanvasRoot, int clip,
                               float screenHeight, DrawList& list) const {
  if (object.IsDestroyed() || !object.activeInHierarchy()) return;
  // One look at the components: a nested canvas with its own sorting is drawn on its own, not as
  // part of this one; groups combine as CanvasGroup::Combine does.
  unsigned kinds = 0;
  CanvasGroup::State own;
  bool ignoreParents = false;
  for (const auto& c : object.components()) {
    if (c->IsDestroyed()) continue;
    const unsigned kind = KindOf(*c);
    kinds |= kind;
    // Returns before an entry or clip is added, so the nested canvas and all below it stay out of
    // this list. The root is exempt, or a canvas that overrides sorting would shut itself out of
    // its own list.
    if ((kind & CANVAS) != 0 && !isCanvasRoot) {
      const auto* nested = static_cast<const Canvas*>(c.get());
      if (nested->enabled() && nested->overrideSorting()) return;
    }
    if ((kind & GROUP) != 0) {
      const auto* group = static_cast<const CanvasGroup*>(c.get());
      if (!group->enabled()) continue;
      // Several groups on one object multiply their alpha, and each must agree for the object to
      // stay interactable or to block raycasts. A single group with ignoreParentGroups cuts the
      // object off from the inherited state.
      own.alpha *= group->alpha();
      own.interactable = own.interactable && group->interactable();
      own.blocksRaycasts = own.blocksRaycasts && group->blocksRaycasts();
      ignoreParents = ignoreParents || group->ignoreParentGroups();
    }
  }
  const CanvasGroup::State state =
      ignoreParents ? own
                    : CanvasGroup::State{own.alpha * inherited.alpha, own.interactable && inherited.interactable,
                                         own.blocksRaycasts && inherited.blocksRaycasts};
  // The object's own graphics use clip, the one from above, and only its children use childClip. A
  // clipper therefore does not cut the graphic beside it.
  int childClip = clip;
  if ((kinds & (GRAPHIC | CLIPPER)) != 0) {
    const Mask* mask = nullptr;
    for (const auto& c : object.components()) {
      Component* component = c.get();
      const unsigned kind = KindOf(*component);
      if ((kind & GRAPHIC) != 0) {
        auto* graphic = static_cast<Graphic*>(component);
        if (graphic->isActiveAndEnabled()) list.entries.push_back(DrawEntry{graphic, state, clip, true});
      }
      if ((kind & CLIPPER) == 0 || !component->isActiveAndEnabled()) continue;
      if ((kind & MASK) != 0) mask = static_cast<const Mask*>(component);
      if (const std::optional<Rect> rect = dynamic_cast<IClipper*>(component)->ClipRect(screenHeight)) {
        // A node's rect already includes its parents' clips, so drawing has to push just this one.
        // A clip from 50 to 150 inside one from 0 to 100 leaves 50 to 100. Parents are named by
        // index because the vector may move as it grows.
        const Rect effective =
            childClip >= 0 ? Rect::Intersection(list.clips[static_cast<std::size_t>(childClip)].rect, *rect) : *rect;
        list.clips.push_back(ClipNode{effective, component, childClip});
        childClip = static_cast<int>(list.clips.size()) - 1;
      }
    }
    // A hidden mask graphic stays in the list with drawn switched off: OnRender skips it, but
    // Raycast does not look at that flag, so the graphic can still be hit.
    if (mask != nullptr && !mask->showMaskGraphic()) {
      if (const Graphic* shape = mask->graphic()) {
        for (auto& entry : list.entries) {
          if (entry.graphic.get() == shape) entry.drawn = false;
        }
      }
    }
  }
  // Children come after their parent's graphics, so they are drawn over them and hit before them.
  for (const auto& child : object.children()) CollectGraphics(*child, state, false, childClip, screenHeight, list);
}

std::vector<UISystem::DrawList> UISystem::BuildDrawLists(const std::vector<Canvas*>& drawOrder) const {
  std::vector<DrawList> lists;
  lists.reserve(drawOrder.size());
  const float h = screenSize().y;
  for (Canvas* canvas : drawOrder) {
    GameObject& root = canvas->gameObject();
    // A nested canvas starts its own list, so the groups above it are gathered here. Its clip
    // starts at -1, which means that clips of its ancestors do not reach it.
    const CanvasGroup::State above =
        root.parent() != nullptr ? CanvasGroup::StateOf(*root.parent()) : CanvasGroup::State{};
    DrawList list;
    list.canvas = canvas;
    CollectGraphics(root, above, true, -1, h, list);
    lists.push_back(std::move(list));
  }
  return lists;
}

bool UISystem::PassesClips(const DrawList& list, int clip, Vector2 screenPoint, float screenHeight) {
  // Goes from the innermost clip outwards. The innermost rect already contains the intersection,
  // but each clipper on the way also has to allow the hit through AllowsHit, which the rect alone
  // cannot answer. An index of -1 ends the walk, and a graphic without a clip passes at once.
  for (int at = clip; at >= 0; at = list.clips[static_cast<std::size_t>(at)].parent) {
    const ClipNode& node = list.clips[static_cast<std::size_t>(at)];
    if (node.rect.width <= 0.0f || node.rect.height <= 0.0f || !node.rect.Contains(screenPoint)) return false;
    const auto* clipper = dynamic_cast<const IClipper*>(node.clipper.get());
    if (clipper != nullptr && !clipper->AllowsHit(screenPoint, screenHeight)) return false;
  }
  return true;
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 screenPoint) const {
  return Raycast(BuildDrawLists(Canvases()), screenPoint);
}

std::vector<RaycastResult> UISystem::Raycast(const std::vector<DrawList>& lists, Vector2 screenPoint) const {
  std::vector<RaycastResult> hits;
  const float h = screenSize().y;
  // Canvases and entries are stored in draw order, so walking both backwards puts the topmost hit
  // first. Callers rely on this when they take hits.front().
  for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
    Canvas* canvas = list->canvas.get();
    if (canvas == nullptr) continue;
    // A camera-space canvas is hit where its camera shows it: test in its overlay picture.
    const auto mapping = canvas->CameraMapping();
    const Vector2 point = mapping ? mapping->Invert(screenPoint) : screenPoint;
    for (auto entry = list->entries.rbegin(); entry != list->entries.rend(); ++entry) {
      Graphic* graphic = entry->graphic.get();
      if (graphic == nullptr || !graphic->raycastTarget() || !entry->group.blocksRaycasts) continue;
      if (!PassesClips(*list, entry->clip, point, h)) continue;
      if (!graphic->Raycast(point, h)) continue;
      RaycastResult hit;
      hit.gameObject = &graphic->gameObject();
      hit.graphic = graphic;
      hit.canvas = canvas;
      hit.screenPosition = screenPoint;
      hit.sortingOrder = canvas->sortingOrder();
      hit.index = static_cast<int>(hits.size());
      hits.push_back(hit);
    }
  }
  return hits;
}

// ---- frame phases ------------------------------------------------------------------------

void UISystem::OnLayout(Engine& engine) {
  const Vector2 screen = screenSize();
  const std::vector<Canvas*> canvases = AllCanvases(engine);
  // The order of steps matters. Canvases take their size from the screen, self-placing rects are
  // then laid out inside them, and BuildDrawLists reads clip rects, which are right only once both
  // have settled.
  for (Canvas* canvas : canvases) canvas->ApplyScreen(screen);
  // Self-placing rects (safe area, aspect fitters), parents first as found depth-first.
  for (Component* c : FindOfKind(engine, LAYOUT)) {
    if (auto* controller = dynamic_cast<ILayoutController*>(c)) controller->ApplyLayout(*this);
  }
  _drawLists = BuildDrawLists(DrawOrder(canvases));
  UIContext context{_renderer, _textures, screen, 1.0f, &_reportedTags};
  for (auto& list : _drawLists) {
    for (auto& entry : list.entries) {
      if (Graphic* graphic = entry.graphic.get()) {
        // One context is shared by all the graphics, so the group's alpha has to be set again
        // before each call.
        context.groupAlpha = entry.group.alpha;
        graphic->UpdateLayout(context);
      }
    }
  }
  _laidOut = true;
}

void UISystem::OnRender(Engine&) {
  // Without a layout phase since the last render, the lists are built here, but UpdateLayout is
  // not called on the graphics. Text covers its first appearance by laying itself out in Draw.
  if (!_laidOut) _drawLists = BuildDrawLists(Canvases());
  const Vector2 screen = screenSize();
  const float h = screen.y;
  _drawnCount = 0;
  _culledCount = 0;
  for (auto& list : _drawLists) {
    Canvas* canvas = list.canvas.get();
    if (canvas == nullptr) continue;
    // Camera-space canvases draw their overlay picture moved to where their camera shows it.
    std::optional<MappedRenderer> mapped;
    if (const auto mapping = canvas->CameraMapping()) mapped.emplace(_renderer, *mapping);
    // target may refer to mapped, which therefore has to live until the last PopClip for this
    // canvas.
    IRenderer& target = mapped ? static_cast<IRenderer&>(*mapped) : _renderer;
    UIContext context{target, _textures, screen, 1.0f, &_reportedTags, _materials.get(), _engine.time().unscaledTime()};
    int pushed = -1;
    for (auto& entry : list.entries) {
      Graphic* graphic = entry.graphic.get();
      // A fully faded group draws nothing; it is how panels are hidden.
      if (graphic == nullptr || !entry.drawn || !graphic->isActiveAndEnabled() || entry.group.alpha <= 0.0f) continue;
      if (entry.clip >= 0) {
        const Rect& clip = list.clips[static_cast<std::size_t>(entry.clip)].rect;
        // Wholly outside its clip: not drawn at all (long lists draw only their visible rows).
        if (clip.width <= 0.0f || clip.height <= 0.0f || !clip.Overlaps(UIGeometry::BoundsOf(graphic->ScreenCorners(h)))) {
          ++_culledCount;
          continue;
        }
      }
      // Neighbouring entries with the same clip share one push, and at most one clip is pushed at
      // a time. Entries skipped above do not touch the clip. The pop after the loop balances the
      // last push, so no clip leaks into the next canvas.
      if (entry.clip != pushed) {
        if (pushed >= 0) target.PopClip();
        if (entry.clip >= 0) target.PushClip(list.clips[static_cast<std::size_t>(entry.clip)].rect);
        pushed = entry.clip;
      }
      context.groupAlpha = entry.group.alpha;
      graphic->Draw(context);
      ++_drawnCount;
    }
    if (pushed >= 0) target.PopClip();
  }
  // Makes the next OnRender build new lists unless an OnLayout comes first.
  _laidOut = false;
}

std::optional<Vector2> UISystem::ScreenPointToLocal(const RectTransform& rect, Vector2 screenPoint) const {
  if (const auto* canvas = rect.gameObject().GetComponentInParent<Canvas>()) {
    // As in Raycast, a point over a camera-space canvas is first moved back into the overlay
    // picture, because the canvas's rects are laid out there.
    if (const auto mapping = canvas->CameraMapping()) screenPoint = mapping->Invert(screenPoint);
  }
  return UIGeometry::ScreenPointToLocalPoint(rect, screenPoint, screenSize().y);
}

void UISystem::OnInput(Engine& engine) {
  // Without an input no pointer is followed, but TapAt, SendClick and SendSubmit can still be
  // called directly.
  if (_input == nullptr) return;
  // Canvases made since the last layout (or the screen resized) must be in place before the hit test.
  const Vector2 screen = screenSize();
  const std::vector<Canvas*> canvases = AllCanvases(engine);
  for (Canvas* canvas : canvases) canvas->ApplyScreen(screen);
  ProcessPointer(*_input, canvases);
}

// ---- pointer events ----------------------------------------------------------------------

void UISystem::ProcessPointer(const Input& input, const std::vector<Canvas*>& canvases) {
  const Vector2 position = input.pointerPosition();
  // Has to be taken before the new position replaces the old one.
  _pointer.delta = position - _pointer.position;
  _pointer.position = position;
  _pointer.used = false;

  const bool tracking = input.pointerPresent() || input.pointerHeld() || input.pointerDown() || input.pointerUp();
  std::vector<RaycastResult> hits;
  // The lists are built anew, because those of the last layout lack objects created since then.
  if (tracking) hits = Raycast(BuildDrawLists(DrawOrder(canvases)), position);
  _pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = _pointer.pointerCurrentRaycast.gameObject.get();

  // Hover comes first, so an object is entered before it is pressed. The press sets the targets
  // that drag and release read. The drag step also runs in the frame of the release, so the last
  // movement is delivered before OnEndDrag.
  UpdateHover(over);
  if (input.pointerDown()) ProcessPress(over);
  if (input.pointerHeld() || input.pointerUp()) ProcessDrag();
  if (input.pointerUp()) ProcessRelease(over);
  // A pointer that is gone once released, such as a finger, has to leave everything it was over.
  if (!input.pointerPresent() && !input.pointerHeld()) UpdateHover(nullptr);
}

void UISystem::UpdateHover(GameObject* over) {
  // Objects switched off while hovered lose their hover without an exit (their handlers cannot
  // run), so they are entered again when they come back under the pointer.
  std::erase_if(_hovered, [](const Ref<GameObject>& r) { return !r || !r->activeInHierarchy(); });
  if (GameObject* entered = _pointer.pointerEnter.get(); entered != nullptr && !entered->activeInHierarchy()) {
    _pointer.pointerEnter = nullptr;
  }
  GameObject* previous = _pointer.pointerEnter.get();
  // A null over does not return early even when pointerEnter is null as well: the innermost object
  // may just have been switched off while its ancestors are still in _hovered and need their exit.
  if (over != nullptr && over == previous) return;

  // Objects still under the pointer keep their hover; the rest get exit, the new ones enter.
  std::vector<GameObject*> chain;
  for (GameObject* o = over; o != nullptr; o = o->parent()) chain.push_back(o);
  auto inChain = [&](GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };

  // Moving from button A to button B inside a root panel P gives the chain B, P. A gets an exit, P
  // stays without an event, B is entered, and _hovered goes from P, A to P, B.
  std::vector<Ref<GameObject>> stay;
  // The loops below walk a copy, so a change to _hovered caused by an exit handler does not upset
  // them.
  const auto hovered = _hovered;
  for (const auto& ref : hovered) {
    if (GameObject* o = ref.get(); o != nullptr && inChain(o)) stay.push_back(ref);
  }
  // Innermost first, the way the pointer leaves nested rects.
  for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
    GameObject* o = it->get();
    if (o == nullptr || inChain(o)) continue;
    UIEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
  }
  std::vector<Ref<GameObject>> entered;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* o = *it;
    const bool already = std::any_of(stay.begin(), stay.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
    if (already) continue;
    entered.emplace_back(o);
  }
  // Updated after the exits and before the enters: exit handlers still see the old pointerEnter,
  // enter handlers the new one.
  _hovered = stay;
  _pointer.pointerEnter = over;
  // Outermost first, the way the pointer crosses into nested rects.
  for (const auto& ref : entered) {
    GameObject* o = ref.get();
    if (o == nullptr) continue;
    // Recorded just before its handlers run; an object that has gone by then is skipped and not
    // recorded.
    _hovered.push_back(ref);
    UIEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
  }
}

void UISystem::ProcessPress(GameObject* over) {
  _pointer.eligibleForClick = true;
  _pointer.dragging = false;
  // The movement that brought the pointer here is not part of the new gesture.
  _pointer.delta = Vector2{};
  _pointer.pressPosition = _pointer.position;
  _pointer.pointerPressRaycast = _pointer.pointerCurrentRaycast;
  _pointer.rawPointerPress = over;

  GameObject* pressed =
      UIEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
  // Something that only handles clicks still becomes the press target.
  if (pressed == nullptr) pressed = UIEvents::GetEventHandler<IPointerClickHandler>(over);

  const double now = _engine.time().unscaledTime();
  // Measured from press to press, not from release. Presses on one object at 10.0, 10.2 and 10.6
  // seconds count 1, 2 and 1, because the last gap of 0.4 is too long.
  if (pressed != nullptr && pressed == _lastPressed.get() && now - _pointer.clickTime < DOUBLE_CLICK_SECONDS) {
    ++_pointer.clickCount;
  } else {
    _pointer.clickCount = 1;
  }
  _pointer.clickTime = now;
  _pointer.pointerPress = pressed;
  // Kept apart from pointerPress, which is cleared on release, so that the next press can still be
  // compared with this one.
  _lastPressed = pressed;
  // Looked up independently of the press target: a press on a button in a scrolling list can have
  // the button as pointerPress and the list as pointerDrag.
  _pointer.pointerDrag = UIEvents::GetEventHandler<IDragHandler>(over);
}

void UISystem::ProcessDrag() {
  GameObject* drag = _pointer.pointerDrag.get();
  if (drag == nullptr) return;
  if (!_pointer.dragging) {
    // Small movements below the threshold leave the press a click. The distance is taken from the
    // press position, so slow movement adds up over several frames.
    if (Vector2::Distance(_pointer.position, _pointer.pressPosition) < _dragThreshold) return;
    _pointer.dragging = true;
    // From here on the release no longer clicks, even if the pointer returns to where it was
    // pressed.
    _pointer.eligibleForClick = false;
    UIEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
    // A press on something else than the dragged object ends here (a button inside a list).
    GameObject* press = _pointer.pointerPress.get();
    if (press != nullptr && press != drag) {
      UIEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
      _pointer.pointerPress = nullptr;
    }
    // The first OnDrag gets the whole way from the press, so the movement held back by the
    // threshold is not lost. With a threshold of 10, moves of 6 and then 6 begin the drag in the
    // second frame with a delta of 12.
    _pointer.delta = _pointer.position - _pointer.pressPosition;
  }
  // Read again, because the handlers called above may have destroyed the dragged object or cleared
  // pointerDrag.
  drag = _pointer.pointerDrag.get();
  // A pointer held still sends no OnDrag, though the drag stays open.
  if (drag != nullptr && _pointer.delta.sqrMagnitude() > 0.0f) {
    UIEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_pointer); });
  }
}

void UISystem::ProcessRelease(GameObject* over) {
  GameObject* press = _pointer.pointerPress.get();
  // The up event goes to the pressed object even when the pointer has left it. When a drag has
  // already ended the press, press is null and Execute does nothing.
  UIEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
  // A click needs the release over the object that was pressed, and no drag in between.
  GameObject* clickTarget = UIEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again, since the up handler may have removed the object.
  press = _pointer.pointerPress.get();
  if (press != nullptr && press == clickTarget && _pointer.eligibleForClick) {
    UIEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
  }
  // The drop target under the pointer is told before the dragged object, so OnEndDrag runs when
  // the drop has been dealt with. Both handlers still see dragging as true.
  if (_pointer.dragging) {
    UIEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(_pointer); });
    GameObject* drag = _pointer.pointerDrag.get();
    UIEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
  }
  // Ends the gesture. clickCount, clickTime and pointerEnter are left alone, because the next
  // press and the hover tracking need them.
  _pointer.eligibleForClick = false;
  _pointer.dragging = false;
  _pointer.pointerDrag = nullptr;
  _pointer.rawPointerPress = nullptr;
  _pointer.pointerPress = nullptr;
}

bool UISystem::SendSubmit(GameObject* target) {
  // True means that the target or an ancestor has a handler, not that it acted: Toggle, for one,
  // ignores a submit while it is not interactable.
  return UIEvents::ExecuteHierarchy<ISubmitHandler>(target, [&](ISubmitHandler& h) { h.OnSubmit(_pointer); }) != nullptr;
}

bool UISystem::PassTapThrough(Graphic* surface, Vector2 screenPoint) {
  const bool wasTarget = surface != nullptr && surface->raycastTarget();
  // Takes the surface out of the hit test for this one raycast. The old flag is put back before
  // any handler runs and also when nothing is hit, so a surface that was no target before does not
  // become one.
  if (surface != nullptr) surface->SetRaycastTarget(false);
  const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
  if (surface != nullptr) surface->SetRaycastTarget(wasTarget);
  if (hits.empty()) return false;
  // The hit itself must take clicks: a label on a button does not pass the tap to it.
  GameObject* first = hits.front().gameObject.get();
  if (!UIEvents::CanHandle<IPointerClickHandler>(first)) return false;
  // A button is triggered through its submit handler; other objects get a click that carries the
  // current _pointer data.
  if (first->GetComponent<Button>() != nullptr) {
    return UIEvents::Execute<ISubmitHandler>(first, [&](ISubmitHandler& h) { h.OnSubmit(_pointer); });
  }
  return UIEvents::Execute<IPointerClickHandler>(first, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
}

bool UISystem::SendClick(GameObject* target) {
  // Needs no position or hit test, so the target is clicked even when something covers it.
  // Handlers receive _pointer as it stands.
  return UIEvents::ExecuteHierarchy<IPointerClickHandler>(
             target, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); }) != nullptr;
}

bool UISystem::TapAt(Vector2 screenPoint) {
  const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
  // Only the topmost hit and its ancestors are asked for a click handler. If none has one, the tap
  // ends there and does not reach what lies below.
  if (hits.empty()) return false;
  // Works on a copy, so a tap made from code does not disturb a press or drag of the real pointer.
  // Only the click is sent, without down or up events.
  PointerEventData tap = _pointer;
  tap.position = screenPoint;
  tap.pressPosition = screenPoint;
  tap.dragging = false;
  tap.pointerCurrentRaycast = hits.front();
  tap.pointerPressRaycast = hits.front();
  return UIEvents::ExecuteHierarchy<IPointerClickHandler>(
             hits.front().gameObject.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(tap); }) != nullptr;
}

}  // namespace engine
