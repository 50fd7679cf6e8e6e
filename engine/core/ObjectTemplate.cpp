/*
 * Builds a prototype object tree under an inactive holder root and copies it on demand. Build
 * finds or creates the holder, then lets the caller's function fill the new root; both Instantiate
 * overloads check the prototype before handing over to GameObject.
 */
#include "engine/core/ObjectTemplate.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

GameObject& HolderOf(Scene& scene) {
  // A destroyed holder stays among the roots until the frame ends, so it is skipped and a new one
  // made.
  for (const auto& root : scene.roots()) {
    if (!root->IsDestroyed() && root->name() == ObjectTemplate::HOLDER_NAME) return *root;
  }
  GameObject* holder = scene.CreateGameObject(ObjectTemplate::HOLDER_NAME);
  holder->SetActive(false);
  return *holder;
}

}  // namespace

ObjectTemplate ObjectTemplate::Build(Scene& scene, std::string name, bool ui, const Builder& build) {
  GameObject& holder = HolderOf(scene);
  GameObject* root = ui ? scene.CreateUIObject(name, &holder) : scene.CreateGameObject(name, &holder);
  ObjectTemplate result(*root);
  // Moved only now, because creating the root above still reads name.
  result._name = std::move(name);
  if (build) {
    try {
      build(*root);
    } catch (const std::exception& e) {
      // The template is returned even so, with whatever build had added before it threw.
      spdlog::error("Template \"{}\": building it failed: {}", result._name, e.what());
    }
  }
  return result;
}

bool ObjectTemplate::CheckValid() const {
  if (_prototype) return true;
  spdlog::error("Template \"{}\" not copied: its prototype is gone", _name.empty() ? "<empty>" : _name);
  return false;
}

GameObject* ObjectTemplate::Instantiate(GameObject* parent) const {
  if (!CheckValid()) return nullptr;
  return GameObject::Instantiate(*_prototype, parent);
}

GameObject* ObjectTemplate::Instantiate(Scene& scene) const {
  if (!CheckValid()) return nullptr;
  return GameObject::Instantiate(*_prototype, scene);
}

}  // namespace engine
