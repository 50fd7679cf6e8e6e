#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace vestrel::test {

// The first object of that name under object, depth first; none when there is none.
inline const engine::GameObject* Descendant(const engine::GameObject* object, const std::string& name) {
  for (int i = 0; object != nullptr && i < object->childCount(); ++i) {
    const engine::GameObject* child = object->GetChild(i);
    if (child->name() == name) return child;
    if (const engine::GameObject* found = Descendant(child, name)) return found;
  }
  return nullptr;
}

}  // namespace vestrel::test
