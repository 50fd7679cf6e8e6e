#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Scene;

// An object tree built once and copied many times (card views, list rows, effect pieces). The
// prototype sits under an inactive holder root of its scene ("[Templates]"), so it never wakes,
// updates, draws or takes hits; every copy is an independent tree that wakes like a new object.
// The prototype goes with its scene: build templates in the persistent scene to keep them.
class ObjectTemplate {
public:
  using Builder = std::function<void(GameObject& root)>;
  static constexpr const char* HOLDER_NAME = "[Templates]";

  ObjectTemplate() = default;
  // Makes the prototype's root (a UI object when ui is set) and hands it to build.
  static ObjectTemplate Build(Scene& scene, std::string name, bool ui, const Builder& build);

  // The prototype, null once its scene is gone or it was destroyed.
  GameObject* prototype() const { return _prototype.get(); }
  bool isValid() const { return static_cast<bool>(_prototype); }

  // A copy under parent, or as a root of scene; null (logged) when the prototype is gone.
  GameObject* Instantiate(GameObject* parent) const;
  GameObject* Instantiate(Scene& scene) const;

private:
  explicit ObjectTemplate(GameObject& prototype) : _prototype(&prototype) {}
  bool CheckValid() const;

  Ref<GameObject> _prototype;
  std::string _name;
};

}  // namespace engine
