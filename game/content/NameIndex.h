#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vestrel {

// Lets a map keyed by std::string be searched with a string_view without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Definitions by object name that also remember the order they were added in ("library order":
// the random draws, the daily sale and hero browsing walk that order). Holds no ownership.
template <class T>
class NameIndex {
public:
  NameIndex() = default;
  explicit NameIndex(std::size_t capacity) { Reserve(capacity); }

  void Reserve(std::size_t capacity) {
    _ordered.reserve(capacity);
    _byName.reserve(capacity);
  }

  // False, and nothing added, when the name is taken already.
  bool Add(const std::string& name, const T* value) {
    if (!_byName.emplace(name, value).second) {
      return false;
    }
    _ordered.push_back(value);
    return true;
  }

  const T* Find(std::string_view name) const {
    const auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
  }
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  const std::vector<const T*>& ordered() const { return _ordered; }
  std::size_t size() const { return _ordered.size(); }
  bool empty() const { return _ordered.empty(); }

  void Clear() {
    _ordered.clear();
    _byName.clear();
  }

private:
  std::vector<const T*> _ordered;
  std::unordered_map<std::string, const T*, NameHash, std::equal_to<>> _byName;
};

}  // namespace vestrel
