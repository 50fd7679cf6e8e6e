/*
 * Keeps the object tree: ownership, active state, reparenting, destruction and copying. An object
 * is owned by exactly one list, its parent's _children or its scene's _roots, and _parent tells
 * which, so the list and _parent have to change together. Operations that change whether objects
 * run first bring the flags of the whole subtree up to date and then let the engine's
 * ReconcileTree call the hooks. Destroying marks the subtree at once and leaves the freeing to the
 * engine, while copying builds an inactive tree and activates it last.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/log/TypeName.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Key, Scene& scene, std::string name, bool rect)
    : _scene(&scene),
      _name(std::move(name)),
      _transform(rect ? std::make_unique<RectTransform>(*this) : std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() {
  // Children first, then components, then the transform, so nothing outlives what it points at.
  _children.clear();
  _components.clear();
}

Engine& GameObject::engine() const { return _scene->engine(); }

RectTransform& GameObject::EnsureRectTransform() {
  if (RectTransform* rect = _transform->asRect()) return *rect;
  auto rect = std::make_unique<RectTransform>(*this);
  rect->CopyLocalValuesFrom(*_transform);
  RectTransform& result = *rect;
  // This frees the old transform, so a reference to it taken before the call must not be used
  // afterwards.
  _transform = std::move(rect);
  // The new transform starts dirty, which would stop the walk: mark the children directly.
  for (auto& child : _children) child->transform().MarkDirty();
  return result;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->_parent != nullptr) o = o->_parent;
  return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = _parent; o != nullptr; o = o->_parent) {
    if (o == ancestor) return true;
  }
  return false;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  // Each pass takes one name off the path: "a/b" looks for "a" with "b" left over, then for "b"
  // with nothing left. Only the first living child of a given name is followed, so a second "a"
  // that does hold a "b" is not tried. An empty path gives null, not this object.
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : current->_children) {
      if (!child->IsDestroyed() && child->_name == part) {
        next = child.get();
        break;
      }
    }
    current = next;
  }
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
  return _parent != nullptr ? _parent->_children : _scene->_roots;
}

int GameObject::siblingIndex() const {
  const auto& list = const_cast<GameObject*>(this)->SiblingList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  const int current = siblingIndex();
  if (current < 0 || list.empty()) return;
  const int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (target == current) return;
  auto begin = list.begin();
  // Rotating moves one entry and keeps the order of the others. In A B C D, moving D from 3 to 1
  // rotates the range B C D into D B C, giving A D B C; moving A from 0 to 2 gives B C A D.
  if (target < current) {
    std::rotate(begin + target, begin + current, begin + current + 1);
  } else {
    std::rotate(begin + current, begin + current + 1, begin + target + 1);
  }
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

// Hands ownership to the caller and leaves _parent as it was: the caller either sets it anew, as
// SetParent does, or lets the object die. Null when the list does not hold this object.
std::unique_ptr<GameObject> GameObject::DetachFromSiblings() {
  auto& list = SiblingList();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void GameObject::SetSceneRecursive(Scene& scene) {
  _scene = &scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (IsDestroyed()) {
    // It goes with the subtree it was destroyed in; moved out, it would never be freed.
    spdlog::warn("\"{}\" not moved: it is destroyed", _name);
    return false;
  }
  if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
    spdlog::error("\"{}\" cannot become a child of itself or of its own descendant", _name);
    return false;
  }
  if (parent != nullptr && parent->IsDestroyed()) {
    spdlog::warn("\"{}\" not moved under \"{}\": that object is destroyed", _name, parent->_name);
    return false;
  }
  if (parent == _parent) return true;
  // The world matrix and the running state must be read before the move, since both depend on the
  // old parent. A null parent makes the object a root of the scene it is already in.
  const Matrix world = _transform->localToWorldMatrix();
  const bool wasRunning = _activeInHierarchy && _scene->isLoaded();
  Scene& target = parent != nullptr ? *parent->_scene : *_scene;

  // Detaching finds the list through _parent, so _parent may only change after this.
  std::unique_ptr<GameObject> self = DetachFromSiblings();
  if (parent != nullptr) {
    parent->_children.push_back(std::move(self));
  } else {
    target._roots.push_back(std::move(self));
  }
  _parent = parent;
  if (&target != _scene) SetSceneRecursive(target);

  if (worldPositionStays) {
    _transform->SetWorldMatrix(world);
  } else {
    _transform->MarkDirty();
  }

  UpdateActiveInHierarchy(parent == nullptr || parent->_activeInHierarchy);
  const bool runs = _activeInHierarchy && _scene->isLoaded();
  // Also needed when the object ran before and no longer does, so that its components get
  // OnDisable and their routines stop. Between two running places, components already enabled get
  // no hooks.
  if (runs || wasRunning) engine().ReconcileTree(*this);
  return true;
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool active = _activeSelf && parentActive;
  // Children depend on this object only through this flag, so if it does not change the subtree is
  // already right and the walk can stop.
  if (active == _activeInHierarchy) return;
  _activeInHierarchy = active;
  for (auto& child : _children) child->UpdateActiveInHierarchy(active);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  const bool before = _activeInHierarchy;
  // Flags of the whole subtree first, so hooks see a consistent hierarchy.
  UpdateActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
  if (before == _activeInHierarchy || IsDestroyed()) return;
  engine().ReconcileTree(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set and the component stored before anything wakes, because Awake may use
  // gameObject() or look the component up on its object.
  c._gameObject = this;
  _components.push_back(std::move(component));
  if (IsDestroyed()) {
    c.MarkDestroyed();
    c._onDestroyCalled = true;  // never woke; nothing to call
    return;
  }
  if (_activeInHierarchy && _scene->isLoaded()) engine().WakeComponent(c);
}

void GameObject::MarkDestroyedRecursive() {
  MarkDestroyed();
  for (auto& c : _components) c->MarkDestroyed();
  for (auto& child : _children) child->MarkDestroyedRecursive();
}

void GameObject::Destroy(GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  object->MarkDestroyedRecursive();
  // Marking comes first: from here on IsDestroyed() is true for the whole subtree and a second
  // Destroy returns early, so nothing is queued twice.
  object->engine().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (component == nullptr || component->IsDestroyed()) return;
  component->MarkDestroyed();
  component->engine().QueueDestroy(*component);
}

void GameObject::Destroy(GameObject* object, double delaySeconds) {
  if (object == nullptr || object->IsDestroyed()) return;
  // Written as a negation so that NaN, like zero and negative delays, takes the immediate path.
  if (!(delaySeconds > 0.0)) {
    Destroy(object);
    return;
  }
  // The object is not marked yet and goes on running until the delay has passed.
  object->engine().QueueDelayedDestroy(*object, delaySeconds);
}

void GameObject::Destroy(Component* component, double delaySeconds) {
  if (component == nullptr || component->IsDestroyed()) return;
  if (!(delaySeconds > 0.0)) {
    Destroy(component);
    return;
  }
  component->engine().QueueDelayedDestroy(*component, delaySeconds);
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  return InstantiateIn(original, parent, parent != nullptr ? parent->scene() : original.scene());
}

GameObject* GameObject::Instantiate(const GameObject& original, Scene& scene) {
  return InstantiateIn(original, nullptr, scene);
}

GameObject* GameObject::InstantiateIn(const GameObject& original, GameObject* parent, Scene& scene) {
  if (original.IsDestroyed()) {
    spdlog::error("\"{}\" not copied: it is destroyed", original._name);
    return nullptr;
  }
  if (parent != nullptr && parent->IsDestroyed()) {
    spdlog::error("\"{}\" not copied under \"{}\": that object is destroyed", original._name, parent->_name);
    return nullptr;
  }
  const bool rect = original.rectTransform() != nullptr;
  GameObject* copy = rect ? scene.CreateUIObject(original._name, parent) : scene.CreateGameObject(original._name, parent);
  // Nothing wakes until every reference points into the copy.
  copy->SetActive(false);
  CloneMap map;
  std::vector<Component*> copies;
  CopyInto(original, *copy, map, copies);
  for (Component* component : copies) component->RemapReferences(map);
  // If the original is itself active, this sets the flags of the whole copy and then wakes it,
  // provided its parent is active and the scene is loaded. A copy of an inactive original stays
  // asleep.
  copy->SetActive(original._activeSelf);
  return copy;
}

void GameObject::CopyInto(const GameObject& from, GameObject& to, CloneMap& map, std::vector<Component*>& copies) {
  map.Add(from, to);
  to._layer = from._layer;
  // Transform values as authored (anchors and size of a rect, Euler angles as written).
  Transform& t = *to._transform;
  const Transform& f = *from._transform;
  if (RectTransform* rt = t.asRect()) {
    if (const RectTransform* fr = f.asRect()) {
      rt->_anchorMin = fr->_anchorMin;
      rt->_anchorMax = fr->_anchorMax;
      rt->_pivot = fr->_pivot;
      rt->_sizeDelta = fr->_sizeDelta;
      rt->_anchoredPosition = fr->_anchoredPosition;
    }
  }
  t._localPosition = f._localPosition;
  t._localEuler = f._localEuler;
  t._localScale = f._localScale;
  t.MarkDirty();

  for (const auto& component : from._components) {
    if (component->IsDestroyed()) continue;
    std::unique_ptr<Component> clone = component->Clone();
    if (!clone) {
      spdlog::warn("{} on \"{}\" cannot be copied; the copy goes without it", TypeNameOf(*component), from._name);
      continue;
    }
    Component* raw = clone.get();
    map.Add(*component, *raw);
    // The copy's root is inactive at this point, so attaching stores the component without waking
    // it.
    to.AttachComponent(std::move(clone));
    copies.push_back(raw);
  }
  for (const auto& child : from._children) {
    if (child->IsDestroyed()) continue;
    const bool rect = child->rectTransform() != nullptr;
    GameObject* copy = rect ? to._scene->CreateUIObject(child->_name, &to) : to._scene->CreateGameObject(child->_name, &to);
    // The flag is written directly and takes effect when InstantiateIn activates the root:
    // UpdateActiveInHierarchy then combines it with the parent's state, so a child switched off in
    // the original stays off in the copy.
    copy->_activeSelf = child->_activeSelf;  // under an inactive parent: nothing to reconcile
    CopyInto(*child, *copy, map, copies);
  }
}

}  // namespace engine
