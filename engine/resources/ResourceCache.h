#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

namespace detail {
// Kept out of the template so the header needs no spdlog.
void LogResourceMissing(std::string_view kind, std::string_view path, const Resources& resources);
}  // namespace detail

// Loaded media by asset path (extension optional), each loaded once through a backend's loader.
// A missing or broken file is logged once and reads as none from then on.
template <class T>
class ResourceCache {
public:
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path&)>;

  ResourceCache(const Resources& resources, std::string_view kind, std::vector<std::string> extensions, Loader loader)
      : _resources(resources), _kind(kind), _extensions(std::move(extensions)), _loader(std::move(loader)) {}

  std::shared_ptr<T> Load(std::string_view path) {
    auto file = _resources.Resolve(path);
    // Keyed by the file found, so "Demo/logo" and "Demo/logo.png" share one entry; a miss is kept
    // under the path asked for, so it is logged once.
    std::string key = file ? file->lexically_normal().string() : std::string("?").append(path);
    if (auto it = _entries.find(key); it != _entries.end()) return it->second;
    std::shared_ptr<T> loaded;
    if (file) {
      loaded = _loader(*file);
    } else {
      detail::LogResourceMissing(_kind, path, _resources);
    }
    _entries.emplace(std::move(key), loaded);
    return loaded;
  }

  // Takes what was loaded elsewhere (say, on several threads at once through the same loader) as
  // the entry Load(path) would make; an entry already there is kept. Returns the entry.
  std::shared_ptr<T> Adopt(std::string_view path, std::shared_ptr<T> loaded) {
    auto file = _resources.Resolve(path);
    std::string key = file ? file->lexically_normal().string() : std::string("?").append(path);
    return _entries.emplace(std::move(key), std::move(loaded)).first->second;
  }

  // Every file of a known extension directly in a folder, sorted by name.
  std::vector<std::shared_ptr<T>> LoadFolder(std::string_view folder) {
    std::vector<std::shared_ptr<T>> result;
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const Resources::Entry& entry : _resources.ListFolder(folder)) {
      if (!HasKnownExtension(entry.path)) continue;
      if (auto loaded = Load(prefix + entry.path.filename().string())) result.push_back(std::move(loaded));
    }
    return result;
  }

  std::size_t size() const { return _entries.size(); }
  void Clear() { _entries.clear(); }

private:
  bool HasKnownExtension(const std::filesystem::path& file) const {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::find(_extensions.begin(), _extensions.end(), ext) != _extensions.end();
  }

  const Resources& _resources;
  std::string _kind;
  std::vector<std::string> _extensions;
  Loader _loader;
  std::map<std::string, std::shared_ptr<T>, std::less<>> _entries;
};

}  // namespace engine
