#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

// The alpha of a surface as width * height bytes, top row first (for shaped hit tests); empty
// when the surface cannot be read.
std::vector<std::uint8_t> AlphaOfSurface(SDL_Surface* surface);

}  // namespace engine
