#pragma once

#include "engine/render/Renderer.h"
#include "engine/resources/ResourceCache.h"

namespace engine {

// Pictures by asset path ("Demo/logo", extension optional), loaded once through the renderer.
class TextureCache : public ResourceCache<Texture> {
public:
  TextureCache(IRenderer& renderer, const Resources& resources);
};

}  // namespace engine
