#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace engine {

// Pictures by asset path ("Demo/logo", extension optional), loaded once through the renderer.
// A missing or broken picture is logged once and reads as none from then on.
class TextureCache {
public:
  TextureCache(IRenderer& renderer, const Resources& resources);

  std::shared_ptr<Texture> Load(std::string_view path);
  // Every picture directly in a folder, sorted by name.
  std::vector<std::shared_ptr<Texture>> LoadFolder(std::string_view folder);

  std::size_t size() const { return _textures.size(); }
  void Clear() { _textures.clear(); }

private:
  IRenderer& _renderer;
  const Resources& _resources;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
};

}  // namespace engine
