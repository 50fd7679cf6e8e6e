#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Finds and reads what the game ships under one asset root (assets/ in the game, a small fixture
// tree in tests). Paths are relative to the root and use '/'; the extension may be left out, as in
// "Localisation/localisation". A missing or unreadable resource is logged and reads as none.
class Resources {
public:
  struct Entry {
    std::string name;             // file stem: the asset's object name
    std::filesystem::path path;   // full path on disk
  };

  // A file or folder a listing left out, and why (unreadable folder, link loop, special file, ...).
  struct Skipped {
    std::filesystem::path path;
    std::string reason;
  };

  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return _root; }
  void SetRoot(std::filesystem::path root) {
    _root = std::move(root);
    _sharedJson.clear();
    _shared.clear();
  }

  // Full path of a resource, or none when nothing by that path exists under the root.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  bool Exists(std::string_view path) const { return Resolve(path).has_value(); }

  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<nlohmann::json> LoadJson(std::string_view path) const;
  // The same, read and parsed once for as long as this object lives (or until the root changes)
  // and shared from then on, a miss included (logged once): for content that stays as shipped
  // while the game runs and is asked for again and again, such as effect templates that every
  // battle reads. Null for a missing or broken file.
  std::shared_ptr<const nlohmann::json> LoadSharedJson(std::string_view path) const;
  // A value made from such content (a parsed template), made once per key and shared the same way,
  // a null one included. The key names the kind as well as the path, so one key is one type.
  template <class T>
  std::shared_ptr<const T> Shared(std::string_view key, const std::function<std::shared_ptr<const T>()>& make) const {
    if (auto found = _shared.find(key); found != _shared.end()) return std::static_pointer_cast<const T>(found->second);
    std::shared_ptr<const T> made = make();
    _shared.emplace(std::string(key), made);
    return made;
  }

  // Files directly in a folder with the given extension (".json"), sorted by name so that every
  // machine loads them in the same order. An empty extension lists every file.
  // Nothing that cannot be listed stops the listing: an unreadable folder, a link that loops, leads
  // outside the root or to a folder (links to folders are not followed), a special file, a folder
  // named like a wanted file, a file whose extension differs only in case and a file name that is
  // not UTF-8 are each logged, added to skipped when given, and left out.
  std::vector<Entry> ListFolder(std::string_view folder, std::string_view extension = {},
                                std::vector<Skipped>* skipped = nullptr) const;
  std::vector<Entry> ListFolderRecursive(std::string_view folder, std::string_view extension = {},
                                         std::vector<Skipped>* skipped = nullptr) const;

private:
  std::vector<Entry> List(std::string_view folder, std::string_view extension, bool recursive,
                          std::vector<Skipped>* skipped) const;

  std::filesystem::path _root;
  mutable std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> _sharedJson;
  mutable std::map<std::string, std::shared_ptr<const void>, std::less<>> _shared;
};

}  // namespace engine
