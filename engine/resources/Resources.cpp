/*
 * Turns asset paths into files under one root and reads them as text or JSON. LoadSharedJson calls
 * LoadJson, which calls LoadText, which calls Resolve, and each passes a failure up as none or
 * null. Listings take a separate route through List, which walks folders itself and reports what
 * it leaves out. Both routes check the path as written before touching the disk, then check where
 * links really lead. The shared JSON map is filled from const methods without a lock, so callers
 * must not use it from two threads at once.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/resources/JsonText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compares path text only, so it works for files that do not exist and does not see links. The
// root itself counts as inside, since its relative path is ".".
bool IsInside(const fs::path& root, const fs::path& candidate) {
  // Asset paths come from data files: keep them from climbing out of the root with "..".
  auto rel = candidate.lexically_normal().lexically_relative(root.lexically_normal());
  // An empty result means no relative path can be formed, for example between an absolute and a
  // relative path.
  return !rel.empty() && *rel.begin() != "..";
}

// Directory iteration has no fixed order. The path breaks ties because a recursive listing can
// find the same stem in two folders.
std::vector<Resources::Entry> Sorted(std::vector<Resources::Entry> entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.name != b.name ? a.name < b.name : a.path < b.path;
  });
  return entries;
}

bool HasExtension(const fs::path& p, std::string_view extension) {
  return extension.empty() || p.extension() == extension;
}

// Unlike HasExtension, an empty extension matches nothing here: it asks for no particular
// spelling, so none can be wrong.
bool HasExtensionIgnoringCase(const fs::path& p, std::string_view extension) {
  const std::string actual = p.extension().string();
  return !extension.empty() && actual.size() == extension.size() &&
         std::equal(actual.begin(), actual.end(), extension.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Names become object names, and object names end up in saved JSON, which must be UTF-8.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      // The lead byte gives the sequence length and the top bits of the code point. E2 82 AC
      // starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static constexpr std::uint32_t LOWEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // LOWEST is indexed by length, so its first two entries are only padding. C0 80 decodes to 0,
    // below the 0x80 that two bytes must reach, and is refused.
    if (code < LOWEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

Resources::Resources(fs::path root) : _root(std::move(root)) {}

std::optional<fs::path> Resources::Resolve(std::string_view path) const {
  // An absolute path replaces the root in this join, so the check below has to look at the joined
  // result, not at the argument.
  fs::path wanted = _root / fs::path(std::string(path));
  if (!IsInside(_root, wanted)) {
    spdlog::error("Resources: path '{}' leaves the asset root", path);
    return std::nullopt;
  }
  std::error_code ec;
  // A link inside the root must not lead a path outside it: the real path is checked too.
  const auto inside = [this](const fs::path& found) {
    std::error_code real;
    const bool ok = IsInside(fs::weakly_canonical(_root, real), fs::weakly_canonical(found, real)) && !real;
    if (!ok) spdlog::error("Resources: '{}' leads outside the asset root", found.string());
    return ok;
  };
  // An exact file name wins over any stem match, and a file refused here does not fall through to
  // the search.
  if (fs::is_regular_file(wanted, ec)) return inside(wanted) ? std::optional<fs::path>(wanted) : std::nullopt;
  // No extension given: take the file of that stem in its folder.
  fs::path folder = wanted.parent_path();
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  std::vector<fs::path> matches;
  // Stepped with an error code: a folder that fails half-way ends the search instead of throwing.
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type;
    // The whole last part of the path is compared with the stem, so "logo.v2" finds "logo.v2.png".
    if (it->is_regular_file(type) && it->path().stem() == wanted.filename()) matches.push_back(it->path());
  }
  if (matches.empty()) return std::nullopt;
  // Sorting makes the choice repeatable: with logo.jpg and logo.png present, "logo" gives
  // logo.jpg. Only that first match is tried, even if it turns out to lead outside.
  std::sort(matches.begin(), matches.end());
  return inside(matches.front()) ? std::optional<fs::path>(matches.front()) : std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto full = Resolve(path);
  if (!full) {
    spdlog::error("Resources: '{}' not found under {}", path, _root.string());
    return std::nullopt;
  }
  // Binary mode keeps the bytes as stored, with no line-end translation.
  std::ifstream in(*full, std::ios::binary);
  if (!in) {
    spdlog::error("Resources: cannot read {}", full->string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty string, which callers can tell from none.
  return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  auto parsed = JsonText::Parse(*text);
  if (!parsed.json) {
    spdlog::error("Resources: '{}' is not valid JSON: {}", path, parsed.error);
  }
  // After a parse failure this member is empty, so the same return gives none.
  return std::move(parsed.json);
}

std::shared_ptr<const nlohmann::json> Resources::LoadSharedJson(std::string_view path) const {
  // A stored null counts as found, so a file that failed once is not tried again until SetRoot
  // clears the map. The key is the path as asked: "a" and "a.json" get separate entries.
  if (auto found = _sharedJson.find(path); found != _sharedJson.end()) return found->second;
  std::shared_ptr<const nlohmann::json> loaded;
  if (auto json = LoadJson(path)) loaded = std::make_shared<const nlohmann::json>(std::move(*json));
  _sharedJson.emplace(std::string(path), loaded);
  return loaded;
}

std::vector<Resources::Entry> Resources::List(std::string_view folder, std::string_view extension, bool recursive,
                                              std::vector<Skipped>* skipped) const {
  std::vector<Entry> out;
  fs::path dir = _root / fs::path(std::string(folder));
  std::error_code ec;
  // The made-up child "x" tests where the folder's files would lie: "a/.." becomes x under the
  // root and passes, while ".." becomes "../x" and is refused.
  if (!IsInside(_root, dir / "x") || !fs::is_directory(dir, ec)) {
    spdlog::warn("Resources: folder '{}' not found under {}", folder, _root.string());
    return out;
  }
  const fs::path realRoot = fs::weakly_canonical(_root, ec);
  const auto skip = [&](const fs::path& path, std::string reason) {
    spdlog::warn("Resources: {} skipped: {}", path.string(), reason);
    if (skipped != nullptr) skipped->push_back({path, std::move(reason)});
  };
  // Folders still to visit wait on this stack instead of in recursive calls, so deep trees do not
  // use up the call stack.
  std::vector<fs::path> pending{dir};
  while (!pending.empty()) {
    // Copied, because pop_back destroys the element and pushes below may move the rest.
    const fs::path current = pending.back();
    pending.pop_back();
    std::error_code open;
    fs::directory_iterator it(current, open);
    for (; !open && it != fs::directory_iterator(); it.increment(open)) {
      const fs::path& path = it->path();
      std::error_code st;
      // Looks at the entry itself without following it, which is what lets a link be recognised;
      // the link's target is examined separately below.
      const fs::file_status own = fs::symlink_status(path, st);
      if (st) {
        skip(path, st.message());
        continue;
      }
      const bool link = fs::is_symlink(own);
      fs::file_status target = own;
      if (link) {
        target = fs::status(path, st);
        if (st) {
          skip(path, "a link that loops or leads nowhere (" + st.message() + ")");
          continue;
        }
        // Tested before the target's type, so an outside link to a folder is reported as leading
        // outside.
        if (!IsInside(realRoot, fs::weakly_canonical(path, st))) {
          skip(path, "a link that leads outside the asset root");
          continue;
        }
      }
      const bool wanted = HasExtension(path, extension);
      if (fs::is_directory(target)) {
        // Not entering linked folders also keeps the walk finite, as a link to a parent folder
        // would otherwise be visited over and over.
        if (link) {
          skip(path, "a link to a folder (not followed)");
          continue;
        }
        if (!extension.empty() && wanted) skip(path, "a folder named like a file (its files are listed)");
        // The folder is queued whatever its name, since the extension filter applies to files
        // only.
        if (recursive) pending.push_back(path);
        continue;
      }
      if (!fs::is_regular_file(target)) {
        skip(path, "not a regular file");
        continue;
      }
      if (!wanted) {
        // Other extensions are passed over silently; only a near miss such as "a.JSON" for ".json"
        // is reported.
        if (HasExtensionIgnoringCase(path, extension)) skip(path, "the extension must be written " + std::string(extension));
        continue;
      }
      std::string name = path.stem().string();
      if (!IsValidUtf8(name)) {
        skip(path, "the file name is not valid UTF-8");
        continue;
      }
      out.push_back({std::move(name), path});
    }
    // Reached both when the folder cannot be opened and when stepping through it fails; entries
    // gathered before the failure stay in the result.
    if (open) skip(current, "the folder cannot be read (" + open.message() + ")");
  }
  // The stack visits the last queued folder first, so the final order comes from this sort alone.
  return Sorted(std::move(out));
}

std::vector<Resources::Entry> Resources::ListFolder(std::string_view folder, std::string_view extension,
                                                    std::vector<Skipped>* skipped) const {
  return List(folder, extension, false, skipped);
}

std::vector<Resources::Entry> Resources::ListFolderRecursive(std::string_view folder, std::string_view extension,
                                                             std::vector<Skipped>* skipped) const {
  return List(folder, extension, true, skipped);
}

}  // namespace engine
