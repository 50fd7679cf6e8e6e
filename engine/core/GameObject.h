#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {

class CloneMap;
class Engine;
class Scene;

// A node of the scene tree: a name, a transform, ordered children and components.
// Created through Scene::CreateGameObject / CreateUIObject; owned by its parent or its scene.
class GameObject final : public Object {
  struct Key {
    explicit Key() = default;
  };

public:
  GameObject(Key, Scene& scene, std::string name, bool rect);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  // ---- activity ----
  void SetActive(bool active);
  bool activeSelf() const { return _activeSelf; }
  // Active and every ancestor active.
  bool activeInHierarchy() const { return _activeInHierarchy; }

  // ---- hierarchy ----
  Transform& transform() { return *_transform; }
  const Transform& transform() const { return *_transform; }
  // Null unless created as a UI object (or converted with EnsureRectTransform).
  RectTransform* rectTransform() { return _transform->asRect(); }
  const RectTransform* rectTransform() const { return _transform->asRect(); }
  // Turns the transform into a rect transform, keeping the local position, rotation and scale.
  RectTransform& EnsureRectTransform();

  GameObject* parent() const { return _parent; }
  GameObject* root();
  // Moves this object under a new parent (null: a root of the parent's or its own scene), appended
  // as the last child. With worldPositionStays the world position, rotation and scale are kept.
  // Refused (logged) when this object is destroyed, or the new parent is this object, one of its
  // descendants, or destroyed.
  bool SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject* ancestor) const;

  int childCount() const { return static_cast<int>(_children.size()); }
  // Null for an index out of range.
  GameObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
  // A direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(std::string_view path) const;

  // Position among the parent's children (or among the scene's roots).
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component&>(*raw)._frameHooks = Component::FrameHooksOf<T>();
    AttachComponent(std::move(component));
    return raw;
  }
  // First component of type T (or derived), destroyed ones skipped.
  template <class T>
  T* GetComponent() const;
  // Every component of type T (or derived) on this object, in the order they were added.
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its descendants depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // ---- lifetime ----
  // Destroys an object and its children at the end of this frame; from now on IsDestroyed() is
  // true, references to it read as none and its routines are stopped. Null and repeated calls are
  // ignored.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // The same once delaySeconds of scaled time have passed (checked at the end of each frame); a
  // delay of 0 or less destroys now. Until then the object lives normally.
  static void Destroy(GameObject* object, double delaySeconds);
  static void Destroy(Component* component, double delaySeconds);

  // ---- copying ----
  // A deep copy of an object tree: names, layers, activity, transforms, children and every
  // component that can be copied (Component::Clone; others are left out, logged). References
  // the copied components hold into the original tree are pointed at the copies before anything
  // wakes; the copy then wakes like a new object. Placed under parent (keeping the original's
  // local values), or as a root of `scene`. Null (logged) when the original or the parent is
  // destroyed.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent);
  static GameObject* Instantiate(const GameObject& original, Scene& scene);

  Scene& scene() const { return *_scene; }
  Engine& engine() const;

private:
  friend class Component;
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;
  friend class RectTransform;

  void AttachComponent(std::unique_ptr<Component> component);
  std::vector<std::unique_ptr<GameObject>>& SiblingList();
  std::unique_ptr<GameObject> DetachFromSiblings();
  void SetSceneRecursive(Scene& scene);
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkDestroyedRecursive();
  static GameObject* InstantiateIn(const GameObject& original, GameObject* parent, Scene& scene);
  static void CopyInto(const GameObject& from, GameObject& to, CloneMap& map, std::vector<Component*>& copies);

  template <class T>
  static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out, bool firstOnly);

  Scene* _scene;
  GameObject* _parent = nullptr;
  std::string _name;
  std::unique_ptr<Transform> _transform;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components) {
    if (c->IsDestroyed()) continue;
    if (auto* found = dynamic_cast<T*>(c.get())) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : _components) {
    if (c->IsDestroyed()) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
void GameObject::CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out,
                                   bool firstOnly) {
  if (object.IsDestroyed() || (!includeInactive && !object.activeInHierarchy())) return;
  for (const auto& c : object._components) {
    if (c->IsDestroyed()) continue;
    if (auto* found = dynamic_cast<T*>(c.get())) {
      out.push_back(found);
      if (firstOnly) return;
    }
  }
  for (const auto& child : object._children) {
    CollectInChildren(*child, includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(*this, includeInactive, found, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(*this, includeInactive, found, false);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->_parent) {
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace engine
