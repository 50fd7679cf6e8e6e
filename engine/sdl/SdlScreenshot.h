#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/PixelBuffer.h"

namespace engine {

// Writes RGBA pixels as a PNG (creating the folder); false, logged, on failure.
bool SavePng(const PixelBuffer& pixels, const std::filesystem::path& file);
// Reads any picture SDL_image understands into RGBA; none, logged, on failure.
std::optional<PixelBuffer> LoadPixels(const std::filesystem::path& file);

}  // namespace engine
