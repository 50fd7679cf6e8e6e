/*
 * Joins the generic resource cache to the renderer's loader, which is captured by reference, so
 * the renderer must outlive the cache.
 */
#include "engine/render/TextureCache.h"

namespace engine {

TextureCache::TextureCache(IRenderer& renderer, const Resources& resources)
    : ResourceCache<Texture>(resources, "TextureCache: picture", {".png", ".jpg", ".jpeg", ".bmp", ".tga"},
                             [&renderer](const std::filesystem::path& file) { return renderer.LoadTexture(file); }) {}

}  // namespace engine
