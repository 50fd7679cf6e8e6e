/*
 * Converts the surface to one fixed RGBA byte layout before extracting alpha, and passes the pitch
 * along because rows may be padded.
 */
#include "engine/sdl/SdlAlphaMask.h"

#include <SDL.h>

#include "engine/render/Texture.h"

namespace engine {

std::vector<std::uint8_t> AlphaOfSurface(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return {};
  std::vector<std::uint8_t> alpha;
  // A failed lock leaves the result empty but still reaches the free below.
  if (SDL_LockSurface(rgba) == 0) {
    alpha = Texture::AlphaOfRgba(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return alpha;
}

}  // namespace engine
