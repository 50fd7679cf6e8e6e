#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& root, const fs::path& candidate) {
  // Asset paths come from data files: keep them from climbing out of the root with "..".
  auto rel = candidate.lexically_normal().lexically_relative(root.lexically_normal());
  return !rel.empty() && *rel.begin() != "..";
}

std::vector<Resources::Entry> Sorted(std::vector<Resources::Entry> entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.name != b.name ? a.name < b.name : a.path < b.path;
  });
  return entries;
}

bool HasExtension(const fs::path& p, std::string_view extension) {
  return extension.empty() || p.extension() == extension;
}

}  // namespace

Resources::Resources(fs::path root) : _root(std::move(root)) {}

std::optional<fs::path> Resources::Resolve(std::string_view path) const {
  fs::path wanted = _root / fs::path(std::string(path));
  if (!IsInside(_root, wanted)) {
    spdlog::error("Resources: path '{}' leaves the asset root", path);
    return std::nullopt;
  }
  std::error_code ec;
  if (fs::is_regular_file(wanted, ec)) return wanted;
  // No extension given: take the file of that stem in its folder.
  fs::path folder = wanted.parent_path();
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  std::vector<fs::path> matches;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file(ec) && e.path().stem() == wanted.filename()) matches.push_back(e.path());
  }
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto full = Resolve(path);
  if (!full) {
    spdlog::error("Resources: '{}' not found under {}", path, _root.string());
    return std::nullopt;
  }
  std::ifstream in(*full, std::ios::binary);
  if (!in) {
    spdlog::error("Resources: cannot read {}", full->string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (parsed.is_discarded()) {
    spdlog::error("Resources: '{}' is not valid JSON", path);
    return std::nullopt;
  }
  return parsed;
}

template <class Iterator>
std::vector<Resources::Entry> Resources::List(std::string_view folder, std::string_view extension) const {
  std::vector<Entry> out;
  fs::path dir = _root / fs::path(std::string(folder));
  std::error_code ec;
  if (!IsInside(_root, dir / "x") || !fs::is_directory(dir, ec)) {
    spdlog::warn("Resources: folder '{}' not found under {}", folder, _root.string());
    return out;
  }
  for (const auto& e : Iterator(dir, ec)) {
    if (e.is_regular_file(ec) && HasExtension(e.path(), extension)) out.push_back({e.path().stem().string(), e.path()});
  }
  return Sorted(std::move(out));
}

std::vector<Resources::Entry> Resources::ListFolder(std::string_view folder, std::string_view extension) const {
  return List<fs::directory_iterator>(folder, extension);
}

std::vector<Resources::Entry> Resources::ListFolderRecursive(std::string_view folder, std::string_view extension) const {
  return List<fs::recursive_directory_iterator>(folder, extension);
}

}  // namespace engine
