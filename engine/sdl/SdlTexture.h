#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

// A texture of an SDL renderer. It may outlive its renderer (a UI image kept past shutdown): the
// renderer frees all its textures itself, so this only frees its own while the renderer lives.
class SdlTexture : public Texture {
public:
  SdlTexture(std::string name, int width, int height, SDL_Texture* texture, std::weak_ptr<void> rendererAlive);
  ~SdlTexture() override;

  // None once the renderer is gone.
  SDL_Texture* handle() const { return _rendererAlive.expired() ? nullptr : _texture; }

private:
  SDL_Texture* _texture;
  std::weak_ptr<void> _rendererAlive;
};

}  // namespace engine
