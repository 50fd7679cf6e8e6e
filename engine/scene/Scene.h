#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;
class SceneManager;

// A tree of game objects built by code. A scene being loaded is built inactive: its components
// wake only when it is activated. The persistent scene holds objects kept across scene loads.
class Scene {
  struct Key {
    explicit Key() = default;
  };

public:
  Scene(Key, SceneManager& manager, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  // Active (or persistent): its objects run. False while a loaded scene waits for activation.
  bool isLoaded() const { return _live; }

  // A new object under parent (or a root of this scene). A parent in another scene puts the
  // object in that scene.
  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  // The same with a RectTransform, for UI.
  GameObject* CreateUIObject(std::string name, GameObject* parent = nullptr);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  // A path "Root/Child/Grandchild" from a root, or a bare name: the first object with that name,
  // depth-first, active or not. Destroyed objects are skipped.
  GameObject* Find(std::string_view path) const;
  // Depth-first over every object, in order; inactive objects only when asked.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  SceneManager& manager() const { return *_manager; }
  Engine& engine() const;

private:
  friend class SceneManager;
  friend class GameObject;
  friend class Engine;

  GameObject* Create(std::string name, GameObject* parent, bool rect);

  SceneManager* _manager;
  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
  bool _live = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& root : _roots) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> all;
  for (const auto& root : _roots) {
    auto found = root->GetComponentsInChildren<T>(includeInactive);
    all.insert(all.end(), found.begin(), found.end());
  }
  return all;
}

}  // namespace engine
