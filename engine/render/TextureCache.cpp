#include "engine/render/TextureCache.h"

#include <array>
#include <cctype>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

bool IsPicture(const std::filesystem::path& file) {
  static constexpr std::array<std::string_view, 5> EXTENSIONS{".png", ".jpg", ".jpeg", ".bmp", ".tga"};
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view known : EXTENSIONS) {
    if (ext == known) return true;
  }
  return false;
}

}  // namespace

TextureCache::TextureCache(IRenderer& renderer, const Resources& resources)
    : _renderer(renderer), _resources(resources) {}

std::shared_ptr<Texture> TextureCache::Load(std::string_view path) {
  auto file = _resources.Resolve(path);
  // Keyed by the file found, so "Demo/logo" and "Demo/logo.png" share one texture; a miss is
  // kept under the path asked for, so it is logged once.
  std::string key = file ? file->lexically_normal().string() : std::string("?").append(path);
  if (auto it = _textures.find(key); it != _textures.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (file) {
    texture = _renderer.LoadTexture(*file);
  } else {
    spdlog::error("TextureCache: picture '{}' not found under {}", path, _resources.Root().string());
  }
  _textures.emplace(std::move(key), texture);
  return texture;
}

std::vector<std::shared_ptr<Texture>> TextureCache::LoadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<Texture>> result;
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (const Resources::Entry& entry : _resources.ListFolder(folder)) {
    if (!IsPicture(entry.path)) continue;
    if (auto texture = Load(prefix + entry.path.filename().string())) result.push_back(std::move(texture));
  }
  return result;
}

}  // namespace engine
