/*
 * Moves RGBA pictures between memory and image files through SDL surfaces. SavePng wraps the
 * caller's pixels in a surface without copying them and lets SDL_image write it; LoadPixels
 * decodes a file, converts it to the same byte layout and copies the result out. No state is kept
 * between calls, and each surface made here is freed before returning.
 */
#include "engine/sdl/SdlScreenshot.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace engine {

bool SavePng(const PixelBuffer& pixels, const std::filesystem::path& file) {
  // SDL will read height rows of width * 4 bytes from the buffer, so the size must match exactly:
  // 2 x 3 pixels need 24 bytes.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    spdlog::error("Screenshot: nothing to save to '{}'", file.string());
    return false;
  }
  // A folder that cannot be made is not reported here; the write below then fails and logs it.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // SDL only reads from the buffer here, whatever the missing const says.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()),
                                                            pixels.width, pixels.height, 32, pixels.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    spdlog::error("Screenshot: cannot wrap pixels ({})", SDL_GetError());
    return false;
  }
  bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!saved) spdlog::error("Screenshot: cannot write '{}' ({})", file.string(), IMG_GetError());
  // Frees only the wrapper: the pixels still belong to the caller's buffer.
  SDL_FreeSurface(surface);
  return saved;
}

std::optional<PixelBuffer> LoadPixels(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    spdlog::error("Screenshot: cannot read '{}' ({})", file.string(), IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    spdlog::error("Screenshot: cannot convert '{}' ({})", file.string(), SDL_GetError());
    return std::nullopt;
  }
  PixelBuffer pixels;
  pixels.width = rgba->w;
  pixels.height = rgba->h;
  pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may include padding, while PixelBuffer rows are
  // packed at width * 4 bytes.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(pixels.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pixels;
}

}  // namespace engine
