/*
 * Creates and searches a tree of game objects. Both public creators go through Create, which gives
 * ownership to the parent's child list or the scene's root list and returns a non-owning pointer.
 * Find walks the same lists.
 */
#include "engine/scene/Scene.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneManager.h"

namespace engine {

Scene::Scene(Key, SceneManager& manager, std::string name) : _manager(&manager), _name(std::move(name)) {}

Scene::~Scene() { _roots.clear(); }

Engine& Scene::engine() const { return _manager->engine(); }

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) { return Create(std::move(name), parent, false); }

GameObject* Scene::CreateUIObject(std::string name, GameObject* parent) { return Create(std::move(name), parent, true); }

GameObject* Scene::Create(std::string name, GameObject* parent, bool rect) {
  Scene& target = parent != nullptr ? parent->scene() : *this;
  auto object = std::make_unique<GameObject>(GameObject::Key{}, target, std::move(name), rect);
  GameObject* raw = object.get();
  raw->_parent = parent;
  // A root starts active; a child starts inactive under an inactive parent.
  raw->_activeInHierarchy = parent == nullptr || parent->activeInHierarchy();
  if (parent != nullptr) {
    if (parent->IsDestroyed()) raw->MarkDestroyed();  // goes with its parent at the end of the frame
    parent->_children.push_back(std::move(object));
  } else {
    target._roots.push_back(std::move(object));
  }
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  if (slash != std::string_view::npos) {
    for (const auto& root : _roots) {
      if (!root->IsDestroyed() && root->name() == first) {
        // If several roots share the name, the next is tried when this one lacks the rest of the
        // path.
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
      }
    }
    return nullptr;
  }
  // A bare name: the first object with it, depth-first.
  std::vector<GameObject*> stack;
  // Pushed in reverse so that the first root is popped first; children are pushed the same way and
  // so come before the next root.
  for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skips the whole subtree, as its children are never pushed.
    if (o->IsDestroyed()) continue;
    if (o->name() == path) return o;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

}  // namespace engine
