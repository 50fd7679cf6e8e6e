/*
 * Pairs an SDL texture with a weak token for its renderer; once the token has expired the
 * destructor skips SDL_DestroyTexture, avoiding a second free.
 */
#include "engine/sdl/SdlTexture.h"

#include <SDL.h>

namespace engine {

SdlTexture::SdlTexture(std::string name, int width, int height, SDL_Texture* texture,
                       std::weak_ptr<void> rendererAlive)
    : Texture(std::move(name), width, height), _texture(texture), _rendererAlive(std::move(rendererAlive)) {}

SdlTexture::~SdlTexture() {
  if (_texture && !_rendererAlive.expired()) SDL_DestroyTexture(_texture);
}

}  // namespace engine
