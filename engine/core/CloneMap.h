#pragma once

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// While an object tree is copied: which copy stands for which original (objects and components).
class CloneMap {
public:
  void Add(const Object& original, Object& copy) { _copies[&original] = &copy; }

  // The copy of an original inside the copied tree, or null when it lies outside.
  Object* CopyOf(const Object* original) const {
    const auto it = _copies.find(original);
    return it == _copies.end() ? nullptr : it->second;
  }

  // Points a reference into the copied tree at the matching copy; one to anything outside stays.
  template <class T>
  void Remap(Ref<T>& ref) const {
    T* original = ref.get();
    if (original == nullptr) return;
    if (auto* copy = dynamic_cast<T*>(CopyOf(original))) ref = copy;
  }
  template <class T>
  T* Remapped(T* original) const {
    if (original == nullptr) return nullptr;
    auto* copy = dynamic_cast<T*>(CopyOf(original));
    return copy != nullptr ? copy : original;
  }

  std::size_t size() const { return _copies.size(); }

private:
  std::unordered_map<const Object*, Object*> _copies;
};

}  // namespace engine
