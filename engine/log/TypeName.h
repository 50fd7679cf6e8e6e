#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable name of a type for log messages ("vestrel::CardAnimator", not a mangled symbol).
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf(const T& value) {
  return TypeName(typeid(value));
}

}  // namespace engine
