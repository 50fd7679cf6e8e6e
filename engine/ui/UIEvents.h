#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Sends UI events to the components of an object that implement a handler interface.
class UIEvents {
public:
  // True when an enabled component of the object, active in hierarchy, implements Handler.
  template <class Handler>
  static bool CanHandle(const GameObject* target) {
    if (target == nullptr || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    for (const auto& c : target->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
    }
    return false;
  }

  // Calls fn(handler) on every such component of the object; true when there was one. Components
  // are gathered first, so a handler that adds or destroys components does not upset the loop.
  template <class Handler, class Fn>
  static bool Execute(GameObject* target, Fn&& fn) {
    if (target == nullptr || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (const auto& ref : handlers) {
      Component* c = ref.get();
      if (c != nullptr && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
    }
    return !handlers.empty();
  }

  // The object itself or its nearest ancestor that has a Handler; null when none.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->parent()) {
      if (CanHandle<Handler>(o)) return o;
    }
    return nullptr;
  }

  // Sends to the first object up the parent chain that handles it; returns that object.
  template <class Handler, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (target != nullptr) Execute<Handler>(target, fn);
    return target;
  }
};

}  // namespace engine
