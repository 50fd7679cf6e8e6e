#pragma once

#include <string>

namespace vestrel {

// A definition's link to another definition: the object name as the content file writes it, and
// the definition it names once references are resolved (none for an empty or unknown name).
template <class T>
class AssetReference {
public:
  AssetReference() = default;
  explicit AssetReference(const T* asset) : _asset(asset) {}

  const std::string& name() const { return _name; }
  const T* get() const { return _asset; }
  explicit operator bool() const { return _asset != nullptr; }

  void SetName(std::string name) { _name = std::move(name); }
  void Set(const T* asset) { _asset = asset; }

private:
  std::string _name;
  const T* _asset = nullptr;
};

}  // namespace vestrel
